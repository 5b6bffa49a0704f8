#include "online/BackendHandler.h"

#include <gtest/gtest.h>

#include <fstream>

#include "online/LoginManager.h"
#include "platform/cloud/HttpCloud.h"
#include "playerdata/EventManager.h"
#include "server/ItemStore.h"
#include "server/SqliteDatabase.h"
#include "testing/AnswerLosingProxy.h"
#include "testing/CloudServerProcess.h"
#include "testing/online/StartupFixture.h"
#include "testing/server/ServiceFixture.h"

namespace orv {
namespace {

using platform::Json;

class BackendTest : public testing::StartupTest {
protected:
    void SignedIn() {
        Start();
        ASSERT_TRUE(AdvanceUntil([&] { return loginDataLoaded > 0; }, 10));
        player = cloud->PlayerId();
    }
    BackendHandler& Backend() { return BackendHandler::Instance(); }
    uint64_t Coins() { return Data().backend.userData.TotalCoins; }
    // The service over the test's database, as the operator's commands reach it.
    server::GameService Service() {
        server::GameServiceOptions options;
        options.database = database;
        options.settings = Settings();
        return server::GameService(options);
    }
    uint64_t StoredCoins() { return Service().LoadItems(player).at("TotalCoins").get<uint64_t>(); }
    // A support grant made on the service's side, as the operator's command does.
    void Grant(uint64_t coins) { Service().GrantSupport(player, coins); }

    // A save of the device's copy reaches the service after a claim credited coins and
    // before the claim's reload: the stale write must not take the credit away.
    void PlayClaimRace() {
        SignedIn();
        const uint64_t before = Coins();
        Grant(1000);
        int calls = 0;
        bool claimed = false;
        Backend().PerformClaimSupportCoins([&](bool success) {
            ++calls;
            claimed = success;
        });
        // The claim above has only been started. Saving before time advances sends the record
        // without the credit, and forcing it keeps the write interval from holding it back.
        Backend().SetUserData(true);
        Advance(1);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(claimed);
        // Proves that the race took place; the coin checks alone would also pass if the save had
        // simply come after the reload.
        EXPECT_TRUE(log.Contains("[BackendHandler] SetUserData - the cloud record moved on"));
        EXPECT_EQ(Coins(), before + 1000);
        EXPECT_EQ(StoredCoins(), before + 1000);

        // Nothing is left to claim, and nothing is paid twice by later loads and saves.
        Backend().PerformClaimSupportCoins([&](bool success) {
            // The counter runs on from the first claim, so a total of 2 below means one completion
            // for each claim.
            ++calls;
            claimed = success;
        });
        Advance(1);
        Backend().SetUserData(true);
        Start(Backend().GetUserData(true));
        Advance(1);
        EXPECT_EQ(calls, 2);
        EXPECT_FALSE(claimed);
        EXPECT_EQ(Coins(), before + 1000);
        EXPECT_EQ(StoredCoins(), before + 1000);
    }

    // A server function called for the player while the device is not running.
    void CallOnTheServer(const std::string& function) {
        Service().CallFunction(player, BackendHandler::kModule, function, Json::object());
    }
    uint64_t HourlyBonus() { return Data().remoteConfigData.BonusCoins; }
    std::string player;

    // This overload would hide the base class's Start functions, including the one SignedIn calls
    // without arguments, so the using declaration below brings them back.
    template <typename T>
    void Start(platform::Task<T> task) {
        runtime.Start(std::move(task), "test");
    }
    using StartupTest::Start;
};

TEST_F(BackendTest, StaleSaveAfterAClaimIsMergedInsteadOfOverwritingTheCredit) { PlayClaimRace(); }

class HttpBackendTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        std::ofstream(dir.Path() / "settings.json")
            << Json{{"upload_access_key_id", kUploadKeyId}, {"upload_secret_access_key", kUploadSecret},
                    {"upload_bucket", kUploadBucket}};
        server = std::make_unique<testing::CloudServerProcess>(ORV_CLOUD_EXECUTABLE, database,
                                                                dir.Path() / "settings.json");
    }
    void TearDown() override {
        BackendTest::TearDown();
        server.reset();
    }
    std::unique_ptr<platform::CloudService> MakeCloud(platform::Preferences& preferences) override {
        return std::make_unique<platform::HttpCloud>(preferences, platform::HttpCloudOptions{.baseUrl = server->Url()});
    }
    std::unique_ptr<testing::CloudServerProcess> server;
};

TEST_F(HttpBackendTest, StaleSaveAfterAClaimIsMergedInsteadOfOverwritingTheCredit) { PlayClaimRace(); }

// The game against a real orvanta-cloud behind a gateway that can lose an answer.
class LostAnswerTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        std::ofstream(dir.Path() / "settings.json") << Json{{"jackpot_seed_key", "k"}, {"jackpot_debug_deals", 1}};
        server = std::make_unique<testing::CloudServerProcess>(ORV_CLOUD_EXECUTABLE, database,
                                                                dir.Path() / "settings.json");
        proxy = std::make_unique<testing::AnswerLosingProxy>(server->Port());
    }
    void TearDown() override {
        BackendTest::TearDown();
        proxy.reset();
        server.reset();
    }
    std::unique_ptr<platform::CloudService> MakeCloud(platform::Preferences& preferences) override {
        return std::make_unique<platform::HttpCloud>(preferences, platform::HttpCloudOptions{.baseUrl = proxy->Url()});
    }
    std::unique_ptr<testing::CloudServerProcess> server;
    std::unique_ptr<testing::AnswerLosingProxy> proxy;
};

TEST_F(LostAnswerTest, AClaimWhoseAnswerWasLostIsAskedAgainWithItsIdAndPaidOnce) {
    SignedIn();
    ASSERT_TRUE(AdvanceUntil([&] { return Backend().JackpotSeeds().Size() > 0; }, 10));
    const uint64_t before = Coins();
    const auto seed = Backend().TakeJackpotSeed();
    ASSERT_TRUE(seed);
    proxy->LoseNextAnswerTo("ClaimJackpotReward");
    std::vector<std::pair<JackpotClaimOutcome, uint64_t>> outcomes;
    Backend().PerformClaimJackpotCoins(server::ServiceFixture::StackedRoyal(*seed, 100, 0, "lost-answer"),
                                       [&](JackpotClaimOutcome outcome, uint64_t amount) {
                                           outcomes.emplace_back(outcome, amount);
                                       });
    ASSERT_TRUE(AdvanceUntil([&] { return !outcomes.empty(); }, 30));
    EXPECT_EQ(proxy->AnswersLost(), 1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].first, JackpotClaimOutcome::Paid);
    const uint64_t award = outcomes[0].second;
    EXPECT_GE(award, 400000u);
    EXPECT_TRUE(log.Contains("the answer to claim lost-answer was lost"));

    // One claim on the server, its award once on the device, and no paytable win asked for.
    server::GameServiceOptions options;
    options.database = database;
    const Json shown = server::GameService(options).ShowPlayer(cloud->PlayerId());
    ASSERT_EQ(shown["jackpotClaims"].size(), 1u);
    EXPECT_EQ(shown["jackpotClaims"][0]["amount"], award);
    EXPECT_EQ(shown["items"]["TotalCoins"], before + award);
    EXPECT_EQ(Coins(), before + award);
}

TEST_F(HttpBackendTest, StartUpSignsInAndReturnsAsTheSamePlayer) {
    SignedIn();
    EXPECT_EQ(Coins(), 2500u);
    const std::string player = cloud->PlayerId();
    Stop();
    // Without the reset, the count from the first run would end the second wait at once.
    loginDataLoaded = 0;
    SignedIn();
    EXPECT_EQ(cloud->PlayerId(), player);
    // Two sessions show that the second start continued the stored record; a fresh one would have
    // begun counting again.
    EXPECT_EQ(Data().backend.userData.gameStats.SessionsTotal, 2);
}

// A lost cloud record (a cloud database started anew, a lost session) meets a device that
// holds the player's record: the device's balance stays, and no starting grant is paid again.
TEST_F(BackendTest, EmptyCloudRecordNextToAKnownDeviceRecordKeepsTheDevicesBalance) {
    SignedIn();
    GameManager::SubstractCoins(1500, "TEST", true);
    Settle();
    ASSERT_EQ(StoredCoins(), 1000u);
    Stop();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(database.string() + suffix);
    loginDataLoaded = 0;
    SignedIn();
    Settle();
    EXPECT_EQ(Coins(), 1000u);
    EXPECT_EQ(StoredCoins(), 1000u);
}

TEST_F(BackendTest, ThrottledWriteGoesOutWhenTheIntervalHasPassed) {
    SignedIn();
    // Moves past the 5-second write interval, so the next change is written at once: 2500 + 10 =
    // 2510.
    platform::Clock::Advance(10);
    GameManager::AddCoins(10, "TEST", false);
    Settle();
    EXPECT_EQ(StoredCoins(), 2510u);

    platform::Clock::Advance(2);
    GameManager::AddCoins(20, "TEST", false);
    Settle();
    EXPECT_TRUE(log.Contains("[BackendHandler] SetUserData - SKIPPING"));
    EXPECT_EQ(StoredCoins(), 2510u);
    // The skipped change is not left for a later save that may never come.
    Advance(3.1);
    // 2 + 3.1 = 5.1 seconds have passed since the last write, just over the interval, so the 20
    // coins arrive without another save request.
    EXPECT_EQ(StoredCoins(), 2530u);

    log.Clear();
    GameManager::AddCoins(5, "TEST", false);
    // Both additions fall inside the interval of the write just made. The one passed true gets
    // through and carries the whole record, so the store holds 2530 + 5 + 5 = 2540.
    GameManager::AddCoins(5, "TEST", true);
    Settle();
    EXPECT_EQ(StoredCoins(), 2540u);
}

// A kill leaves bets that the throttled cloud write never carried; the cloud still holds the
// higher balance. The restart keeps the device's balance and adds only what the server
// credited while the device was down.
TEST_F(BackendTest, RestartAfterAKillLoadsTheKilledBalancePlusTheCreditMadeMeanwhile) {
    SignedIn();
    platform::Clock::Advance(10);
    GameManager::SubstractCoins(25, "DEALING", false);
    Settle();
    ASSERT_EQ(StoredCoins(), 2475u);
    for (int bet = 0; bet < 4; ++bet) GameManager::SubstractCoins(25, "DEALING", false);
    Settle();
    ASSERT_EQ(StoredCoins(), 2475u);  // skipped by the throttle
    Stop();                           // killed: no quit save, the trailing write never runs

    CallOnTheServer("ClaimHourlyBonus");
    loginDataLoaded = 0;
    SignedIn();
    EXPECT_EQ(Coins(), 2375u + HourlyBonus());
    Settle();
    EXPECT_EQ(StoredCoins(), 2375u + HourlyBonus());
}

// A win the throttle kept from the cloud, then the hourly bonus: the claim sends the win
// first, so the server credits on top of it and the merge keeps both.
TEST_F(BackendTest, ClaimSendsTheUnsentWinFirstSoTheBonusIsCreditedOnTopOfIt) {
    SignedIn();
    platform::Clock::Advance(10);
    GameManager::AddCoins(10, "WINNINGS", false);
    Settle();
    platform::Clock::Advance(1);
    GameManager::AddCoins(40, "WINNINGS", false);
    Settle();
    ASSERT_EQ(StoredCoins(), 2510u);
    std::optional<uint64_t> reward;
    Backend().PerformClaimBonus([&](bool success, uint64_t amount) {
        EXPECT_TRUE(success);
        reward = amount;
    });
    Settle();
    ASSERT_EQ(reward, HourlyBonus());
    EXPECT_EQ(Coins(), 2550u + HourlyBonus());
    EXPECT_EQ(StoredCoins(), 2550u + HourlyBonus());
    EXPECT_FALSE(Data().backend.appData.HasUnpushedChanges);
}

// The network drops between sign-in and the first load: the game goes on with the save, but
// its writes wait for a load, so a credit the device never saw is not overwritten.
TEST_F(BackendTest, WritesWaitForAFirstLoadAndNeverOverwriteCreditsTheDeviceHasNotSeen) {
    SignedIn();
    const uint64_t credited = 2500u + HourlyBonus();
    Stop();
    CallOnTheServer("ClaimHourlyBonus");
    ASSERT_EQ(StoredCoins(), credited);

    auto dropNetwork = platform::Log::Subscribe([&](platform::LogLevel, const std::string& line, const std::string&) {
        if (line == "[BackendHandler] HandleUserDataAfterLogin - no migration needed") Embedded().SetNetworkAvailable(false);
    });
    loginDataLoaded = 0;
    SignedIn();
    dropNetwork.Reset();
    EXPECT_FALSE(Backend().HasLoadedUserData());
    EXPECT_EQ(Coins(), 2500u);
    GameManager::SubstractCoins(25, "DEALING", true);
    Settle();
    EXPECT_EQ(StoredCoins(), credited);

    Embedded().SetNetworkAvailable(true);
    GameManager::SubstractCoins(25, "DEALING", true);
    Settle();
    EXPECT_TRUE(Backend().HasLoadedUserData());
    EXPECT_EQ(Coins(), credited - 50);
    EXPECT_EQ(StoredCoins(), credited - 50);
}

// Every write meets a record moved on by a grant since the last load: each conflict reloads
// and merges (the bets stay taken), three times, then the write gives up until the next save
// and keeps the version it last read; an undisturbed save then lands on the stored version.
TEST_F(BackendTest, ConflictsReloadAndRetryThreeTimesThenWaitForTheNextSave) {
    SignedIn();
    int reloads = 0;
    bool interfere = true;
    auto grantAfterEachMerge = platform::Log::Subscribe([&](platform::LogLevel, const std::string& line, const std::string&) {
        if (line == "[BackendHandler] SetUserData - the cloud record moved on; reloading and merging") ++reloads;
        if (interfere && line.rfind("AssignBackendData 4", 0) == 0) Grant(1);
    });
    Grant(1);
    GameManager::SubstractCoins(25, "DEALING", true);
    Settle();
    EXPECT_EQ(reloads, 3);
    EXPECT_TRUE(log.Contains("[BackendHandler] SetUserData: the items changed since version"));
    EXPECT_EQ(Coins(), 2475u);
    EXPECT_EQ(StoredCoins(), 2500u);
    EXPECT_TRUE(Data().backend.appData.HasUnpushedChanges);
    const int64_t stored = Service().LoadItemsVersioned(player).version;
    EXPECT_EQ(Backend().ItemsVersion(), stored - 1);  // the grant after the last load moved it on

    interfere = false;
    GameManager::SubstractCoins(25, "DEALING", true);
    Settle();
    EXPECT_EQ(reloads, 4);
    EXPECT_EQ(Coins(), 2450u);
    EXPECT_EQ(StoredCoins(), 2450u);
    EXPECT_EQ(Backend().ItemsVersion(), stored + 1);
    EXPECT_FALSE(Data().backend.appData.HasUnpushedChanges);
}

TEST_F(BackendTest, GrantPollRunsEveryFifteenSeconds) {
    SignedIn();
    const double start = runtime.Time();
    Grant(300);
    ASSERT_TRUE(AdvanceUntil([&] { return Data().backend.userData.SupportCoinGrant == 300; }, 20));
    const double first = runtime.Time();
    EXPECT_GT(first - start, 14.0);
    EXPECT_LE(first - start, 15.1);
    EXPECT_EQ(GameManager::instance->SupportCointGrantAmount, 300u);
    // Nothing is saved or credited by the poll.
    EXPECT_EQ(Coins(), 2500u);

    Grant(200);
    // Half a second short of the next poll, so the client must still show the old 300. The poll
    // then brings 500, because unclaimed grants add up: 300 + 200.
    Advance(14.5);
    EXPECT_EQ(Data().backend.userData.SupportCoinGrant, 300u);
    ASSERT_TRUE(AdvanceUntil([&] { return Data().backend.userData.SupportCoinGrant == 500; }, 1));
    EXPECT_NEAR(runtime.Time() - first, 15, 0.11);
}

TEST_F(BackendTest, WinnersRefreshSortsNewestFirstAndAnnouncesOnlyANewFirstOrLastWinner) {
    SignedIn();
    int announced = 0;
    auto subscription = EventManager::OnJackpotWinnersChanged.Subscribe(this, [&] { ++announced; });
    // What the shared record holds, written on the service's side; then one poll.
    auto share = [&](const Json& stored) {
        {
            server::SqliteDatabase db(database);
            server::ItemStore jackpot(db, server::ItemStore::Scope::Collection, "Jackpot");
            for (const auto& [key, value] : stored.items()) jackpot.Put(key, value, platform::Clock::NowUnixSeconds());
        }
        Advance(15.1);
    };
    auto list = [](std::vector<int32_t> times) {
        Json events = Json::array();
        for (int32_t t : times)
            events.push_back({{"timestamp", t}, {"displayName", "P" + std::to_string(t)}, {"userId", "u"},
                              {"winAmount", 400000 + t}, {"gameMode", 0}});
        return Json{{"WinnersList", Json{{"WinnerList", events}}.dump()}};
    };
    auto times = [&] {
        std::vector<int32_t> out;
        for (const JackpotWinEvent& e : DataManager::Instance().jackpotWinEvents) out.push_back(e.timestamp);
        return out;
    };
    struct Step {
        const char* what;
        std::vector<int32_t> stored;
        std::vector<int32_t> kept;
        int announced;
    };
    const Step steps[] = {
        {"the first list after an empty one", {100}, {100}, 0},
        {"a new winner in front", {200, 100}, {200, 100}, 1},
        {"only the middle changed", {200, 150, 100}, {200, 150, 100}, 1},
        {"an unordered list with a new newest", {100, 300, 150}, {300, 150, 100}, 2},
        {"an empty list", {}, {300, 150, 100}, 2},
        {"the oldest dropped", {300, 150}, {300, 150}, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        share(list(step.stored));
        EXPECT_EQ(times(), step.kept);
        EXPECT_EQ(announced, step.announced);
    }

    // The epic timing comes only with both keys.
    share({{"EpicJackpotDuration", 60}, {"EpicJackpotStartOffset", 7200}});
    EXPECT_EQ(DataManager::EpicJackpotDuration, 60);
    EXPECT_EQ(DataManager::EpicJackpotStartOffset, 7200);
    {
        server::SqliteDatabase db(database);
        db.Prepare("DELETE FROM collection_items WHERE collection = 'Jackpot' AND key = 'EpicJackpotStartOffset'").Run();
    }
    share({{"EpicJackpotDuration", 90}});
    EXPECT_EQ(DataManager::EpicJackpotDuration, 60);

    // A list written around the server's limits keeps the newest entries and short names.
    Json events = Json::array();
    for (int32_t t = 1; t <= 80; ++t) {
        events.push_back({{"timestamp", t}, {"displayName", t == 80 ? std::string(100000, 'N') : "\xc3\xa9" + std::string(40, 'e')},
                          {"userId", "u"}, {"winAmount", 1}, {"gameMode", 0}});
    }
    share(Json{{"WinnersList", Json{{"WinnerList", events}}.dump()}});
    const auto& kept = DataManager::Instance().jackpotWinEvents;
    ASSERT_EQ(kept.size(), BackendHandler::kMaxWinners);
    EXPECT_EQ(kept.front().timestamp, 80);
    EXPECT_EQ(kept.front().displayName, std::string(BackendHandler::kMaxWinnerNameChars, 'N'));
    EXPECT_EQ(kept.back().displayName, "\xc3\xa9" + std::string(BackendHandler::kMaxWinnerNameChars - 1, 'e'));
}

TEST_F(BackendTest, RefusedHourlyBonusReportsFailureOnceAndAddsNothing) {
    SignedIn();
    std::vector<std::pair<bool, uint64_t>> results;
    Backend().PerformClaimBonus([&](bool success, uint64_t reward) { results.emplace_back(success, reward); });
    Advance(1);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].first);
    const uint64_t reward = results[0].second;
    EXPECT_GT(reward, 0u);
    EXPECT_EQ(Coins(), 2500u + reward);

    // The hourly bonus was claimed a moment ago, so this claim is refused and must report false
    // with 0, not the earlier reward.
    Backend().PerformClaimBonus([&](bool success, uint64_t amount) { results.emplace_back(success, amount); });
    Advance(1);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1], std::make_pair(false, uint64_t{0}));
    EXPECT_EQ(Coins(), 2500u + reward);
}

TEST_F(BackendTest, SignedUploadForThePlayersOwnKeyReachesTheActionAndTheSecretNeverTheGame) {
    SignedIn();
    std::vector<std::optional<PresignedUpload>> calls;
    Start(Backend().GetAWSData("device-1", "zip", [&](auto upload) { calls.push_back(upload); }));
    Settle();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0]);
    EXPECT_EQ(calls[0]->key, cloud->PlayerId() + "/device-1-" + std::to_string(kNow) + ".zip");
    EXPECT_TRUE(calls[0]->query.starts_with("AWSAccessKeyId=" + std::string(kUploadKeyId) + "&Expires=" +
                                            std::to_string(kNow + 300) + "&Signature="))
        << calls[0]->query;
    EXPECT_EQ(calls[0]->query.find(kUploadSecret), std::string::npos);

    // A name the server refuses, and no network: the action runs with nothing.
    Start(Backend().GetAWSData("../other", "zip", [&](auto upload) { calls.push_back(upload); }));
    Settle();
    Embedded().SetNetworkAvailable(false);
    Start(Backend().GetAWSData("device-1", "zip", [&](auto upload) { calls.push_back(upload); }));
    Settle();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[1]);
    EXPECT_FALSE(calls[2]);
    for (const auto& line : log.Messages()) EXPECT_EQ(line.find(kUploadSecret), std::string::npos) << line;
}

TEST_F(BackendTest, SignInThatAlwaysFailsGivesUpAfterFiveGrowingWaits) {
    Prepare();
    Embedded().SetNetworkAvailable(false);
    // A login manager of the test's own, so its completion and retry count can be read directly.
    LoginManager login(*cloud, *preferences);
    std::vector<double> failures;
    auto watch = platform::Log::Subscribe([&](platform::LogLevel, const std::string& line, const std::string&) {
        if (line.find("[LoginManager] Login RequestFailedException") != std::string::npos) {
            failures.push_back(runtime.Time());
        }
    });
    std::optional<std::pair<bool, int>> result;
    Start(login.Login([&](bool success, std::optional<platform::CloudException> failure) {
        result.emplace(success, failure ? failure->ErrorCode() : 0);
    }));
    // The waits add up to 2 + 4 + 8 + 16 + 32 = 62 seconds, inside the limit of 70. The fine step
    // of 0.01 keeps the measured gaps within the 0.03 tolerance.
    ASSERT_TRUE(AdvanceUntil([&] { return result.has_value(); }, 70, 0.01));
    EXPECT_EQ(*result, std::make_pair(false, 2));
    // One first attempt and five retries.
    ASSERT_EQ(failures.size(), 6u);
    const double waits[] = {2, 4, 8, 16, 32};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(failures[i + 1] - failures[i], waits[i], 0.03) << i;
    EXPECT_EQ(login.attemptedRetries, 5);
}

}  // namespace
}  // namespace orv
