/*
 * Drives GameManager against fake collaborators, a controllable clock and a captured log. Ledger
 * tests compare the balance in memory, the file on disk, the cloud calls and the log, so a change
 * in the order or number of saves shows up. Resume tests send pause and return pairs and complete
 * the fake cloud load by hand, which lets them look at the state while the reload is still open.
 */
#include "playerdata/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "playerdata/GameInfoFileHandler.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

using platform::AlertButton;
using platform::Clock;

// Adds a GameManager and a count of resume events to the shared player-data fixture.
class GameManagerTest : public testing::PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // SetupLocalNotifications is reached through this member, not through Collaborators, so it
        // has to be set here.
        game.notificationManager = &notifications;
        resumes = EventManager::OnResumingFromBackground.Subscribe([this] { ++resumeEvents; });
    }

    platform::Runtime runtime;
    // Declared before game, which keeps a pointer to it, so it is destroyed after game.
    testing::FakeNotifications notifications;
    GameManager game;
    EventSubscription resumes;
    int resumeEvents = 0;
};

TEST_F(GameManagerTest, LedgerLogsTheReasonAndSavesWithTheForcedFlag) {
    Data().backend.userData.TotalCoins = 1000;
    GameManager::AddCoins(250, "WINNINGS", false);
    // Moves the clock between the two saves, so the LastSessionTime check below proves that the
    // second one stamped the record too.
    Clock::Advance(7);
    GameManager::SubstractCoins(50, "DEALING", true);

    // 1000 + 250 - 50.
    EXPECT_EQ(Data().backend.userData.TotalCoins, 1200u);
    // One cloud write per change, each carrying its own forced flag.
    EXPECT_EQ(backend.setUserDataCalls, (std::vector<bool>{false, true}));
    EXPECT_EQ(Data().backend.appData.LastSessionTime, Clock::NowUnixSeconds());
    // The ledger lines show the balance before the change and the file lines the balance after it,
    // which also proves that the change precedes the save.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "[GameManager] AddCoins 250 TotalCoinsBefore :1000 reason: WINNINGS",
                                  "GameInfo data successfully written to file in binary format. TotalCoins : 1250",
                                  "[GameManager] SubstractCoins 50 TotalCoinsBefore :1250 reason: DEALING",
                                  "GameInfo data successfully written to file in binary format. TotalCoins : 1200",
                              }));
    EXPECT_EQ(GameInfoFileHandler::ReadFromFile(), Data());
}

TEST_F(GameManagerTest, SubtractingMoreThanTheBalanceFailsAndChangesNothing) {
    Data().backend.userData.TotalCoins = 300;
    try {
        // One coin more than the balance, the smallest amount that must fail.
        GameManager::SubstractCoins(301, "DEALING", false);
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "SubstractCoins - TotalCoins lower than amouunt we are trying to substract");
    }
    EXPECT_EQ(Data().backend.userData.TotalCoins, 300u);
    // Still at its default: no save has stamped the record.
    EXPECT_EQ(Data().backend.appData.LastSessionTime, 0);
    EXPECT_FALSE(std::filesystem::exists(GameInfoFileHandler::filePath()));
    EXPECT_TRUE(backend.setUserDataCalls.empty());
    EXPECT_TRUE(log.Messages().empty());

    // Spending the exact balance is allowed, as the check refuses only a balance lower than the
    // amount.
    GameManager::SubstractCoins(300, "ON_DOUBLE", false);
    EXPECT_EQ(Data().backend.userData.TotalCoins, 0u);
}

TEST_F(GameManagerTest, AddingPastTheLargestBalanceSaturates) {
    // Leaves room for 10 coins, so 90 of the 100 added below are dropped.
    Data().backend.userData.TotalCoins = UINT64_MAX - 10;
    GameManager::AddCoins(100, "DEBUG_MENU", true);
    EXPECT_EQ(Data().backend.userData.TotalCoins, UINT64_MAX);
}

TEST_F(GameManagerTest, AlertShowsOkAndOptionalCancelAndRunsThePressedAction) {
    std::vector<std::string> ran;
    auto ok = [&] { ran.push_back("ok"); };
    auto cancel = [&] { ran.push_back("cancel"); };
    GameManager::ShowAlert("Support Coins Granted", "You have been granted 500 Coins.", false, ok, cancel);
    GameManager::ShowAlert("Unknown Error", "Try again", true, ok, cancel);

    ASSERT_EQ(alerts.Alerts().size(), 2u);
    const platform::AlertRequest& single = alerts.Alerts()[0].request;
    EXPECT_EQ(single.title, "Support Coins Granted");
    EXPECT_EQ(single.message, "You have been granted 500 Coins.");
    EXPECT_EQ(single.okLabel, "Ok");
    EXPECT_EQ(single.cancelLabel, "");
    EXPECT_EQ(alerts.Alerts()[1].request.cancelLabel, "Cancel");
    // Showing an alert runs neither action; that waits for a press.
    EXPECT_TRUE(ran.empty());

    // Pressed in reverse order, to show that each alert keeps its own actions.
    alerts.Press(1, AlertButton::Cancel);
    alerts.Press(0, AlertButton::Ok);
    EXPECT_EQ(ran, (std::vector<std::string>{"cancel", "ok"}));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Cancel button clicked", "Yes button clicked"}));

    EXPECT_THROW(GameManager::ShowAlert("t", "m", false, ok, nullptr), std::invalid_argument);
    // The rejected call threw before any dialog was shown.
    EXPECT_EQ(alerts.Alerts().size(), 2u);
}

TEST_F(GameManagerTest, OnlySecondAndLaterResumesReloadTheCloudRecord) {
    game.OnApplicationPause(true);
    EXPECT_TRUE(GameManager::isReturningFromBackground);
    game.OnApplicationPause(false);
    // The first return reschedules the notifications and finishes at once, without a reload.
    EXPECT_TRUE(backend.getUserDataCalls.empty());
    EXPECT_EQ(notifications.setups, 1);
    EXPECT_EQ(resumeEvents, 1);
    EXPECT_EQ(ads.requests, 1);
    EXPECT_FALSE(GameManager::isReturningFromBackground);

    game.OnApplicationPause(true);
    game.OnApplicationPause(false);
    // The reload is requested with the forced flag.
    EXPECT_EQ(backend.getUserDataCalls, std::vector<bool>{true});
    EXPECT_EQ(notifications.setups, 2);
    // The rest waits for the reload.
    EXPECT_EQ(resumeEvents, 1);
    // Stays set until FinishResume runs, so a return still waiting for its reload counts as in
    // progress.
    EXPECT_TRUE(GameManager::isReturningFromBackground);
    ASSERT_EQ(backend.pendingLoads.size(), 1u);
    // Time passing alone must not finish the resume while the load is open.
    runtime.Advance(1);
    EXPECT_EQ(resumeEvents, 1);
    backend.pendingLoads[0].SetResult();
    // Completing the load is not enough by itself here; the runtime has to advance before the
    // waiting coroutine is checked.
    runtime.Advance(1.0 / 60);
    EXPECT_EQ(resumeEvents, 2);
    EXPECT_EQ(ads.requests, 2);
    EXPECT_FALSE(GameManager::isReturningFromBackground);

    // No further entries: the reload ended without an exception, and finishing a resume logs
    // nothing of its own.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "[GameManager] OnApplicationPause True",
                                  "[GameManager] OnApplicationPause False",
                                  "[GameManager] OnApplicationPause True",
                                  "[GameManager] OnApplicationPause False",
                              }));
}

TEST_F(GameManagerTest, ResumeBeforeRemoteConfigurationSkipsRescheduleAndReload) {
    backend.downloaded = false;
    // Two rounds, because a first round that used up the initial-return flag would make the second
    // one differ.
    for (int i = 0; i < 2; ++i) {
        game.OnApplicationPause(true);
        game.OnApplicationPause(false);
    }
    EXPECT_EQ(notifications.setups, 0);
    EXPECT_TRUE(backend.getUserDataCalls.empty());
    // The event is still raised on each return, even though rescheduling and reload are skipped.
    EXPECT_EQ(resumeEvents, 2);
    EXPECT_TRUE(game.isInitialReturnFromBaqckground);

    // A return without a preceding pause does nothing.
    game.OnApplicationPause(false);
    EXPECT_EQ(resumeEvents, 2);
}

TEST_F(GameManagerTest, QuitSavesWithAForcedCloudWrite) {
    Data().backend.userData.TotalCoins = 42;
    game.OnApplicationQuit();
    // Read back from disk, so this checks the local file apart from the cloud call below.
    EXPECT_EQ(GameInfoFileHandler::ReadFromFile().backend.userData.TotalCoins, 42u);
    EXPECT_EQ(backend.setUserDataCalls, std::vector<bool>{true});
    EXPECT_EQ(Data().backend.appData.LastSessionTime, Clock::NowUnixSeconds());
    EXPECT_TRUE(log.Contains("[GameManager] OnApplicationQuit"));
}

TEST_F(GameManagerTest, StartAppliesDisplaySettingsAndResetsTheLobbyCounter) {
    // Non-zero beforehand, so that the reset can be seen.
    DataManager::SelectMapTimesShownThisSession = 4;
    game.Start();
    EXPECT_EQ(GameManager::savedSafeArea, screen.area);
    EXPECT_TRUE(screen.keptOn);
    EXPECT_EQ(screen.frameRate, 60);
    EXPECT_EQ(sound.setups, 1);
    EXPECT_EQ(DataManager::SelectMapTimesShownThisSession, 0);
    EXPECT_EQ(GameManager::instance, &game);
}

TEST_F(GameManagerTest, SceneSwitchingReachesTableAndLobby) {
    GameManager::ShowGameScene(true, false);
    game.ShowGameSceneI(false, true);
    game.ShowGameStore();
    EXPECT_EQ(table.displays, (std::vector<bool>{true, false}));
    // The pairs are (showStore, !show): (true, false) gives {false, false} and (false, true) gives
    // {true, true}.
    EXPECT_EQ(lobby.displays, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));
    EXPECT_EQ(table.storeOpens, 1);

    // With a default set of collaborators the calls below must pass quietly and leave the table's
    // two displays as they were.
    Collaborators::Shared() = Collaborators{};
    GameManager::ShowGameScene(false, false);
    game.ShowGameStore();
    game.Start();
    EXPECT_EQ(table.displays.size(), 2u);
}

}  // namespace
}  // namespace orv
