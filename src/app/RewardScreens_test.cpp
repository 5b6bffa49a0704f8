/*
 * Runs the whole game inside the test process and drives it with play scripts and counted frames.
 * The base fixture prepares the global settings, and StartGame then builds the game over the cloud
 * choice it is given and steps frames until it is ready. The derived fixture first starts a cloud
 * server as a process of its own and hands its URL to StartGame. Its tests change the server's
 * database through the command line and watch the change arrive in the game.
 */
#include "app/RewardScreens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/AppCore.h"
#include "app/Game.h"
#include "app/GameAlert.h"
#include "app/PlayScriptTest.h"
#include "app/ScriptRunner.h"
#include "platform/files/DataDirectory.h"
#include "platform/log/Log.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/ui/Screen.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "testing/CloudServerProcess.h"
#include "testing/LogCapture.h"
#include "testing/Shell.h"

namespace orv {
namespace {

using testing::Shell;

// The game in this process, over the embedded backend or an orvanta-cloud on loopback.
class GameInThisProcessTest : public PlayScriptTest {
protected:
    // Does not start the game: a test calls StartGame itself, because the derived fixture has to
    // have its server running first.
    void SetUp() override {
        platform::Log::SetStderrEnabled(false);
        platform::DataDirectory::Set(dir.Path() / "data");
        platform::ui::Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        // `game` is a raw pointer got from the core, so it must not be used after this.
        core.reset();
        EventManager::ClearAll();
        platform::Log::SetStderrEnabled(true);
    }
    void StartGame(const CloudChoice& cloud) {
        core = std::make_unique<AppCore>(target.Renderer(), true);
        ASSERT_TRUE(core->Ok());
        core->Build(Game::Factory(true, cloud));
        game = static_cast<Game*>(core->Scene());
        // The limit is real time. The frames until then last 0 seconds, so the start does not use
        // up game time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!game->Ready() && std::chrono::steady_clock::now() < deadline) Frames(0, 1);
        ASSERT_TRUE(game->Ready());
    }
    // `count` frames of `seconds`, each giving the cloud's HTTP replies a moment to land.
    void Frames(double seconds, int count) {
        // Game time and real time part here: 60 frames of 1/60 are one game second but at least
        // 120 real milliseconds.
        for (int i = 0; i < count; ++i) {
            core->Frame(seconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // A failed ASSERT in here returns from Play only; the calling test goes on to its next line.
    void Play(const std::string& script) {
        std::string error;
        auto commands = ScriptRunner::Parse(script, error);
        ASSERT_TRUE(commands) << error;
        ScriptRunner runner(*core, game->Alerts());
        ASSERT_TRUE(runner.Run(*commands, error)) << error;
    }
    // The balance as the game in this process holds it, which is not a query to the server.
    static uint64_t Coins() { return DataManager::Instance().Data.backend.userData.TotalCoins; }

    // Declared before `core` so that it is destroyed after it; the core draws with this target's
    // renderer.
    platform::sdl::OffscreenTarget target{1280, 720};
    std::unique_ptr<AppCore> core;
    Game* game = nullptr;
};

TEST_F(GameInThisProcessTest, InterstitialRequestsAreIgnoredWhileAPopUpIsUp) {
    StartGame({});
    Frames(1.0 / 60, 60);  // the first session's welcome popup has opened and rests
    IInterstitialAds* ads = Collaborators::Shared().OrvAdsManager;
    ASSERT_NE(ads, nullptr);
    testing::LogCapture log;
    ads->ShowInterstitial();
    EXPECT_TRUE(log.Contains("ADS: Should ignore IS show flag was raised"));

    Play(kCollectWelcome);
    // Without this the ignored request's line would still be in the log and fail the last check.
    log.Clear();
    ads->ShowInterstitial();
    EXPECT_TRUE(log.Contains("ADS: showInterstitial called"));
    EXPECT_FALSE(log.Contains("ADS: Should ignore IS show flag was raised"));
}

class RewardsAgainstTheCloudTest : public GameInThisProcessTest {
protected:
    void SetUp() override {
        GameInThisProcessTest::SetUp();
        std::ofstream(dir.Path() / "settings.json") << "{}";
        std::filesystem::permissions(dir.Path() / "settings.json",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        server = std::make_unique<testing::CloudServerProcess>(ORV_CLOUD_EXECUTABLE, Database(),
                                                                dir.Path() / "settings.json");
        // A port of 0 counts as a server that did not come up, and stops before the game is given
        // its URL.
        ASSERT_NE(server->Port(), 0);
        StartGame({server->Url(), false});
    }
    void TearDown() override {
        // The game goes first, while the server it talks to is still running.
        GameInThisProcessTest::TearDown();
        server.reset();
    }

    std::filesystem::path Database() const { return dir.Path() / "cloud.db"; }
    // Runs the cloud's command line on the database file the server is using. A failing command
    // marks the test as failed, but its output is still returned.
    std::string Cloud(const std::string& arguments) {
        const Shell::Result result = Shell::Run(Shell::Quote(ORV_CLOUD_EXECUTABLE) + " " + arguments + " --db " +
                                                Shell::Quote(Database().string()));
        EXPECT_EQ(result.status, 0) << arguments;
        return result.output;
    }

    std::unique_ptr<testing::CloudServerProcess> server;
};

TEST_F(RewardsAgainstTheCloudTest, SupportGrantFromTheOperatorReachesThePlayerOnceThroughThePoll) {
    Play(kCollectWelcome);
    const std::string players = Cloud("players");
    // The first field of the first row. Without a tab, `find` gives npos and the whole output is
    // taken.
    const std::string player = players.substr(0, players.find('\t'));
    ASSERT_FALSE(player.empty()) << players;
    Cloud("grant-support " + player + " 5000");
    // No frame runs between the grant and this reading, so the game cannot have heard of it yet.
    const uint64_t before = Coins();

    // The 15-second poll brings the grant; the lobby offers it at once.
    const platform::AlertRequest* alert = nullptr;
    // At most 1200 frames, or 20 game seconds: one 15-second poll and 5 seconds to spare.
    for (int frame = 0; frame < 60 * 20 && !(alert = game->Alerts()->Current()); ++frame) Frames(1.0 / 60, 1);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "Support Coins Granted");
    EXPECT_EQ(alert->message, "You have been granted 5000 Coins.");
    // Showing the alert must not credit anything; the coins come only after Ok.
    EXPECT_EQ(Coins(), before);
    ASSERT_TRUE(game->Alerts()->Press("Ok"));

    // The server credits the claim; the reload brings exactly the grant, and later polls
    // neither offer it again nor credit it twice.
    for (int frame = 0; frame < 60 * 10 && Coins() == before; ++frame) Frames(1.0 / 60, 1);
    EXPECT_EQ(Coins(), before + 5000);
    // 2100 frames are 35 game seconds, long enough for two more polls.
    Frames(1.0 / 60, 60 * 35);
    EXPECT_EQ(game->Alerts()->Current(), nullptr);
    EXPECT_EQ(Coins(), before + 5000);
    const std::string stored = Cloud("show " + player);
    EXPECT_NE(stored.find("\"SupportCoinGrant\": 0,"), std::string::npos) << stored;
}

}  // namespace
}  // namespace orv
