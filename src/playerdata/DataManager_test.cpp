/*
 * Exercises DataManager against a live record, a fixed clock and fake collaborators: saving,
 * merging a cloud record, the version check at login, the weekend epic window, jackpot amounts and
 * the claim checks. Data() is the manager's own record, so a test writes its starting state there,
 * calls the manager or raises an EventManager notification, and reads the result from the same
 * place. The fakes record what reached them, such as the flag of each backend write, and
 * table-driven tests reset the record or those lists where rows would otherwise mix. Much jackpot
 * state is static on DataManager, so claim time, game mode and cached pay-table value must be set
 * before the value under test is read.
 */
#include "playerdata/DataManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "playerdata/GameInfoFileHandler.h"
#include "rules/GameManagmentSettings.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

using platform::Clock;
using platform::DateTime;
using testing::PlayerDataTest;

// Gives seconds on the scale Clock::SetFixed takes; omitted time parts are zero, so Utc(2026, 12,
// 19) is the midnight that begins that day.
int64_t Utc(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0, int32_t second = 0) {
    return Clock::FromUtc(DateTime{year, month, day, hour, minute, second, 0});
}

using DataManagerTest = PlayerDataTest;

// The first argument of SaveGameInfo decides whether the backend is called at all, and the second
// is the flag passed on to it. The session stamp and the file do not depend on either.
TEST_F(DataManagerTest, SaveStampsSessionTimeWritesTheFileAndSynchronisesOnlyWhenAsked) {
    Data().backend.userData.TotalCoins = 777;
    data->SaveGameInfo(false, true);
    EXPECT_EQ(Data().backend.appData.LastSessionTime, Clock::NowUnixSeconds());
    EXPECT_TRUE(backend.setUserDataCalls.empty());
    EXPECT_EQ(GameInfoFileHandler::filePath().parent_path(), dir.Path());
    // Comparing the whole record also proves the order: the session time has to be stamped before
    // the file is written, or the file would hold the older value.
    EXPECT_EQ(GameInfoFileHandler::ReadFromFile(), Data());

    // The call list was still empty, so the two entries are the second arguments of these two
    // saves, in order.
    data->SaveGameInfo(true, false);
    data->SaveGameInfo(true, true);
    EXPECT_EQ(backend.setUserDataCalls, (std::vector<bool>{false, true}));

    // Without a backend handler the synchronisation is skipped, but the save still goes through.
    // The clock moves first so that the new stamp differs from the earlier one.
    Collaborators::Shared().BackendHandler = nullptr;
    Clock::Advance(5);
    data->SaveGameInfo(true, true);
    EXPECT_EQ(Data().backend.appData.LastSessionTime, Clock::NowUnixSeconds());
}

// The balance is merged higher-wins; the save synchronises when anything of that group
// differed or a display name came in.
TEST_F(DataManagerTest, MergeOfBalanceAndDisplayNameDecidesTheSave) {
    struct Case {
        uint64_t live, cloud;
        std::optional<std::string> cloudName;
        uint64_t expected;
        bool synchronised;
    };
    // In the first row the live 1000 beats 400 and the balance stays put, yet the save
    // synchronises because the cloud still holds the lower value. An absent and an empty cloud
    // name both keep "Local"; "Sam" replaces it and forces a synchronisation even with equal
    // balances.
    const Case cases[] = {
        {1000, 400, std::nullopt, 1000, true},
        {1000, 2500, std::nullopt, 2500, true},
        {1000, 1000, std::nullopt, 1000, false},
        {1000, 1000, std::string(""), 1000, false},
        {1000, 1000, std::string("Sam"), 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.live) + " vs " + std::to_string(c.cloud));
        Data() = GameInfo{};
        Data().backend.userData.DisplayName = "Local";
        Data().backend.userData.TotalCoins = c.live;
        // Both lists grow with every call and are compared in full below, so each row has to start
        // with them empty.
        backend.setUserDataCalls.clear();
        log.Clear();

        BackendData cloud;
        cloud.userData.TotalCoins = c.cloud;
        cloud.userData.DisplayName = c.cloudName;
        data->AssignBackendData(cloud);

        EXPECT_EQ(Data().backend.userData.TotalCoins, c.expected);
        EXPECT_EQ(Data().backend.userData.DisplayName, c.cloudName && !c.cloudName->empty() ? *c.cloudName : "Local");
        EXPECT_EQ(backend.setUserDataCalls, c.synchronised ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(Data().backend.appData.LastSessionTime, Clock::NowUnixSeconds());
        // The exact sequence is pinned: message 2 reports the balances from before the merge, and
        // the file is written between messages 3 and 4, so the last message describes a total that
        // is already saved.
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                      "AssignBackendData",
                                      "AssignBackendData 2 Local Coins : " + std::to_string(c.live) +
                                          " Remote Coins : " + std::to_string(c.cloud),
                                      "AssignBackendData 3",
                                      "GameInfo data successfully written to file in binary format. TotalCoins : " +
                                          std::to_string(c.expected),
                                      "AssignBackendData 4 TotalCoins: " + std::to_string(c.expected),
                                  }));
    }
}

// The balance of a merge with a known cloud base (version 4 at 1,000 coins): a cloud that
// has not moved on leaves the device's balance (a lagging cloud must not refund bets), one that
// has moved is taken while the device has nothing unpushed, and when both moved the device
// keeps its own changes plus what the cloud gained since the base.
TEST_F(DataManagerTest, BalanceMergeFollowsTheCloudBaseInsteadOfTheHigherValue) {
    // The base is the last cloud state the device knows: its version, and a balance the loop fixes
    // at 1000.
    struct Case {
        const char* what;
        uint64_t device;
        bool unpushed;
        int64_t baseVersion;
        int64_t cloudVersion;
        uint64_t cloudCoins;
        uint64_t expected;
        // Balance of a write the last run sent without seeing its answer; nullopt means none was
        // pending. The default lets the other rows leave it out.
        std::optional<uint64_t> inFlight = std::nullopt;
    };
    // When both sides moved, the result is device + (cloud - base), where the difference may be
    // negative: 900 + (2000 - 1000) = 1900, 975 + (1000 - 1000) = 975, and 900 + (700 - 1000) =
    // 600. With base version 0 there is nothing to measure from, so the higher of 900 and 1000
    // wins. For a pending write that did not land, the base stays at 1000 and 880 + (1050 - 1000)
    // gives 930.
    const Case cases[] = {
        {"bets the lagging cloud has not seen", 900, true, 4, 4, 1000, 900},
        {"a load older than the base", 900, true, 4, 3, 1200, 900},
        {"server bonus, nothing unpushed", 1000, false, 4, 5, 1050, 1050},
        {"another device spent, nothing unpushed", 1000, false, 4, 5, 800, 800},
        {"bets and a 1,000 grant claimed meanwhile", 900, true, 4, 6, 2000, 1900},
        {"conflict after a grant that moved only the version", 975, true, 4, 7, 1000, 975},
        {"cloud spent below the base while the device spent", 900, true, 4, 5, 700, 600},
        {"save of an earlier version: no base known", 900, true, 0, 5, 1000, 1000},
        {"last run's write of 900 had landed", 880, true, 4, 5, 900, 880, 900},
        {"last run's write of 900 never landed; a bonus did", 880, true, 4, 5, 1050, 930, 900},
        {"killed before the write's answer; it never arrived", 900, false, 4, 4, 1000, 900, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data() = GameInfo{};
        // A reference into the live record, so the checks after the merge read the updated
        // bookkeeping through it.
        AppData& app = Data().backend.appData;
        app.CloudBaseVersion = c.baseVersion;
        app.CloudBaseCoins = 1000;
        app.HasUnpushedChanges = c.unpushed;
        app.PushInFlight = c.inFlight.has_value();
        app.PushInFlightCoins = c.inFlight.value_or(0);
        Data().backend.userData.TotalCoins = c.device;
        BackendData cloud;
        cloud.userData.TotalCoins = c.cloudCoins;

        // Must run before the merge, which relies on the base it settles. In the row where the
        // write of 900 had landed, the base has to count as 900 first; measured from 1000, the
        // device's own spending would be taken off twice: 880 + (900 - 1000) = 780 instead of 880.
        data->ResolvePushInFlight(c.cloudVersion, c.cloudCoins);
        data->AssignBackendData(cloud, c.cloudVersion);

        EXPECT_EQ(Data().backend.userData.TotalCoins, c.expected);
        EXPECT_FALSE(app.PushInFlight);
        // The base only moves forward. A load at version 3 against base 4 leaves both the version
        // and the 1000 coins alone, while an equal version still takes over the cloud's coins.
        EXPECT_EQ(app.CloudBaseVersion, std::max(c.baseVersion, c.cloudVersion));
        EXPECT_EQ(app.CloudBaseCoins, c.cloudVersion >= c.baseVersion ? c.cloudCoins : 1000);
        // A balance that is not the cloud's goes back out, and stays unpushed until it has.
        if (c.expected != c.cloudCoins) {
            EXPECT_TRUE(app.HasUnpushedChanges);
        }
        // The base and the unpushed flag have to reach the file together with the balance, because
        // the next run's merge starts from them.
        EXPECT_EQ(GameInfoFileHandler::ReadFromFile(), Data());
    }
}

// A calendar claim the cloud has not seen yet survives a reload that a grant's conflict
// brings (else it could be claimed again); the grant itself comes in. Once pushed, the
// cloud's copy wins again.
TEST_F(DataManagerTest, UnpushedCalendarClaimSurvivesAReloadWhileTheGrantComesIn) {
    for (const bool unpushed : {true, false}) {
        SCOPED_TRACE(unpushed ? "unpushed" : "pushed");
        Data() = GameInfo{};
        AppData& app = Data().backend.appData;
        // Base version 4 against the cloud's 5 below means the cloud has moved on, so only the
        // unpushed flag separates the two passes.
        app.CloudBaseVersion = 4;
        app.HasUnpushedChanges = unpushed;
        Data().backend.userData.calendarRewardData.CurrentWeeklyClaims = 3;
        // The cloud record carries the grant but no calendar progress, so its weekly claim count
        // is the default -1.
        BackendData cloud;
        cloud.userData.SupportCoinGrant = 1000;
        backend.setUserDataCalls.clear();

        data->AssignBackendData(cloud, 5);

        EXPECT_EQ(Data().backend.userData.SupportCoinGrant, 1000u);
        EXPECT_EQ(Data().backend.userData.calendarRewardData.CurrentWeeklyClaims, unpushed ? 3 : -1);
        // Only the unpushed pass has something the cloud lacks, the claim, and so writes back. In
        // the other pass the cloud's record is taken over and nothing needs sending.
        EXPECT_EQ(backend.setUserDataCalls, unpushed ? std::vector<bool>{true} : std::vector<bool>{});
    }
}

TEST_F(DataManagerTest, EveryHigherWinsFieldTakesTheHigherValueAndSynchronises) {
    using Field = std::function<void(BackendData&, int)>;
    // One setter per field serves the live, cloud and expected records alike. The floating-point
    // fields add a half or a quarter, which binary floats hold exactly, so equality is reliable
    // and a merge that cut the fraction off would fail.
    const std::vector<std::pair<const char*, Field>> fields = {
        {"TotalCoins", [](BackendData& b, int v) { b.userData.TotalCoins = v; }},
        {"JackpotAnouncmentRewardClaimTime", [](BackendData& b, int v) { b.adPresentation.JackpotAnouncmentRewardClaimTime = v; }},
        {"LastReviewedShowTime", [](BackendData& b, int v) { b.userData.review.LastReviewedShowTime = v; }},
        {"UserTotalReviewTimes", [](BackendData& b, int v) { b.userData.review.UserTotalReviewTimes = v; }},
        {"DrawCount", [](BackendData& b, int v) { b.userData.gameStats.DrawCount = v; }},
        {"VideoViews", [](BackendData& b, int v) { b.userData.gameStats.VideoViews = v; }},
        {"IapPurchases", [](BackendData& b, int v) { b.userData.gameStats.IapPurchases = v; }},
        {"SessionsTotal", [](BackendData& b, int v) { b.userData.gameStats.SessionsTotal = v; }},
        {"IapTotalPurchaseAmount", [](BackendData& b, int v) { b.userData.gameStats.IapTotalPurchaseAmount = v + 0.5f; }},
        {"IapHighestPurchasePoint", [](BackendData& b, int v) { b.userData.gameStats.IapHighestPurchasePoint = v + 0.5f; }},
        {"AdRevenue", [](BackendData& b, int v) { b.userData.gameStats.AdRevenue = v + 0.25f; }},
        {"LastRewardTime", [](BackendData& b, int v) { b.adPresentation.LastRewardTime = v; }},
        {"LastAdShownTime", [](BackendData& b, int v) { b.adPresentation.LastAdShownTime = v; }},
        {"LastSalePopupShownTime", [](BackendData& b, int v) { b.adPresentation.LastSalePopupShownTime = v; }},
        {"LastCollectReminderTime", [](BackendData& b, int v) { b.adPresentation.LastCollectReminderTime = v; }},
        {"SecondDayCoinClaimTime", [](BackendData& b, int v) { b.adPresentation.SecondDayCoinClaimTime = v; }},
        {"LapsedPlayerCoinClaimTime", [](BackendData& b, int v) { b.adPresentation.LapsedPlayerCoinClaimTime = v; }},
    };
    for (const auto& [name, set] : fields) {
        // Both directions are tried, since a plain copy from the cloud would pass with 5 against 7
        // and fail only with 7 against 5.
        for (const auto& [liveValue, cloudValue] : {std::pair{5, 7}, std::pair{7, 5}}) {
            SCOPED_TRACE(std::string(name) + " live " + std::to_string(liveValue));
            Data() = GameInfo{};
            BackendData cloud;
            set(Data().backend, liveValue);
            set(cloud, cloudValue);
            // Starts as a copy of the live record with just the tested field raised to 7, so a
            // merge that disturbs some other field fails the comparison too.
            BackendData expected = Data().backend;
            set(expected, 7);
            backend.setUserDataCalls.clear();

            data->AssignBackendData(cloud);

            // The save stamps the current time, which is not under test here, so the stamped value
            // is adopted before comparing.
            expected.appData.LastSessionTime = Data().backend.appData.LastSessionTime;
            expected.appData.HasUnpushedChanges = true;  // the write-back of the merged record
            EXPECT_EQ(Data().backend, expected);
            // The write goes out even when the device already held the 7, because the cloud is
            // then the side that is behind.
            EXPECT_EQ(backend.setUserDataCalls, std::vector<bool>{true});
        }
    }
}

// Gives device and cloud different values, with several cloud values lower or absent, so that
// copying can be told apart from keeping the higher one.
TEST_F(DataManagerTest, CloudWinsGroupIsCopiedAndDeviceFieldsAreKept) {
    GameInfo& live = Data();
    live.backend.appData.CurrentVersion = "1.0";
    live.backend.appData.InstallTime = 500;
    live.backend.appData.NeedsMigration = true;
    live.backend.appData.Migration1Completed = true;
    live.backend.appData.Migration2Completed = true;
    live.backend.userData.gameStats.TotalJackpotWin = 9000;
    live.backend.userData.UserId = "local-id";
    live.backend.userData.calendarRewardData.CurrentWeeklyClaims = 4;
    live.backend.userData.calendarRewardData.MonthlyClaimMap.emplace_back(5, 123);
    live.backend.adPresentation.LastEpicJackpotAnouncmentPresented = 77;
    live.backend.adPresentation.WasCalendarAnnouncementPresented = true;
    live.backend.adPresentation.LastDailyBoughtTime = 900;
    live.remoteConfigData.BonusCoins = 99;
    live.localSettings.CoinDenomination = 500;
    // Has to be a real copy: live is a reference and changes with the merge.
    const GameInfo before = live;

    BackendData cloud;
    cloud.appData.LastVersionUsed = "0.9";
    cloud.appData.CurrentVersion = "1.1";
    cloud.appData.InstallTime = 400;
    cloud.appData.LastSessionTime = 444;
    cloud.appData.AdjoeFeaturePresented = true;
    cloud.userData.AdjoeCoinReward = 12;
    cloud.userData.LegacyUserId = 42;
    cloud.userData.UserId = std::nullopt;
    cloud.userData.SupportCoinGrant = 300;
    cloud.userData.review.TappedReviewButtonOrPrompt = true;
    cloud.userData.review.ReviewPromptsSinceLastVersion = 2;
    cloud.userData.review.LastReviewedProductVersion = "1.0";
    cloud.userData.gameStats.SessionsSinceLastUpdate = 6;
    cloud.userData.gameStats.TotalJackpotWin = 100;
    cloud.adPresentation.LastDailyBoughtTime = 10;
    cloud.adPresentation.LastWeeklyBoughtTime = 20;

    data->AssignBackendData(cloud);

    const AppData& app = live.backend.appData;
    EXPECT_EQ(app.LastVersionUsed, "0.9");
    EXPECT_EQ(app.CurrentVersion, "1.1");
    EXPECT_EQ(app.InstallTime, 400);  // copied even when lower
    EXPECT_TRUE(app.AdjoeFeaturePresented);
    // The cloud record leaves these three flags unset, so they stay true only if the merge skips
    // them.
    EXPECT_TRUE(app.NeedsMigration && app.Migration1Completed && app.Migration2Completed);
    const UserData& user = live.backend.userData;
    EXPECT_EQ(user.AdjoeCoinReward, 12u);
    EXPECT_EQ(user.LegacyUserId, 42u);
    // An absent cloud id is copied as well and clears "local-id"; absence does not mean "keep"
    // here, unlike for the display name.
    EXPECT_EQ(user.UserId, std::nullopt);
    EXPECT_EQ(user.SupportCoinGrant, 300u);
    EXPECT_EQ(user.review.ReviewPromptsSinceLastVersion, 2);
    EXPECT_TRUE(user.review.TappedReviewButtonOrPrompt);
    EXPECT_EQ(user.review.LastReviewedProductVersion, "1.0");
    EXPECT_EQ(user.gameStats.SessionsSinceLastUpdate, 6);
    // The cloud's 100 replaces the device's 9000, so this statistic is not one of the higher-wins
    // fields.
    EXPECT_EQ(user.gameStats.TotalJackpotWin, 100u);
    // A cloud record without calendar progress brings the default record.
    EXPECT_EQ(user.calendarRewardData, CalendarRewardData{});
    EXPECT_EQ(user.calendarRewardData.CurrentWeeklyClaims, -1);
    // Dropped from 900 to 10: the purchase times follow the cloud even backwards, while the two
    // announcement fields below belong to the device.
    EXPECT_EQ(live.backend.adPresentation.LastDailyBoughtTime, 10);
    EXPECT_EQ(live.backend.adPresentation.LastWeeklyBoughtTime, 20);
    EXPECT_EQ(live.backend.adPresentation.LastEpicJackpotAnouncmentPresented, 77);
    EXPECT_TRUE(live.backend.adPresentation.WasCalendarAnnouncementPresented);
    // Remote configuration and local settings lie outside the backend record and must come through
    // a merge unchanged.
    EXPECT_EQ(live.remoteConfigData, before.remoteConfigData);
    EXPECT_EQ(live.localSettings, before.localSettings);
    // The save stamps the session time over the copied one.
    EXPECT_EQ(app.LastSessionTime, Clock::NowUnixSeconds());
}

// Raising the notification is enough to run the check, since the manager is subscribed to it. When
// the stored version differs from kVersion, the stored one moves to LastVersionUsed, the review
// prompt count restarts and the record is saved.
TEST_F(DataManagerTest, LoginDataLoadedRunsTheVersionCheck) {
    struct Case {
        std::optional<std::string> current;
        std::optional<std::string> lastUsedAfter;
        bool saved;
    };
    // On a first launch there is no earlier version to move, so LastVersionUsed stays absent. With
    // "1.9.0" stored, that value replaces "old"; with kVersion stored, nothing is touched.
    const Case cases[] = {
        {std::nullopt, std::nullopt, true},  // first launch
        {std::string("1.9.0"), std::string("1.9.0"), true},
        {std::string(kVersion), std::string("old"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current.value_or("absent"));
        Data() = GameInfo{};
        Data().backend.appData.CurrentVersion = c.current;
        Data().backend.appData.LastVersionUsed = "old";
        if (!c.current) Data().backend.appData.LastVersionUsed = std::nullopt;
        Data().backend.userData.review.ReviewPromptsSinceLastVersion = 3;

        EventManager::LoginDataLoaded();

        const AppData& app = Data().backend.appData;
        EXPECT_EQ(app.CurrentVersion, kVersion);
        EXPECT_EQ(app.LastVersionUsed, c.lastUsedAfter);
        EXPECT_EQ(Data().backend.userData.review.ReviewPromptsSinceLastVersion, c.saved ? 0 : 3);
        // The session time doubles as the sign of a save: a fresh record has 0, and only
        // SaveGameInfo's stamp changes it here.
        EXPECT_EQ(app.LastSessionTime, c.saved ? Clock::NowUnixSeconds() : 0);
    }
    // Checked once after all rows: the version check saves on the device only, without a backend
    // write.
    EXPECT_TRUE(backend.setUserDataCalls.empty());
}

TEST_F(DataManagerTest, EpicWindowRunsFromSaturdayToTheEndOfSunday) {
    // 2026-12-14 is a Monday.
    const int64_t saturday = Utc(2026, 12, 19);
    struct Case {
        int64_t now;
        bool epic;
    };
    // The edges are one second apart: Friday 23:59:59 is outside, Saturday 00:00:00 inside, Sunday
    // 23:59:59 still inside and Monday 00:00:00 outside.
    const Case cases[] = {
        {Utc(2026, 12, 18, 23, 59, 59), false}, {saturday, true}, {Utc(2026, 12, 19, 12), true},
        {Utc(2026, 12, 20, 23, 59), true},      {Utc(2026, 12, 20, 23, 59, 59), true},
        {Utc(2026, 12, 21), false},             {Utc(2026, 12, 14), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        Clock::SetFixed(c.now);
        EXPECT_EQ(DataManager::IsEpicJackpot(), c.epic);
    }
    // A Sunday's week began six days earlier; on the next Monday the window moves on.
    Clock::SetFixed(Utc(2026, 12, 20, 8));
    // Weeks start on Monday, so Sunday the 20th still belongs to the week of the 14th and yields
    // the 19th.
    EXPECT_EQ(DataManager::EpicJackpotStartTime(), saturday);
    Clock::SetFixed(Utc(2026, 12, 21));
    EXPECT_EQ(DataManager::EpicJackpotStartTime(), Utc(2026, 12, 26));
    // The offset counts seconds from Monday's midnight and the duration counts from the window's
    // start: 3600 and 60 give 01:00:00 to 01:01:00. The end itself is included, so 01:01:00 is
    // still epic and one second later is not.
    DataManager::EpicJackpotStartOffset = 3600;
    DataManager::EpicJackpotDuration = 60;
    Clock::SetFixed(Utc(2026, 12, 21, 1, 1));
    EXPECT_TRUE(DataManager::IsEpicJackpot());
    Clock::Advance(1);
    EXPECT_FALSE(DataManager::IsEpicJackpot());
}

// Update announces the change from closed to open, not the open state. A window that is already
// open at the first Update therefore stays silent.
TEST_F(DataManagerTest, EpicStartIsAnnouncedOnceWhenTheWindowOpensWhileRunning) {
    Clock::SetFixed(Utc(2026, 12, 19, 10));  // already open at start
    data->Update();
    EXPECT_EQ(banner.epicStarts, 0);

    // Friday's last second records the closed state; one second later the window opens. The second
    // Update at the same time must not announce again.
    Clock::SetFixed(Utc(2026, 12, 25, 23, 59, 59));
    data->Update();
    Clock::Advance(1);
    data->Update();
    data->Update();
    EXPECT_EQ(banner.epicStarts, 1);

    // With no popup to show, the opening on Saturday 2 January is still recorded as the previous
    // state, but the banner count stays at 1. The Update on Monday the 28th is needed to register
    // the closed state in between.
    Collaborators::Shared().OrvInnerNotificationPopUp = nullptr;
    Clock::SetFixed(Utc(2026, 12, 28));
    data->Update();
    Clock::SetFixed(Utc(2027, 1, 2));
    data->Update();
    EXPECT_TRUE(DataManager::IsEpicJackpotPrevState);
    EXPECT_EQ(banner.epicStarts, 1);
}

TEST_F(DataManagerTest, EpicCheckRunsEveryFrame) {
    // The fixture's manager is dropped and a new one built once the runtime exists, so that Step
    // drives its Update; this test makes no Update call itself.
    data.reset();
    platform::Runtime runtime;
    data = std::make_unique<DataManager>(kVersion);
    Clock::SetFixed(Utc(2026, 12, 18, 23, 59, 59));
    runtime.Step(0.02);
    EXPECT_FALSE(DataManager::IsEpicJackpotPrevState);
    Clock::Advance(1);
    runtime.Step(0.02);
    EXPECT_EQ(banner.epicStarts, 1);
    // After the manager is gone another frame must run without reaching it.
    data.reset();
    runtime.Step(0.02);
}

TEST_F(DataManagerTest, JackpotValuesAtTheDenominationEdges) {
    Clock::SetFixed(Utc(2026, 12, 16, 12));  // Wednesday, outside the epic window
    // An hour since the last claim at 30 per second gives 3600 x 30 = 108000, and the floor of
    // 400000 brings the reward to 508000.
    Data().remoteConfigData.JackpotIncrementalReward = 30;
    Data().remoteConfigData.JackpotFloorReward = 400000;
    Data().remoteConfigData.EpicJackpotFloorReward = 1200000;
    DataManager::LastGlobalJackpotClaimTime = Clock::CurrentUnixTime() - 3600;
    Data().localSettings.CreditBetIndex = 5;
    struct Case {
        uint64_t denomination;
        uint64_t payTable;
        uint64_t reward;
    };
    // The shipped royal flush pays 250 per credit, 4000 credits at bet level 5.
    const Case cases[] = {
        {100, 400000, 508000},
        {199, 796000, 508000},
        {200, 800000, 508000 + 800000 - 400000},
        {500, 2000000, 508000 + 2000000 - 400000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.denomination);
        Data().localSettings.CoinDenomination = c.denomination;
        // The reward uses the cached pay-table value, which is refreshed by this notification
        // rather than by the assignment above.
        EventManager::DenominationChanged();
        EXPECT_EQ(DataManager::_currentJackpotPayTableWin, c.payTable);
        EXPECT_EQ(DataManager::JackpotTimeBasedReward(), 108000u);
        EXPECT_EQ(DataManager::JackpotReward(), c.reward);
    }
    Clock::SetFixed(Utc(2026, 12, 19, 12));
    // The clock jumped three days, so the claim time is moved along to keep the elapsed time at
    // one hour. The epic floor then stands in for the normal one: 108000 + 1200000 + 1600000 =
    // 2908000.
    DataManager::LastGlobalJackpotClaimTime = Clock::CurrentUnixTime() - 3600;
    EXPECT_EQ(DataManager::JackpotReward(), 108000u + 1200000 + 2000000 - 400000);
}

TEST_F(DataManagerTest, PayTableValueFollowsTheVariantAndIsCachedOnlyWhileEnabled) {
    GameManagmentSettings& settings = GameManagmentSettings::Instance();
    // The settings instance is shared, so the shipped tables are copied here and put back before
    // the caching checks, which expect their 400000.
    const Payouts shipped = settings.payouts;
    // Both variants list both royal hands with different pays, which reveals the row chosen: Joker
    // Poker uses the natural royal at 250 (400000), Jacks or Better the royal flush at 100
    // (160000).
    GameModePayout joker{GameMode::JokerPoker, {{Hand::RoyalFlush, 100}, {Hand::NaturalRoyalFlush, 250}}};
    GameModePayout jacks{GameMode::JacksOrBetter, {{Hand::RoyalFlush, 100}, {Hand::NaturalRoyalFlush, 250}}};
    settings.payouts.payouts = {joker, jacks};
    Data().localSettings.CoinDenomination = 100;

    DataManager::CurrentGameMode = GameMode::JokerPoker;
    EXPECT_EQ(DataManager::JackpotPayTableWin(), 400000u);
    DataManager::CurrentGameMode = GameMode::JacksOrBetter;
    EXPECT_EQ(DataManager::JackpotPayTableWin(), 160000u);
    DataManager::CurrentGameMode = GameMode::DeucesWild;  // no table
    EXPECT_EQ(DataManager::JackpotPayTableWin(), 0u);
    settings.payouts = shipped;

    DataManager::CurrentGameMode = GameMode::JacksOrBetter;
    // While disabled the manager does not follow the notification, so the cached value stays 0.
    data->OnDisable();
    EventManager::BetIndexChanged();
    EXPECT_EQ(DataManager::_currentJackpotPayTableWin, 0u);
    data->OnEnable();
    // An event's list accepts the same subscriber more than once, so enabling twice must not leave
    // a second subscription; the count of 1 below checks that.
    data->OnEnable();
    EventManager::BetIndexChanged();
    EXPECT_EQ(DataManager::_currentJackpotPayTableWin, 400000u);
    EXPECT_EQ(EventManager::OnBetIndexChange.Count(), 1u);
}

TEST_F(DataManagerTest, TimeBasedRewardNeverUnderflowsAndTruncates) {
    // Three seconds at 0.5 make 1.5, which is cut to 1. A claim time in the future gives 0 instead
    // of a negative span turned into a huge unsigned number.
    Data().remoteConfigData.JackpotIncrementalReward = 0.5f;
    const int32_t now = Clock::CurrentUnixTime();
    struct Case {
        int32_t lastClaim;
        uint64_t expected;
    };
    for (const Case& c : {Case{now - 3, 1}, Case{now, 0}, Case{now + 3600, 0}}) {
        DataManager::LastGlobalJackpotClaimTime = c.lastClaim;
        EXPECT_EQ(DataManager::JackpotTimeBasedReward(), c.expected) << c.lastClaim - now;
    }
    // A negative rate would make 100 x -30 = -3000; the result is unsigned, so it has to stop at
    // 0.
    Data().remoteConfigData.JackpotIncrementalReward = -30;
    DataManager::LastGlobalJackpotClaimTime = now - 100;
    EXPECT_EQ(DataManager::JackpotTimeBasedReward(), 0u);
}

TEST_F(DataManagerTest, JackpotDisplayClampsACorruptClaimTimeAndNeverWrapsBelowTheBase) {
    Clock::SetFixed(Utc(2026, 12, 16, 12));  // outside the epic window
    Data().remoteConfigData.JackpotIncrementalReward = 30;
    // A claim time far before any real one: the elapsed time holds at the 32-bit maximum.
    for (int32_t corrupt : {INT32_MIN, -1000000000}) {
        // The current time is about 1.8 billion, so even -1000000000 gives a span of roughly 2.8
        // billion, beyond the 32-bit maximum of 2147483647. As a float that maximum rounds to
        // 2^31.
        DataManager::LastGlobalJackpotClaimTime = corrupt;
        EXPECT_EQ(DataManager::JackpotTimeBasedReward(), 64424509440u) << corrupt;  // 30 x 2^31 in float
    }

    // Claiming right now makes the time-based part 0, and denomination 200 switches the pay-table
    // term on, leaving floor + payTable - 400000.
    DataManager::LastGlobalJackpotClaimTime = Clock::CurrentUnixTime();
    Data().localSettings.CoinDenomination = 200;
    struct Case {
        uint64_t floor;
        uint64_t payTable;
        uint64_t reward;
    };
    // A pay-table term short of the base (a variant without the jackpot row) gives 0.
    for (const Case& c : {Case{100000, 0, 0}, Case{0, 399999, 0}, Case{0, 400000, 0}, Case{100000, 800000, 500000}}) {
        Data().remoteConfigData.JackpotFloorReward = c.floor;
        // Written straight into the cache without raising a notification, so it is not recomputed
        // from the settings. 100000 + 0 - 400000 and 0 + 399999 - 400000 fall below zero and must
        // show 0 rather than wrap; 100000 + 800000 - 400000 gives 500000.
        DataManager::_currentJackpotPayTableWin = c.payTable;
        EXPECT_EQ(DataManager::JackpotReward(), c.reward) << c.floor << " + " << c.payTable;
    }
}

// The wait is 7200 seconds for a non-payer and 3600 for a payer, so with the last reward an hour
// ago the claim time is now + 3600 or exactly now.
TEST_F(DataManagerTest, HourlyBonusUsesThePayerIntervalAndOpensAfterIt) {
    const int32_t now = Clock::CurrentUnixTime();
    Data().backend.adPresentation.LastRewardTime = now - 3600;
    EXPECT_FALSE(DataManager::isPayingUser());
    EXPECT_EQ(DataManager::HourlyBonusClaimTime(), now + 3600);
    EXPECT_FALSE(DataManager::CanClaimHourlyBonus());

    Data().backend.userData.gameStats.IapPurchases = 1;
    EXPECT_TRUE(DataManager::isPayingUser());
    EXPECT_EQ(DataManager::HourlyBonusClaimTime(), now);
    // The comparison is strict: at the claim time itself the bonus is still closed, and it opens
    // one second later.
    EXPECT_FALSE(DataManager::CanClaimHourlyBonus());
    Clock::Advance(1);
    EXPECT_TRUE(DataManager::CanClaimHourlyBonus());
}

TEST_F(DataManagerTest, JackpotQualificationNeedsDenominationBetLevelAndConnection) {
    struct Case {
        uint64_t denomination;
        int32_t betIndex;
        bool online;
        bool qualifies;
    };
    // Each failing row misses one condition: bet index 4 is under 5, denomination 50 is under 100,
    // or the player is offline. Denomination 200 passes, so 100 is a minimum and not an exact
    // match.
    const Case cases[] = {
        {100, 4, true, false}, {50, 5, true, false}, {100, 5, true, true}, {100, 5, false, false}, {200, 5, true, true},
    };
    for (const Case& c : cases) {
        Data().localSettings.CoinDenomination = c.denomination;
        Data().localSettings.CreditBetIndex = c.betIndex;
        connectivity.connected = c.online;
        EXPECT_EQ(DataManager::playerQualifyForJackpot(), c.qualifies) << c.denomination << "/" << c.betIndex;
    }
    // A missing connectivity manager counts as offline. The two partial checks do not consult it
    // and still pass on the last row's 200 and 5.
    Collaborators::Shared().ConnectivityManager = nullptr;
    EXPECT_FALSE(DataManager::playerQualifyForJackpot());
    EXPECT_TRUE(DataManager::playerQualifyForJackpotCoinDenomination());
    EXPECT_TRUE(DataManager::playerQualifyForJackpotBetIndex());
}

TEST_F(DataManagerTest, DisplayNameIsFixedAndEnsuresALoginProvider) {
    Data().backend.userData.DisplayName = "Sam";
    // The stored "Sam" is ignored in favour of the fixed text, and reading the name has a side
    // effect: it calls the login collaborator once.
    EXPECT_EQ(DataManager::DisplayName(), "Anonymous Player");
    EXPECT_EQ(login.calls, 1);
    EXPECT_FALSE(DataManager::CanClaimAdjoeReward());
    Data().backend.userData.AdjoeCoinReward = 1;
    EXPECT_TRUE(DataManager::CanClaimAdjoeReward());
}

TEST_F(DataManagerTest, ReadGameLocalDataTakesOnlyTheDeviceSettings) {
    // Differs from the live record in the backend, remote configuration and local settings parts,
    // so that reading too much from the file would show. The absent CardFlipSpeed also has to come
    // back absent.
    GameInfo file;
    file.backend.userData.TotalCoins = 5000;
    file.remoteConfigData.BonusCoins = 1;
    file.localSettings.CoinDenomination = 2500;
    file.localSettings.CardFlipSpeed = std::nullopt;
    file.localSettings.appSettings.MusicState = false;
    // An ASSERT, because without the file the checks below would have nothing to read.
    ASSERT_TRUE(GameInfoFileHandler::WriteToFile(file, GameInfoFileHandler::filePath()));
    Data().backend.userData.TotalCoins = 10;

    data->ReadGameLocalData();

    EXPECT_EQ(Data().localSettings, file.localSettings);
    EXPECT_EQ(Data().backend.userData.TotalCoins, 10u);
    EXPECT_EQ(Data().remoteConfigData, RemoteConfigDataSet{});
}

TEST_F(DataManagerTest, InstanceIsTheLiveManager) {
    EXPECT_EQ(&DataManager::Instance(), data.get());
    // Destroying the manager must clear the instance and drop its subscriptions. The events
    // outlive it, so a handler left in their lists would be called for an object that no longer
    // exists.
    data.reset();
    EXPECT_FALSE(DataManager::HasInstance());
    EXPECT_THROW(DataManager::Instance(), std::logic_error);
    EXPECT_EQ(EventManager::OnLoginDataLoaded.Count(), 0u);
    EXPECT_EQ(EventManager::OnDenominationChange.Count(), 0u);
}

}  // namespace
}  // namespace orv
