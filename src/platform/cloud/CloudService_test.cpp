/*
 * Runs one set of contract checks against two CloudService implementations, one working on a
 * database file it is given and one reaching a server process over HTTP, and then a few checks
 * that concern one of them alone. A test passes each cloud task to Get when it must succeed, or to
 * RunTask when the failure is what it examines; both step a Runtime until the task ends. The
 * fixture holds the folder, runtime, preferences and backend, so services made one after another
 * in a test share a database and a stored session. That sharing is how the tests imitate a
 * restart.
 */
#include "platform/cloud/CloudService.h"

#include <fstream>
#include <optional>
#include <thread>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/cloud/HttpCloud.h"
#include "platform/files/Assets.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Task.h"
#include "server/GameService.h"
#include "server/embedded/EmbeddedCloud.h"
#include "testing/CloudServerProcess.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace orv::platform {
namespace {

constexpr const char* kModule = "OrvCCMBackend";
constexpr const char* kUploadKeyId = "test-key-id";
constexpr const char* kUploadSecret = "test-secret";

// The outcome of a task run to its end by Await.
template <typename T>
struct Outcome {
    // Set after success and after a CloudException alike, so a refused call can be told from one
    // that never ended.
    bool done = false;
    std::optional<T> value;
    std::optional<CloudException> failure;
};

// Awaits `task` and files its value or its CloudException in `outcome`, which must stay alive
// until the coroutine ends. An exception of another type is not caught here and leaves `done`
// false.
template <typename T>
Task<void> Capture(Task<T> task, Outcome<T>* outcome) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            outcome->value.emplace(co_await std::move(task));
        }
    } catch (const CloudException& failure) {
        outcome->failure.emplace(failure);
    }
    outcome->done = true;
}

// Value type for tasks that return nothing: Outcome holds a std::optional<T>, and
// std::optional<void> is ill-formed.
struct Nothing {};

// Takes the task by value so that the coroutine's own frame keeps it alive while it is suspended.
Task<Nothing> AsValue(Task<void> task) {
    co_await std::move(task);
    co_return Nothing{};
}

// Runs frames of the headless runtime until `task` ends (at most about ten seconds).
template <typename T>
Outcome<T> RunTask(Runtime& runtime, Task<T> task) {
    Outcome<T> outcome;
    runtime.Start(Capture(std::move(task), &outcome), "test");
    // The worker thread runs in real time while Step only advances the runtime's time, so the loop
    // has to sleep as well: 5000 frames of 2 ms give the ten seconds.
    for (int frame = 0; frame < 5000 && !outcome.done; ++frame) {
        runtime.Step(1.0 / 60.0);
        if (!outcome.done) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(outcome.done) << "task did not finish";
    return outcome;
}

// Overload resolution prefers this non-template for Task<void>, so Outcome<void> is never formed.
// Get relies on it too: with T = void it receives an Outcome<Nothing>.
Outcome<Nothing> RunTask(Runtime& runtime, Task<void> task) { return RunTask(runtime, AsValue(std::move(task))); }

// The value of a task that must succeed.
template <typename T>
auto Get(Runtime& runtime, Task<T> task) {
    auto outcome = RunTask(runtime, std::move(task));
    // ADD_FAILURE marks the test as failed but does not leave it, so Get still has to return
    // something below.
    if (outcome.failure) ADD_FAILURE() << "cloud failure: " << outcome.failure->what();
    // A void task yields a bool, which lets callers write EXPECT_TRUE(Get(...)) around Initialize
    // or SignInAnonymously.
    if constexpr (std::is_void_v<T>) {
        return outcome.done && !outcome.failure;
    } else {
        // After a failure the caller gets a default-made T, for example an empty CloudItems,
        // instead of an exception from an empty optional.
        return outcome.value.value_or(T{});
    }
}

// A listening loopback socket that never answers: connections succeed, responses never come.
class SilentListener {
public:
    SilentListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and bind lets the system choose a free one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // getsockname both reads and writes this length, so it cannot be a constant.
        socklen_t length = sizeof address;
        // The order matters: the chosen port is known only after bind, and listen makes the system
        // complete incoming connections by itself, although accept is never called. If a step
        // fails, the port stays 0.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(fd_, 4) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~SilentListener() { ::close(fd_); }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

std::string LoopbackUrl(int port) { return "http://127.0.0.1:" + std::to_string(port); }

// The two implementations, each over a database in a temporary folder the test can inspect.
struct EmbeddedBackend {
    explicit EmbeddedBackend(const std::filesystem::path& folder) : database(folder / "cloud.db") {}
    // Must equal the preferences key the implementation uses for its token, because the session
    // test reads and overwrites the token under this name.
    std::string SessionKey() const { return "CloudSession.embedded"; }
    std::unique_ptr<CloudService> Make(Preferences& preferences) {
        // Starts from the embedded service's own settings and changes just the fields below, so
        // the rest, such as the event window, stays as that backend has it.
        server::ServerSettings settings = EmbeddedServiceSettings();
        settings.uploadAccessKeyId = kUploadKeyId;
        settings.uploadSecretAccessKey = kUploadSecret;
        settings.uploadBucket = "orvanta-logs";
        settings.jackpotDebugDeals = 1;  // the key is the embedded backend's own
        return std::make_unique<EmbeddedCloud>(preferences,
                                               EmbeddedCloudOptions{.database = database, .settings = settings});
    }
    std::filesystem::path database;
};

struct HttpBackend {
    // The settings file is written while the arguments for `server` are evaluated, so it exists
    // before the server process is constructed.
    explicit HttpBackend(const std::filesystem::path& folder)
        : database(folder / "cloud.db"),
          server(ORV_CLOUD_EXECUTABLE, database, WriteSettings(folder / "settings.json")) {}
    static std::filesystem::path WriteSettings(const std::filesystem::path& file) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before its path is returned.
        std::ofstream(file) << Json{{"upload_access_key_id", kUploadKeyId},
                                    {"upload_secret_access_key", kUploadSecret},
                                    {"jackpot_seed_key", "contract-key"},
                                    {"jackpot_debug_deals", 1},
                                    {"upload_bucket", "orvanta-logs"}};
        return file;
    }
    // The address is part of the key, so a token belongs to one server; the port is known once
    // `server` has been constructed.
    std::string SessionKey() const { return "CloudSession." + LoopbackUrl(server.Port()); }
    std::unique_ptr<CloudService> Make(Preferences& preferences) {
        return std::make_unique<HttpCloud>(preferences, HttpCloudOptions{.baseUrl = LoopbackUrl(server.Port())});
    }
    // Declared before `server`, whose constructor is given this path; swapping the two members
    // would hand over an unconstructed path.
    std::filesystem::path database;
    orv::testing::CloudServerProcess server;
};

template <typename Backend>
class CloudContractTest : public ::testing::Test {
protected:
    // Keeps the log off stderr while a test provokes failures; TearDown switches it on again for
    // the tests that follow.
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    // A fresh service, initialised and signed in.
    std::unique_ptr<CloudService> SignedIn() {
        // A second call within one test finds the token of the first in `preferences_` and signs
        // in as the same player, which the restart checks depend on.
        auto cloud = backend_.Make(preferences_);
        EXPECT_TRUE(Get(runtime_, cloud->Initialize()));
        EXPECT_TRUE(Get(runtime_, cloud->SignInAnonymously()));
        return cloud;
    }
    // What the service stored for `playerId`, read from its database directly.
    Json Stored(const std::string& playerId) {
        // Opens another GameService on the same database file, so the result shows what was really
        // stored and not what the CloudService under test reports.
        server::GameServiceOptions options;
        options.database = backend_.database;
        return server::GameService(options).ShowPlayer(playerId);
    }

    // Declared first because the preferences and the backend take their paths from it; it is also
    // destroyed after both.
    testing::TempDir dir_;
    Runtime runtime_;
    Preferences preferences_{dir_.Path() / "preferences.json"};
    Backend backend_{dir_.Path()};
};

using Backends = ::testing::Types<EmbeddedBackend, HttpBackend>;
// Instantiates each TYPED_TEST below once per backend. The fixture is a dependent base there,
// hence `this->` on its members and `template` before some GetAs calls.
TYPED_TEST_SUITE(CloudContractTest, Backends);

TYPED_TEST(CloudContractTest, NewPlayerStartsEmptyAndInitUserGrantsTheStartingBalance) {
    auto cloud = this->SignedIn();
    ASSERT_TRUE(cloud->IsSignedIn());
    EXPECT_FALSE(cloud->PlayerId().empty());
    EXPECT_TRUE(Get(this->runtime_, cloud->LoadPlayerItems()).empty());

    // Signing in leaves the store empty; it is this server function that grants the 2500 coins.
    Get(this->runtime_, cloud->CallFunction(kModule, "InitUser"));
    const CloudItems items = Get(this->runtime_, cloud->LoadPlayerItems());
    ASSERT_TRUE(items.contains("TotalCoins"));
    EXPECT_EQ(items.at("TotalCoins").GetAs<uint64_t>(), 2500u);
    EXPECT_TRUE(items.at("CalendarRewardData").Value().is_object());

    // A key that does not exist is left out of the result and is not a failure.
    const CloudItems some = Get(this->runtime_, cloud->LoadPlayerItems({"TotalCoins", "NoSuchKey"}));
    ASSERT_EQ(some.size(), 1u);
    EXPECT_EQ(some.at("TotalCoins").GetAs<uint64_t>(), 2500u);
    // An empty key list asks for no items, which differs from the overload without arguments that
    // loads them all.
    EXPECT_TRUE(Get(this->runtime_, cloud->LoadPlayerItems(std::vector<std::string>{})).empty());
}

TYPED_TEST(CloudContractTest, StoredSessionSignsInAsTheSamePlayerAndAnUnknownOneStartsAnew) {
    std::string first;
    {
        // The inner scope destroys the first service before the next one is made, as between two
        // runs of the game.
        auto cloud = this->SignedIn();
        first = cloud->PlayerId();
        Get(this->runtime_, cloud->SavePlayerItems(Json{{"TotalCoins", 7}}));
    }
    // Reads the preferences file again, so the token must have reached the disk and not just the
    // first object's memory.
    Preferences reopened(this->preferences_.File());
    const std::string token = reopened.GetString(this->backend_.SessionKey());
    ASSERT_FALSE(token.empty());
    {
        auto again = this->backend_.Make(reopened);
        Get(this->runtime_, again->Initialize());
        Get(this->runtime_, again->SignInAnonymously());
        EXPECT_EQ(again->PlayerId(), first);
        EXPECT_EQ(Get(this->runtime_, again->LoadPlayerItems()).at("TotalCoins").template GetAs<int32_t>(), 7);
    }

    // A token the service does not know must not block the player: sign-in falls back to a new
    // player and logs that the stored session was refused.
    reopened.SetString(this->backend_.SessionKey(), "not-a-session");
    testing::LogCapture log;
    auto fresh = this->backend_.Make(reopened);
    Get(this->runtime_, fresh->Initialize());
    Get(this->runtime_, fresh->SignInAnonymously());
    EXPECT_FALSE(fresh->PlayerId().empty());
    EXPECT_NE(fresh->PlayerId(), first);
    EXPECT_TRUE(Get(this->runtime_, fresh->LoadPlayerItems()).empty());
    // Loads the file once more to show that the refused token was replaced on disk; otherwise each
    // start would make another new player.
    EXPECT_NE(Preferences(reopened.File()).GetString(this->backend_.SessionKey()), "not-a-session");
    EXPECT_TRUE(log.Contains("stored session was not accepted"));
    EXPECT_FALSE(log.Contains(token));
}

TYPED_TEST(CloudContractTest, HourlyBonusCannotBeClaimedTwiceInsideItsInterval) {
    auto cloud = this->SignedIn();
    Get(this->runtime_, cloud->CallFunction(kModule, "InitUser"));
    const CloudItem result = Get(this->runtime_, cloud->CallFunction(kModule, "ClaimHourlyBonus"));
    // The function returns its result as JSON text inside a string value, so it is read as a
    // string and then parsed.
    const auto parsed = ParseJson(result.GetAs<std::string>());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->at("reward").get<uint64_t>(), 50u);

    const auto again = RunTask(this->runtime_, cloud->CallFunction(kModule, "ClaimHourlyBonus"));
    ASSERT_TRUE(again.failure);
    EXPECT_EQ(again.failure->Kind(), CloudFailureKind::ServerFunction);
    EXPECT_EQ(again.failure->ErrorCode(), 422);
    // 2500 from InitUser plus 50 from the first claim gives 2550, so the refused claim added
    // nothing.
    EXPECT_EQ(Get(this->runtime_, cloud->LoadPlayerItems({"TotalCoins"})).at("TotalCoins").template GetAs<uint64_t>(), 2550u);
}

TYPED_TEST(CloudContractTest, ServerFunctionResultsHaveTypedReads) {
    auto cloud = this->SignedIn();
    Get(this->runtime_, cloud->CallFunction(kModule, "InitUser"));
    const CloudItem upload = Get(this->runtime_, cloud->CallFunction(kModule, "GetAWSUploadData",
                                                                     Json{{"fileName", "device-1"}, {"extension", "zip"}}));
    using Upload = std::map<std::string, Json>;
    // The upload key starts with the player's id, which keeps the files of different players under
    // different prefixes.
    EXPECT_TRUE(upload.GetAs<Upload>().at("key").get<std::string>().starts_with(cloud->PlayerId() + "/"));

    // A stacked royal of hearts held whole, on a round seed of the service.
    const CloudItem seeds = Get(this->runtime_, cloud->CallFunction(kModule, "GetJackpotRoundSeeds", {{"count", 1}}));
    ASSERT_TRUE(seeds.Value().is_array() && seeds.Value().size() == 1u) << seeds.Value().dump();
    const Json claim{{"claimId", "contract"}, {"seed", seeds.Value()[0]},  {"held", {0, 1, 2, 3, 4}},
                     {"stackedCards", {"Ah", "Th", "Jh", "Qh", "Kh"}}, {"denomination", 100}, {"betLevel", 5},
                     {"payTableWin", 1}, {"gameMode", 0}, {"userName", "Anonymous Player"}};
    const CloudItem award = Get(this->runtime_, cloud->CallFunction(kModule, "ClaimJackpotReward", claim));
    const uint64_t won = award.GetAs<uint64_t>();
    // The amount is not fixed here, so the test requires it to be positive and then follows it:
    // the balance must be 2500 plus it, and the winners list must name it.
    EXPECT_GT(won, 0u);
    const CloudItems items = Get(this->runtime_, cloud->LoadPlayerItems({"TotalCoins"}));
    EXPECT_EQ(items.at("TotalCoins").GetAs<uint64_t>(), 2500u + won);
    const CloudItems jackpot = Get(this->runtime_, cloud->LoadCollection("Jackpot"));
    const auto winners = ParseJson(jackpot.at("WinnersList").GetAs<std::string>());
    ASSERT_TRUE(winners);
    ASSERT_EQ(winners->at("WinnerList").size(), 1u);
    EXPECT_EQ(winners->at("WinnerList")[0].at("userId"), cloud->PlayerId());
    EXPECT_EQ(winners->at("WinnerList")[0].at("winAmount"), won);
}

TYPED_TEST(CloudContractTest, SaveReplacesOnlyTheKeysItCarries) {
    auto cloud = this->SignedIn();
    const Json calendar{{"days", Json::array({1, 2})}, {"month", "2026-12"}};
    Get(this->runtime_, cloud->SavePlayerItems(Json{{"A", 1}, {"B", "x"}, {"CalendarRewardData", calendar}}));
    // Carries B alone: B turns from "x" to "y", while A and the nested calendar object must come
    // back unchanged, three items in all.
    Get(this->runtime_, cloud->SavePlayerItems(Json{{"B", "y"}}));
    const CloudItems items = Get(this->runtime_, cloud->LoadPlayerItems());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items.at("A").GetAs<int32_t>(), 1);
    EXPECT_EQ(items.at("B").GetAs<std::string>(), "y");
    EXPECT_EQ(items.at("CalendarRewardData").Value(), calendar);
}

TYPED_TEST(CloudContractTest, SaveBasedOnAStaleVersionIsAConflictAndStoresNothing) {
    auto cloud = this->SignedIn();
    Get(this->runtime_, cloud->CallFunction(kModule, "InitUser"));
    const VersionedCloudItems loaded = Get(this->runtime_, cloud->LoadPlayerItemsVersioned());
    ASSERT_GT(loaded.version, 0);
    // This save is based on the current version, so it is accepted and moves the version on; from
    // here `loaded.version` is out of date.
    const int64_t saved = Get(this->runtime_, cloud->SavePlayerItems(Json{{"TotalCoins", 10}}, loaded.version));
    EXPECT_GT(saved, loaded.version);

    // A second write from the same base, as a device with an old copy would send.
    const auto stale = RunTask(this->runtime_, cloud->SavePlayerItems(Json{{"TotalCoins", 99}}, loaded.version));
    ASSERT_TRUE(stale.failure);
    EXPECT_EQ(stale.failure->Kind(), CloudFailureKind::Conflict);
    EXPECT_EQ(stale.failure->ErrorCode(), 409);
    const VersionedCloudItems after = Get(this->runtime_, cloud->LoadPlayerItemsVersioned());
    EXPECT_EQ(after.items.at("TotalCoins").GetAs<int32_t>(), 10);
    // A refused save leaves the version alone as well as the 10 coins, so a device holding `saved`
    // as its base is still up to date.
    EXPECT_EQ(after.version, saved);
    // Without a base the write is taken as before.
    EXPECT_GT(Get(this->runtime_, cloud->SavePlayerItems(Json{{"TotalCoins", 11}})), saved);
}

TYPED_TEST(CloudContractTest, JackpotCollectionHoldsTheSharedRecord) {
    auto cloud = this->SignedIn();
    const CloudItems jackpot = Get(this->runtime_, cloud->LoadCollection("Jackpot"));
    ASSERT_TRUE(jackpot.contains("LastJackpotClaimTime"));
    EXPECT_GT(jackpot.at("LastJackpotClaimTime").GetAs<int32_t>(), 0);
    EXPECT_EQ(jackpot.at("EpicJackpotDuration").GetAs<int32_t>(), 172800);
    EXPECT_EQ(jackpot.at("EpicJackpotStartOffset").GetAs<int32_t>(), 432000);
    const auto winners = ParseJson(jackpot.at("WinnersList").GetAs<std::string>());
    ASSERT_TRUE(winners);
    // The list exists with no entries before anyone has won. The extra parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ(*winners, (Json{{"WinnerList", Json::array()}}));
}

TYPED_TEST(CloudContractTest, RefusalsAreTypedFailures) {
    // Initialised but never signed in. The session belongs to the service object, so `cloud`
    // signing in with the same preferences does not sign this one in.
    auto signedOut = this->backend_.Make(this->preferences_);
    Get(this->runtime_, signedOut->Initialize());
    auto cloud = this->SignedIn();
    Runtime& runtime = this->runtime_;
    Json tooMany = Json::object();
    // 257 members in a single save are what draws the 413 below.
    for (int i = 0; i < 257; ++i) tooMany["key" + std::to_string(i)] = i;

    struct Case {
        const char* name;
        std::function<std::optional<CloudException>()> call;
        CloudFailureKind kind;
        int code;
    };
    // One status can mean different kinds: 404 is a ServerFunction failure for an unknown function
    // but a CloudStorage failure for an unknown collection, because the kind then follows the
    // operation. 422 stands for a server function refusing the call.
    const std::vector<Case> cases{
        {"not signed in", [&] { return RunTask(runtime, signedOut->LoadPlayerItems()).failure; },
         CloudFailureKind::Authentication, 401},
        {"unknown function", [&] { return RunTask(runtime, cloud->CallFunction(kModule, "NoSuchFunction")).failure; },
         CloudFailureKind::ServerFunction, 404},
        {"nothing pending", [&] { return RunTask(runtime, cloud->CallFunction(kModule, "ClaimSupportBonus")).failure; },
         CloudFailureKind::ServerFunction, 422},
        {"unknown collection", [&] { return RunTask(runtime, cloud->LoadCollection("NoSuchCollection")).failure; },
         CloudFailureKind::CloudStorage, 404},
        {"too many keys", [&] { return RunTask(runtime, cloud->SavePlayerItems(tooMany)).failure; },
         CloudFailureKind::CloudStorage, 413},
        {"not a map", [&] { return RunTask(runtime, cloud->SavePlayerItems(Json::array())).failure; },
         CloudFailureKind::CloudStorage, 400},
    };
    for (const auto& c : cases) {
        const auto failure = c.call();
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->Kind(), c.kind) << c.name << ": " << failure->what();
        EXPECT_EQ(failure->ErrorCode(), c.code) << c.name;
        EXPECT_FALSE(failure->IsConnectivityFailure()) << c.name;
        EXPECT_STRNE(failure->what(), "") << c.name;
    }
    // Neither refused save may leave a part behind; none of the 257 keys was stored.
    EXPECT_TRUE(Get(runtime, cloud->LoadPlayerItems()).empty());
}

TYPED_TEST(CloudContractTest, RemoteConfigAnalyticsAndPlayerFilesReachTheService) {
    auto cloud = this->SignedIn();
    const Json config = Get(this->runtime_, cloud->FetchRemoteConfig());
    EXPECT_EQ(config.at("MIN_SUPPORTED_CLIENT_VERSION"), "1.0.0");

    // Collection has not started, so this event is dropped, yet the task still succeeds. The
    // stored count of 1 further down is the later game_result alone.
    Get(this->runtime_, cloud->RecordEvent("before_consent"));
    cloud->StartDataCollection();
    Get(this->runtime_, cloud->RecordEvent("game_result", Json{{"win", 40}}));
    // The explicit length is needed because the bytes contain a zero: built from the literal
    // alone, the string would end after "PK" with 2 bytes instead of 4.
    Get(this->runtime_, cloud->SavePlayerFile("backup.zip", std::string("PK\0\x03", 4)));

    const Json stored = this->Stored(cloud->PlayerId());
    EXPECT_EQ(stored.at("events"), 1);
    ASSERT_EQ(stored.at("files").size(), 1u);
    EXPECT_EQ(stored.at("files")[0].at("name"), "backup.zip");
    EXPECT_EQ(stored.at("files")[0].at("size"), 4);
}

TYPED_TEST(CloudContractTest, QueuedSaveStillLandsWhenTheServiceIsDestroyed) {
    auto cloud = this->SignedIn();
    this->runtime_.Start(cloud->SavePlayerItems(Json{{"TotalCoins", 99}}), "quit save");
    // No frame is stepped after Start, so the save can still be waiting; destroying the service
    // must run the jobs left in its worker and not discard them.
    cloud.reset();
    auto next = this->SignedIn();
    EXPECT_EQ(Get(this->runtime_, next->LoadPlayerItems()).at("TotalCoins").template GetAs<int32_t>(), 99);
}

// Binds the shared fixture to one backend, so checks of the embedded service's own features can be
// plain TEST_F tests.
class EmbeddedCloudTest : public CloudContractTest<EmbeddedBackend> {};

TEST_F(EmbeddedCloudTest, NetworkSwitchTurnsEveryCallIntoAConnectivityFailure) {
    auto cloud = backend_.Make(preferences_);
    // The cast holds because EmbeddedBackend::Make creates an EmbeddedCloud; the network switch
    // and latency are not part of CloudService.
    auto& embedded = static_cast<EmbeddedCloud&>(*cloud);
    embedded.SetNetworkAvailable(false);
    EXPECT_FALSE(embedded.IsNetworkAvailable());
    // Initialisation must succeed without a network; the first failure is expected from the
    // sign-in.
    Get(runtime_, cloud->Initialize());
    const auto signIn = RunTask(runtime_, cloud->SignInAnonymously()).failure;
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->ErrorCode(), CloudException::kNoConnectionErrorCode);
    EXPECT_FALSE(cloud->IsSignedIn());

    // The network returns just for the sign-in. Without a session the player calls below would
    // fail with 401 and never show the connectivity failure.
    embedded.SetNetworkAvailable(true);
    Get(runtime_, cloud->SignInAnonymously());
    embedded.SetNetworkAvailable(false);
    // Needed for the "event" case: before collection starts RecordEvent drops the event and
    // succeeds, so there would be no failure to check.
    cloud->StartDataCollection();
    const std::vector<std::pair<const char*, std::function<std::optional<CloudException>()>>> calls{
        {"sign-in", [&] { return RunTask(runtime_, cloud->SignInAnonymously()).failure; }},
        {"load all", [&] { return RunTask(runtime_, cloud->LoadPlayerItems()).failure; }},
        {"load keys", [&] { return RunTask(runtime_, cloud->LoadPlayerItems({"TotalCoins"})).failure; }},
        {"save", [&] { return RunTask(runtime_, cloud->SavePlayerItems(Json{{"A", 1}})).failure; }},
        {"collection", [&] { return RunTask(runtime_, cloud->LoadCollection("Jackpot")).failure; }},
        {"function", [&] { return RunTask(runtime_, cloud->CallFunction(kModule, "InitUser")).failure; }},
        {"remote config", [&] { return RunTask(runtime_, cloud->FetchRemoteConfig()).failure; }},
        {"event", [&] { return RunTask(runtime_, cloud->RecordEvent("e")).failure; }},
        {"file", [&] { return RunTask(runtime_, cloud->SavePlayerFile("f", "x")).failure; }},
    };
    for (const auto& [name, call] : calls) {
        const auto failure = call();
        ASSERT_TRUE(failure) << name;
        EXPECT_EQ(failure->Kind(), CloudFailureKind::Request) << name;
        EXPECT_TRUE(failure->IsConnectivityFailure()) << name;
    }

    embedded.SetNetworkAvailable(true);
    embedded.SetLatency(std::chrono::milliseconds(20));
    // The calls work again, now with a 20 ms delay, and the empty result shows that the save
    // refused while offline was not carried out later.
    EXPECT_TRUE(Get(runtime_, cloud->LoadPlayerItems()).empty());
}

TEST_F(EmbeddedCloudTest, StoredEventsAreTrimmedToTheNewestWindowInTheBackground) {
    const server::ServerSettings window = EmbeddedServiceSettings();
    std::string player;
    {
        server::GameServiceOptions options;
        options.database = backend_.database;
        options.settings = window;
        // The service that fills the database must not trim it, so its event limit and its trim
        // interval are both zeroed.
        options.settings.maxStoredEvents = 0;
        options.trimInterval = {};
        server::GameService service(options);
        player = service.SignInAnonymous().playerId;
        const Json batch(std::vector<Json>(500, Json{{"name", "game_result"}, {"params", {{"win", 40}}}}));
        // With the window of 20000 checked below, this writes 25000 events in 50 batches of 500.
        // The "newest" one makes 25001, so 5001 have to go.
        for (uint64_t stored = 0; stored < window.maxStoredEvents + 5000; stored += 500) service.RecordEvents(player, batch);
        service.RecordEvents(player, Json::array({{{"name", "newest"}}}));
    }
    auto cloud = backend_.Make(preferences_);
    Get(runtime_, cloud->Initialize());
    int64_t stored = 0;
    // Trimming runs in the background and has no task to await, so the count is polled for up to
    // 200 times 50 ms, about ten seconds, stopping as soon as it is down to 20000.
    for (int i = 0; i < 200 && (stored = Stored(player).at("events")) > 20000; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The loop also ends on a smaller count, so equality is what shows that trimming does not go
    // below the window.
    EXPECT_EQ(stored, 20000);
    server::GameServiceOptions options;
    options.database = backend_.database;
    // No trim interval for this reader, which is there to look at the result and not to change it.
    options.trimInterval = {};
    EXPECT_EQ(server::GameService(options).Events({player, "", 0, 1}).at(0).at("name"), "newest");
}

TEST_F(EmbeddedCloudTest, ItsJackpotSeedKeyIsMadeOnceKeptPrivateAndStillSignsAfterARestart) {
    Json seed;
    {
        auto cloud = SignedIn();
        // The seed is signed by the first service, which is gone at the end of this scope; the
        // claim below is made to a second one.
        seed = Get(runtime_, cloud->CallFunction(kModule, "GetJackpotRoundSeeds", {{"count", 1}})).Value().at(0);
    }
    // The key file lies beside the database and shares its stem: cloud.db gives cloud.seed-key.
    const auto keyFile = dir_.Path() / "cloud.seed-key";
    ASSERT_TRUE(std::filesystem::exists(keyFile));
    // Masking with perms::all leaves the nine read, write and execute bits; exactly owner read and
    // write may be set, so group and others have no access.
    EXPECT_EQ(std::filesystem::status(keyFile).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto key = ReadFileText(keyFile);
    auto again = SignedIn();
    const Json claim{{"claimId", "after-restart"}, {"seed", seed}, {"held", {0, 1, 2, 3, 4}},
                     {"stackedCards", {"Ah", "Th", "Jh", "Qh", "Kh"}}, {"denomination", 100}, {"betLevel", 5},
                     {"gameMode", 0}, {"userName", "Anonymous Player"}};
    // A positive award means the restarted service accepted a seed signed before the restart,
    // which a newly made key would not allow.
    EXPECT_GT(Get(runtime_, again->CallFunction(kModule, "ClaimJackpotReward", claim)).GetAs<uint64_t>(), 0u);
    EXPECT_EQ(ReadFileText(keyFile), key);
}

TEST(HttpCloudTest, UnreachableOrSilentServerIsAConnectivityFailure) {
    Log::SetStderrEnabled(false);
    testing::TempDir dir;
    Runtime runtime;
    Preferences preferences(dir.Path() / "preferences.json");
    SilentListener silent;
    int closedPort = 0;
    {
        // Borrows a free port and closes its listener at the end of the scope, so connecting there
        // is refused. `silent` stays open for the whole test.
        SilentListener closing;
        closedPort = closing.Port();
    }
    const std::vector<std::tuple<const char*, int, int>> cases{
        {"closed port", closedPort, CloudException::kNoConnectionErrorCode},
        {"no answer", silent.Port(), CloudException::kTimeoutErrorCode},
    };
    for (const auto& [name, port, code] : cases) {
        // Short limits keep the test quick: the silent server accepts the connection, so that case
        // ends when the 300 ms total runs out.
        HttpCloud cloud(preferences, HttpCloudOptions{.baseUrl = LoopbackUrl(port),
                                                      .connectTimeout = std::chrono::milliseconds(500),
                                                      .totalTimeout = std::chrono::milliseconds(300)});
        // Must succeed although no server answers; an unreachable server shows up at the sign-in.
        Get(runtime, cloud.Initialize());
        const auto failure = RunTask(runtime, cloud.SignInAnonymously()).failure;
        ASSERT_TRUE(failure) << name;
        EXPECT_EQ(failure->Kind(), CloudFailureKind::Request) << name;
        EXPECT_EQ(failure->ErrorCode(), code) << name;
        EXPECT_TRUE(failure->IsConnectivityFailure()) << name;
        EXPECT_FALSE(cloud.IsSignedIn()) << name;
    }
    Log::SetStderrEnabled(true);
}

TEST(HttpCloudTest, AddressThatIsNotHttpFailsInitialisation) {
    Runtime runtime;
    testing::TempDir dir;
    Preferences preferences(dir.Path() / "preferences.json");
    // Unlike an unreachable server, an address with another scheme is refused by Initialize
    // itself, and as Other because connectivity has no part in it.
    HttpCloud cloud(preferences, HttpCloudOptions{.baseUrl = "file:///etc"});
    const auto failure = RunTask(runtime, cloud.Initialize()).failure;
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Kind(), CloudFailureKind::Other);
}

}  // namespace
}  // namespace orv::platform
