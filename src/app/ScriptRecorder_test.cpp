#include "app/ScriptRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/AppCore.h"
#include "app/Game.h"
#include "app/PlayScriptTest.h"
#include "app/ScriptRunner.h"
#include "platform/random/Random.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/time/Clock.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace orv {
namespace {

constexpr int64_t kStart = 1800000000;

// A player's session in this process with the recorder on the stage: the runner's taps reach
// it as a window's clicks do, and the keys are handed to it as the window loop hands them.
class ScriptRecorderTest : public PlayScriptTest {
protected:
    void SetUp() override {
        platform::Log::SetStderrEnabled(false);
        platform::DataDirectory::Set(dir.Path() / "data");
        platform::Random::SetShared(std::make_unique<platform::MersenneRandom>(1));
        platform::Clock::SetFixed(kStart);
        platform::ui::Screen::SetSize(1280, 720);
        core = std::make_unique<AppCore>(target.Renderer(), true);
        ASSERT_TRUE(core->Ok());
        core->Build(Game::Factory(true, {}));
        game = static_cast<Game*>(core->Scene());
        runner = std::make_unique<ScriptRunner>(*core, game->Alerts());
        runner->moveUnixClock = true;
        runner->started = [this] { return game->Settled(); };
        recorder = std::make_unique<ScriptRecorder>(recorded, [this] { return game->Settled(); });
        recorder->Attach(core->Stage());
    }
    void TearDown() override {
        if (!core) return;
        recorder.reset();
        runner.reset();
        core.reset();
        EventManager::ClearAll();
        platform::Clock::UseSystemTime();
        platform::Log::SetStderrEnabled(true);
    }
    // One command as the player gives it; a key goes to the recorder before the stage.
    void Do(const std::string& command) {
        recorder->Frame(core->Runtime().Time());
        if (command.starts_with("key ")) recorder->Key(command.substr(4));
        std::string error;
        auto commands = ScriptRunner::Parse(command, error);
        ASSERT_TRUE(commands) << error;
        ASSERT_TRUE(runner->Run(*commands, error)) << error;
    }
    std::string Label(const std::string& name) { return core->Stage().FindAs<platform::ui::Text>(name)->GetText(); }

    platform::sdl::OffscreenTarget target{1280, 720};
    std::unique_ptr<AppCore> core;
    Game* game = nullptr;
    std::unique_ptr<ScriptRunner> runner;
    std::ostringstream recorded;
    std::unique_ptr<ScriptRecorder> recorder;
};

TEST_F(ScriptRecorderTest, ARecordedSessionReplaysHeadlessToTheSameTable) {
    for (const char* command : {"waitready", "wait 1", "click WelcomePopUpClaimButton", "wait 5", "click CalendarAnnouncmentClose",
                                "wait 1", "click CalendarClose", "wait 1", "clickif EpicJackpotAnouncmentOk", "wait 1",
                                "click GameMode_JacksOrBetter", "wait 1", "click BonusReadyLaterButton", "wait 0.5", "key Space",
                                "wait 2", "click Card1", "click Card2", "key Return", "wait 3"}) {
        ASSERT_NO_FATAL_FAILURE(Do(command)) << command;
    }
    const std::string cash = Label("CashLabel"), hand = Label("MiddleLabel");
    // The window closes: the time since the last key is the script's last wait.
    recorder->Frame(core->Runtime().Time());
    TearDown();
    const std::string script = recorded.str();
    // Taps on named buttons, keys and the waits between them, the start's rest first.
    EXPECT_EQ(script.rfind("waitready\nwait 1\nclick WelcomePopUpClaimButton\nwait 5\nclick CalendarAnnouncmentClose\n", 0), 0u)
        << script;
    EXPECT_NE(script.find("click GameMode_JacksOrBetter\nwait 1\nclick BonusReadyLaterButton\nwait 0.5\nkey Space\nwait 2\n"
                          "click Card1\nclick Card2\nkey Return\nwait 3\n"),
              std::string::npos)
        << script;

    // The replay starts a new account, as the session did.
    std::filesystem::rename(dir.Path() / "data", dir.Path() / "session");
    ASSERT_EQ(Play(script + "print CashLabel\nprint MiddleLabel\n", "--seed 1 --clock " + std::to_string(kStart)), 0)
        << script << Read("err.txt");
    const std::string out = Read("out.txt");
    EXPECT_NE(out.find(" CashLabel: " + cash + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" MiddleLabel: " + hand + "\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace orv
