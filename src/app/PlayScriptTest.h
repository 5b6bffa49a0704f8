#pragma once
// The fixture of tests that play the game headless through a script (test-only header).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "platform/files/Assets.h"
#include "platform/files/DataDirectory.h"
#include "platform/log/Log.h"
#include "platform/sdl/SdlBitmaps.h"
#include "platform/sdl/SdlSystem.h"
#include "playerdata/EventManager.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"

namespace orv {

// Plays orvanta headless with a script in a fresh data folder, in a child process or in this
// one; the prints land in out.txt, the log and errors in err.txt.
class PlayScriptTest : public ::testing::Test {
protected:
    // A child process, so that a test can watch a run or stop it; `extra` is more options as
    // the shell reads them. Returns the exit code.
    int Play(const std::string& script, const std::string& extra = {}) {
        std::ofstream(dir.Path() / "script.txt") << script;
        const std::string command = std::string("exec env -u DISPLAY -u WAYLAND_DISPLAY \"") + ORV_APP_EXECUTABLE +
                                    "\" --headless --script \"" + Path("script.txt") + "\" --data-dir \"" + Path("data") +
                                    "\" --assets \"" + ORV_ASSETS_DIR + "\" " + extra + " >\"" + Path("out.txt") + "\" 2>\"" +
                                    Path("err.txt") + "\"";
        orv::testing::ChildProcess game({"/bin/sh", "-c", command});
        return game.Wait();
    }
    // In this process: the command line `arguments` after the data and content folders (a later
    // option wins), then `afterScript` with the game still up. Returns the exit code.
    int PlayHere(const std::vector<std::string>& arguments, const std::string& assets = ORV_ASSETS_DIR,
                 const HeadlessGame::AfterScript& afterScript = {}) {
        std::vector<std::string> args{"--data-dir", Path("data"), "--assets", assets};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::ofstream out(dir.Path() / "out.txt"), err(dir.Path() / "err.txt");
        std::string error;
        const auto options = CommandLine::Parse(args, error);
        if (!options) {
            err << error << "\n";
            return 2;
        }
        const std::filesystem::path data = platform::DataDirectory::Get();
        options->Apply();
        platform::Log::SetStderrEnabled(false);
        const int status = HeadlessGame::Run(*options, out, err, afterScript);
        EventManager::ClearAll();
        platform::Log::SetStderrEnabled(true);
        platform::DataDirectory::Set(data);
        platform::Assets::SetDirectory(ORV_ASSETS_DIR);
        return status;
    }
    // A new account's first lobby opens with the welcome grant (the next popup waits for its
    // coins to land), the calendar's news and the calendar, and at weekends the epic jackpot's news; each takes the taps until it is closed.
    // Later starts open with the calendar while it can be claimed.
    static constexpr const char* kCollectWelcome =
        "wait 1\nclick WelcomePopUpClaimButton\nwait 5\nclick CalendarAnnouncmentClose\nwait 1\nclick CalendarClose\nwait 1\n"
        "clickif EpicJackpotAnouncmentOk\nwait 1\n";
    // The same at the wall clock's pace, so a remote server's answers arrive as in play; the
    // sign-in gets `signInSeconds` first.
    static std::string CollectWelcomeInRealTime(int signInSeconds) {
        return "realtime " + std::to_string(signInSeconds) +
               "\nclick WelcomePopUpClaimButton\nrealtime 5\nclick CalendarAnnouncmentClose\nrealtime 1\n"
               "click CalendarClose\nrealtime 1\nclickif EpicJackpotAnouncmentOk\nrealtime 1\n";
    }
    static constexpr const char* kCloseCalendar = "wait 1\nclick CalendarClose\nwait 1\n";

    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir.Path() / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    platform::ui::Bitmap Shot(const std::string& name) { return platform::sdl::LoadPng(Path(name)); }

    orv::testing::TempDir dir;
    platform::sdl::SdlSystem sdl{true};
};

inline bool Blueish(platform::ui::Color c) { return c.b > c.r + 0.2f && c.b > c.g + 0.1f; }
inline bool Greenish(platform::ui::Color c) { return c.g > c.r + 0.2f && c.g > c.b + 0.1f; }
inline bool Reddish(platform::ui::Color c) { return c.r > c.g + 0.3f && c.r > c.b + 0.3f; }

}  // namespace orv
