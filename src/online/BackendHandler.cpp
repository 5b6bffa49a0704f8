/*
 * Carries the player's traffic with the cloud: start-up, loads, writes and server claims. Start-up
 * runs through initialization, login, remote configuration and the version gate before the player
 * record is loaded. Writes go through a single loop that notes the push on disk before sending,
 * and reloads and merges when the cloud version has moved on. Bonus claims wait for that loop,
 * call a server function and reload the record. pushInFlight_ holds loads back during a save, and
 * writing_ keeps a second write loop from starting.
 */
#include "online/BackendHandler.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "online/BreadcrumbLog.h"
#include "online/BuildVersion.h"
#include "online/LoginManager.h"
#include "online/MigrationHandler.h"
#include "online/VersionComparer.h"
#include "platform/cloud/CloudService.h"
#include "platform/runtime/CompletionSource.h"
#include "platform/runtime/WaitAwaiter.h"
#include "platform/time/Clock.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameInfoFileHandler.h"
#include "playerdata/GameInfoTransformer.h"
#include "playerdata/GameManager.h"
#include "playerdata/JackpotClaimRequest.h"
#include "playerdata/RecordJson.h"

namespace orv {

using platform::CloudException;
using platform::CloudFailureKind;
using platform::Json;
using platform::Task;

namespace {

BackendHandler* g_instance = nullptr;

constexpr const char* kUnsupportedVersionScene = "UnsupportedVersionScene";
constexpr const char* kMinVersionKey = "MIN_SUPPORTED_CLIENT_VERSION";
// Reloads and rewrites after stale writes before a write gives up until the next save.
constexpr int kConflictRetries = 3;

// Storage and server-function failures are logged with their message, others with `line`.
void LogFailure(const CloudException& failure, const std::string& line) {
    if (failure.Kind() == CloudFailureKind::CloudStorage || failure.Kind() == CloudFailureKind::ServerFunction) {
        BreadcrumbLog::Error(failure.what());
    } else {
        BreadcrumbLog::Error(line + ": " + failure.what());
    }
}

// The first `count` UTF-8 characters of `text`.
std::string FirstCharacters(const std::string& text, size_t count) {
    // chars counts the characters begun before index i, and the cut falls only on a byte that
    // starts a character, so none is split. With count 2 and "aéb", the characters start at bytes
    // 0, 1 and 3; at byte 3 chars is already 2, so the first three bytes are returned.
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation byte
        if (chars++ == count) return text.substr(0, i);
    }
    return text;
}

// Compares only the two ends of the lists. An empty earlier list counts as the same, so the first
// fill raises no change event. When `before` has entries `after` must have some too, which
// GetJackpotWinnersList ensures by returning early.
bool SameEvents(const std::vector<JackpotWinEvent>& before, const std::vector<JackpotWinEvent>& after) {
    if (before.empty()) return true;
    return before.front() == after.front() && before.back() == after.back();
}

}  // namespace

BackendHandler::BackendHandler(platform::CloudService& cloud, LoginManager& loginManager)
    : cloud_(cloud), loginManager_(loginManager), jackpotSeeds_(cloud) {
    g_instance = this;
    Collaborators::Shared().BackendHandler = this;
    // The loop starts before the login, which is why it tests for a signed-in player on each
    // round.
    tasks_.Start(SupportGrantCronJob(), "BackendHandler.SupportGrantCronJob");
}

BackendHandler::~BackendHandler() {
    // The coroutines hold a pointer to this object, so they are cancelled before anything else is
    // taken down.
    tasks_.CancelAll();
    // Each global is cleared only while it still names this object, so destroying an older handler
    // leaves a newer one registered.
    if (Collaborators::Shared().BackendHandler == this) Collaborators::Shared().BackendHandler = nullptr;
    if (g_instance == this) g_instance = nullptr;
}

// Throws when no handler exists; callers that may run that early ask HasInstance first.
BackendHandler& BackendHandler::Instance() {
    if (!g_instance) throw std::logic_error("BackendHandler has not been created");
    return *g_instance;
}

bool BackendHandler::HasInstance() { return g_instance != nullptr; }

// First step of the start-up chain. The completion and the migration flag are kept in members
// because the later steps, Login to HandleUserDataAfterLogin, need them after several awaits.
Task<void> BackendHandler::InitializeAndLogin(LoginCompletion onLoginCompletion, bool migrate) {
    BreadcrumbLog::Line(std::string("[BackendHandler] InitializeAndLogin migration:") + (migrate ? "True" : "False"));
    _onLoginCompletion = std::move(onLoginCompletion);
    _migrate = migrate;
    std::optional<CloudException> failure;
    try {
        auto initialize = cloud_.Initialize();
        co_await std::move(initialize);
    } catch (const CloudException& error) {
        failure = error;
    } catch (const std::exception& error) {
        failure = CloudException(CloudFailureKind::Other, error.what());
    }
    if (failure) {
        BreadcrumbLog::Error(std::string("[BackendHandler] Initialization failed: ") + failure->what());
        // The member is emptied before the call, so the completion runs at most once per login,
        // and one that starts another login does not have its new completion wiped afterwards.
        if (auto completion = std::exchange(_onLoginCompletion, nullptr)) completion(false, failure);
        co_return;
    }
    cloud_.StartDataCollection();
    co_await Login();
}

void BackendHandler::StartLogin(LoginCompletion onLoginCompletion, bool migrate) {
    tasks_.Start(InitializeAndLogin(std::move(onLoginCompletion), migrate), "BackendHandler.InitializeAndLogin");
}

Task<void> BackendHandler::Login() {
    // The callback fills these two locals by reference, so they are read only after the login has
    // been awaited.
    bool signedIn = false;
    std::optional<CloudException> failure;
    auto login = loginManager_.Login([&](bool success, std::optional<CloudException> error) {
        signedIn = success;
        failure = std::move(error);
    });
    co_await std::move(login);
    BreadcrumbLog::Line(std::string("[BackendHandler] Login ") +
                        (signedIn ? "success UserID: " + cloud_.PlayerId() : std::string("fail")));
    if (!signedIn) {
        if (auto completion = std::exchange(_onLoginCompletion, nullptr)) completion(false, failure);
        co_return;
    }
    Json config;
    try {
        auto fetch = cloud_.FetchRemoteConfig();
        config = co_await std::move(fetch);
    } catch (const CloudException& error) {
        failure = error;
    } catch (const std::exception& error) {
        failure = CloudException(CloudFailureKind::Other, error.what());
    }
    if (failure) {
        // Without the configuration the version gate cannot run; the start-up retries.
        BreadcrumbLog::Error(std::string("[BackendHandler] Remote configuration fetch failed: ") + failure->what());
        if (auto completion = std::exchange(_onLoginCompletion, nullptr)) completion(false, failure);
        co_return;
    }
    co_await RemoteDataFetchCompleted(std::move(config));
}

Task<void> BackendHandler::RemoteDataFetchCompleted(Json configResponse) {
    BreadcrumbLog::Line("[BackendHandler] RemoteDataFetchCompleted");
    // Anything that is not an object is treated as an empty configuration: no minimum version is
    // found and start-up goes on.
    if (!configResponse.is_object()) configResponse = Json::object();
    const auto found = configResponse.find(kMinVersionKey);
    if (found == configResponse.end() || !found->is_string()) {
        BreadcrumbLog::Line(std::string("[BackendHandler] ") + kMinVersionKey + " missing; no minimum version applies");
    } else if (VersionComparer::CompareVersions(BuildVersion::Current().buildVersion, found->get<std::string>()) < 0) {
        BreadcrumbLog::Line("[BackendHandler] Version is not supported");
        if (loadScene) loadScene(kUnsupportedVersionScene);
        // Start-up ends here with no player data loaded and the login completion not called; the
        // scene change is the only signal.
        co_return;
    }
    co_await HandleUserDataAfterLogin(std::move(configResponse));
}

// Brings in the player record by one of two paths, then finishes start-up. Without migration the
// record in the file goes live first and the cloud is loaded over it. With migration the order is
// server initialization, load, backup upload, second migration.
Task<void> BackendHandler::HandleUserDataAfterLogin(Json remoteConfig) {
    BreadcrumbLog::Line("[BackendHandler] HandleUserDataAfterLogin");
    DataManager& data = DataManager::Instance();
    if (!_migrate) {
        BreadcrumbLog::Line("[BackendHandler] HandleUserDataAfterLogin - no migration needed");
        GameInfo file = GameInfoFileHandler::ReadFromFile();
        // Read before file.backend is moved away on the next line. The file also brings back the
        // push state of the last run, such as PushInFlight and CloudBaseVersion, which the load
        // below needs to settle a write that was never answered.
        data.lastSessionTimestamp = file.backend.appData.LastSessionTime;
        data.Data.backend = std::move(file.backend);
        data.Data.localSettings = std::move(file.localSettings);
        co_await GetUserData(true);
    } else {
        BreadcrumbLog::Line("[BackendHandler] HandleUserDataAfterLogin - migration Path 0");
        try {
            auto init = cloud_.CallFunction(kModule, "InitUserWithMigration");
            co_await std::move(init);
        } catch (const CloudException& error) {
            LogFailure(error, "[BackendHandler] InitUserWithMigration");
        }
        BreadcrumbLog::Line("[BackendHandler] HandleUserDataAfterLogin - migration Path 1");
        co_await GetUserData(true);
        BreadcrumbLog::Line("[BackendHandler] HandleUserDataAfterLogin - migration Path 2");
        if (migrationHandler) co_await migrationHandler->TryToUploadBackup();
        BreadcrumbLog::Line("[BackendHandler] HandleUserDataAfterLogin - migration Path 3");
        // The old user data is deleted in the completion, which SecondMigration calls last, after
        // it has applied the temporary data and asked for the save.
        co_await SecondMigration([this] {
            if (migrationHandler) migrationHandler->DeleteUserData();
        });
    }
    DataManager& live = DataManager::Instance();
    live.Data.remoteConfigData.Init(remoteConfig);
    // Counted after the load, so the new session is added to the total that the load left in the
    // record.
    ++live.Data.backend.userData.gameStats.SessionsTotal;
    if (auto completion = std::exchange(_onLoginCompletion, nullptr)) completion(true, std::nullopt);
    // Zero means no install has been recorded yet. Once set, the value also tells GetUserData that
    // this device already holds a player's record, should the cloud come back empty.
    if (live.Data.backend.appData.InstallTime == 0) {
        live.Data.backend.appData.InstallTime = platform::Clock::CurrentUnixTime();
        live.SaveGameInfo(true, true);
    }
    // From here on SupportGrantCronJob also tops up the jackpot seeds.
    remoteConfigDownloaded_ = true;
    EventManager::LoginDataLoaded();
    RefillJackpotSeedsIfLow();
}

// Loads the cloud record and merges it into the live one. Without `forced`, a call within
// communicationInterval of the last load that succeeded does nothing. Failures inside the load are
// logged, not thrown, so a caller that depends on the result must look at loadedUserData_ or
// PushInFlight, as WriteLoop does.
Task<void> BackendHandler::GetUserData(bool forced) {
    if (!forced && platform::Clock::CurrentUnixTime() - lastGetTime < communicationInterval) co_return;
    // A load sees the store after the write in flight has answered, never halfway.
    co_await platform::WaitUntil([this] { return !pushInFlight_; });
    BreadcrumbLog::Line("[BackendHandler] GetUserData");
    try {
        auto load = cloud_.LoadPlayerItemsVersioned();
        platform::VersionedCloudItems loaded = co_await std::move(load);
        bool known = false;
        if (loaded.items.empty()) {
            BreadcrumbLog::Line("GetUserData data came in empty - initializing user data");
            // A device that already holds a player's record (a lost session, a cloud database
            // started anew) keeps it as the record: the starting grant is for new players.
            known = DataManager::Instance().Data.backend.appData.InstallTime != 0;
            auto init = cloud_.CallFunction(kModule, known ? "InitUserWithMigration" : "InitUser");
            co_await std::move(init);
            // `loaded` still holds the empty answer from before the init call; the merge needs the
            // items and the version as they stand after it.
            auto reload = cloud_.LoadPlayerItemsVersioned();
            loaded = co_await std::move(reload);
        }
        // An exception from either jackpot read goes to the handlers below, so the player record,
        // loadedUserData_ and lastGetTime then stay as they were.
        co_await GetJackpotLastClaimTime();
        co_await GetJackpotWinnersList();
        const BackendData cloudData = GameInfoTransformer::TransformFromFlatDictionary(loaded.items);
        DataManager& data = DataManager::Instance();
        // A write whose answer never came (in this run or an earlier one) is told by the load.
        data.ResolvePushInFlight(loaded.version, cloudData.userData.TotalCoins);
        // Until this is set WriteLoop holds its writes, because there is no loaded record to base
        // them on.
        loadedUserData_ = true;
        data.AssignBackendData(cloudData, loaded.version, known);
        if (GameManager::instance) GameManager::instance->SupportCointGrantAmount = data.Data.backend.userData.SupportCoinGrant;
        // Set only on success, so a failed load does not make the next unforced call wait.
        lastGetTime = platform::Clock::CurrentUnixTime();
        BreadcrumbLog::Line("[BackendHandler] GetUserData-finish");
    } catch (const CloudException& error) {
        LogFailure(error, "[BackendHandler] GetUserData");
    } catch (const std::exception& error) {
        BreadcrumbLog::Error(std::string("[BackendHandler] GetUserData: ") + error.what());
    }
}

// Asks for the record to be written. An unforced call inside communicationInterval is put off to a
// trailing write rather than dropped. Otherwise it starts WriteLoop, or tells the running one to
// go round again.
void BackendHandler::SetUserData(bool forced) {
    const int32_t now = platform::Clock::CurrentUnixTime();
    if (!forced && now - lastSendTime < communicationInterval) {
        BreadcrumbLog::Line("[BackendHandler] SetUserData - SKIPPING");
        ScheduleTrailingWrite();
        return;
    }
    BreadcrumbLog::Line("[BackendHandler] SetUserData");
    // Taken when the write is requested, not when it is answered, so slow and failed writes count
    // against the interval too.
    lastSendTime = now;
    // This write sends the whole record, so a pending trailing write would have nothing to add.
    trailingWrite_.Reset();
    // WriteOnce reads the record afresh each round, so one flag covers any number of requests made
    // while the loop runs.
    if (writing_) {
        writeAgain_ = true;
        return;
    }
    writing_ = true;
    tasks_.Start(WriteLoop(), "BackendHandler.SetUserData");
}

void BackendHandler::ScheduleTrailingWrite() {
    // One timer is enough: it sends the record as it is when it fires, later changes included.
    if (trailingWrite_.Active()) return;
    platform::Runtime* runtime = platform::Runtime::Current();
    if (!runtime) return;
    // With a last send at 1000, an interval of 30 and the clock at 1012, 18 seconds are left. The
    // clock is read again here and may have passed the end of the interval since SetUserData
    // tested it, so the delay is kept to at least 1.
    const int32_t left = lastSendTime + communicationInterval - platform::Clock::CurrentUnixTime();
    trailingWrite_ = runtime->After(std::max(1, left), [this] { SetUserData(true); }, platform::TimeMode::Realtime);
}

// Writes the record until no further round is asked for. Another round comes from a SetUserData
// call during an await or from a conflict that was merged.
Task<void> BackendHandler::WriteLoop() {
    int conflicts = 0;
    do {
        // Cleared before the round's awaits, so a request that arrives during them is still seen
        // by the loop condition.
        writeAgain_ = false;
        if (!DataManager::HasInstance()) break;
        const AppData& app = DataManager::Instance().Data.backend.appData;
        if (!loadedUserData_ || app.PushInFlight) {
            // No base yet, or a write whose answer never came: a load tells where the cloud stands.
            co_await GetUserData(true);
            // GetUserData returns normally even when it failed, so the flags are tested again.
            // Breaking off loses nothing: the changes stay in the live record until a later
            // SetUserData starts a new loop.
            if (!loadedUserData_ || DataManager::Instance().Data.backend.appData.PushInFlight) {
                BreadcrumbLog::Line("[BackendHandler] SetUserData - HOLDING until the player data has loaded");
                break;
            }
        }
        // conflicts counts over the whole loop. With kConflictRetries at 3, the first three
        // conflicts each lead to a reload and another write; on the fourth, conflicts is 3, the
        // argument is false and the write gives up.
        const bool again = co_await WriteOnce(conflicts < kConflictRetries);
        if (again) {
            ++conflicts;
            writeAgain_ = true;
        }
    } while (writeAgain_);
    // Also releases the claims that wait for writing_ to fall.
    writing_ = false;
}

// Sends the record once. Returns true only when a conflict was met and a reload has been run, so
// the caller should send again; success, other failures and a conflict without a retry left all
// return false.
Task<bool> BackendHandler::WriteOnce(bool retryConflict) {
    DataManager& data = DataManager::Instance();
    AppData& app = data.Data.backend.appData;
    Json items = Json::object();
    for (auto& [key, value] : GameInfoTransformer::TransformUserDataToFlatDictionary(data.Data.backend)) {
        items[key] = std::move(value);
    }
    // The live total can change while the save is awaited, so the amount actually sent is kept for
    // CloudBaseCoins.
    const uint64_t coins = data.Data.backend.userData.TotalCoins;
    const int64_t base = app.CloudBaseVersion;
    // Recorded before the write, so a run that ends before its answer can tell later: the
    // changes are in flight now, and a later change is unpushed again.
    app.PushInFlight = true;
    app.PushInFlightCoins = coins;
    app.HasUnpushedChanges = false;
    GameInfoFileHandler::WriteToFile(data.Data);
    // The failure is carried out of the handlers because C++ does not allow co_await inside a
    // catch block, and a conflict has to await a reload.
    std::optional<CloudException> failure;
    int64_t version = 0;
    pushInFlight_ = true;
    try {
        // A base of 0 means no cloud version is known, so the save is sent without one.
        auto save = cloud_.SavePlayerItems(std::move(items), base > 0 ? std::optional(base) : std::nullopt);
        version = co_await std::move(save);
    } catch (const CloudException& error) {
        failure = error;
    } catch (const std::exception& error) {
        failure = CloudException(CloudFailureKind::Other, error.what());
    }
    pushInFlight_ = false;
    // The data manager may have gone during the await, so it is looked up again instead of using
    // `data` and `app`.
    if (!DataManager::HasInstance()) co_return false;
    AppData& after = DataManager::Instance().Data.backend.appData;
    if (!failure) {
        // HasUnpushedChanges is left alone: it was cleared before sending, so if it is set now, it
        // stands for a change made during the write.
        after.PushInFlight = false;
        // Keeps the base from moving backwards. Version and coins change together, so the pair
        // describes one state of the cloud record.
        if (version >= after.CloudBaseVersion) {
            after.CloudBaseVersion = version;
            after.CloudBaseCoins = coins;
        }
        GameInfoFileHandler::WriteToFile(DataManager::Instance().Data);
        co_return false;
    }
    // A refusal stored nothing: the changes are unpushed again. A lost answer (no connection,
    // a timeout) may have stored them, and stays recorded until a load tells.
    if (failure->ErrorCode() >= 400) {
        after.PushInFlight = false;
        after.HasUnpushedChanges = true;
    }
    // Only a conflict is worth sending again at once, since a merge can resolve it; after other
    // failures the record waits for the next SetUserData.
    if (failure->Kind() != CloudFailureKind::Conflict || !retryConflict) {
        BreadcrumbLog::Error(std::string("[BackendHandler] SetUserData: ") + failure->what());
        co_return false;
    }
    // Someone else (a server claim, a grant) changed the record since it was read: the
    // merge re-applies the device's own changes on top of it, then the record goes again.
    BreadcrumbLog::Line("[BackendHandler] SetUserData - the cloud record moved on; reloading and merging");
    co_await GetUserData(true);
    co_return true;
}

int64_t BackendHandler::ItemsVersion() const {
    // 0 is returned both without a data manager and when no cloud version is known.
    return DataManager::HasInstance() ? DataManager::Instance().Data.backend.appData.CloudBaseVersion : 0;
}

// Common path of the bonus claims: send unsent changes, call the server function, reload. The
// caller gets the function's value once the reload has run, or nothing after a failure, which has
// then been logged under failureLine.
Task<std::optional<Json>> BackendHandler::Claim(std::string function, Json args, std::string failureLine) {
    // The device's unsent changes reach the cloud before the server credits on top of it.
    if (DataManager::HasInstance() && DataManager::Instance().Data.backend.appData.HasUnpushedChanges) SetUserData(true);
    // Waits for the whole loop, not just one save, so merges after a conflict are finished too.
    // The claim goes on even if the write failed.
    co_await platform::WaitUntil([this] { return !writing_; });
    try {
        auto call = cloud_.CallFunction(kModule, function, std::move(args));
        const platform::CloudItem result = co_await std::move(call);
        // Brings the credited amount into the live record. GetUserData logs load failures itself,
        // so a failed reload does not make a successful claim look failed.
        co_await GetUserData(true);
        co_return result.Value();
    } catch (const CloudException& error) {
        LogFailure(error, failureLine);
    } catch (const std::exception& error) {
        BreadcrumbLog::Error(failureLine + ": " + error.what());
    }
    co_return std::nullopt;
}

void BackendHandler::PerformClaimBonus(std::function<void(bool, uint64_t)> completion) {
    BreadcrumbLog::Line("[BackendHandler] PerformClaimBonus");
    // The lambda captures nothing and takes the handler and the callback as parameters. Coroutine
    // parameters live in the coroutine's frame, while captures would go with the temporary lambda
    // when this statement ends, long before the claim is answered.
    tasks_.Start(
        [](BackendHandler* self, std::function<void(bool, uint64_t)> done) -> Task<void> {
            const auto result = co_await self->Claim("ClaimHourlyBonus", Json::object(), "PerformClaimBonus UNKNOWN ERROR");
            uint64_t reward = 0;
            // Tells a reward of 0 from one that could not be read: {"reward": 250} reports true
            // and 250, {"reward": 0} reports true and 0, {"reward": -5} reports false and 0. The
            // amount is only reported here, not added, since Claim has already reloaded the
            // record.
            bool read = false;
            if (result) {
                // The result is JSON text of {"reward": coins}.
                const auto parsed = result->is_string() ? platform::ParseJson(result->get<std::string>()) : std::nullopt;
                if (parsed && parsed->is_object() && parsed->contains("reward") &&
                    parsed->at("reward").is_number_unsigned()) {
                    reward = parsed->at("reward").get<uint64_t>();
                    read = true;
                } else {
                    BreadcrumbLog::Error("PerformClaimBonus: unreadable reward " + result->dump());
                }
            }
            done(read, reward);
        }(this, std::move(completion)),
        "BackendHandler.PerformClaimBonus");
}

void BackendHandler::PerformClaimJackpotCoins(const JackpotClaim& claim,
                                              std::function<void(JackpotClaimOutcome, uint64_t)> completion) {
    BreadcrumbLog::Line("[BackendHandler] PerformClaimJackpotCoins " + claim.claimId);
    // ClaimJackpot takes the claim by value, so the coroutine keeps its own copy after the
    // caller's reference is gone.
    tasks_.Start(ClaimJackpot(claim, std::move(completion)), "BackendHandler.PerformClaimJackpotCoins");
}

// Repeats the claim until it is paid, refused or out of attempts, then reports the outcome through
// `done`. The arguments are built once, so each attempt carries the same claim id and a repeat is
// not a new claim.
Task<void> BackendHandler::ClaimJackpot(JackpotClaim claim, std::function<void(JackpotClaimOutcome, uint64_t)> done) {
    const Json args = JackpotClaimRequest::Args(claim);
    for (int attempt = 1;; ++attempt) {
        // Holds the reason this attempt got no usable answer. The wait before the next one comes
        // after the try block, since a handler cannot await.
        std::string lost;
        try {
            auto call = cloud_.CallFunction(kModule, JackpotClaimRequest::kClaimFunction, args);
            const platform::CloudItem result = co_await std::move(call);
            if (result.Value().is_number_unsigned()) {
                // Reloaded before `done`, so that the callback finds the paid coins in the record
                // if the load succeeds.
                co_await GetUserData(true);
                done(JackpotClaimOutcome::Paid, result.Value().get<uint64_t>());
                co_return;
            }
            lost = "an answer that is no amount: " + result.Value().dump();
        } catch (const CloudException& error) {
            // The service's refusals are decided before anything is stored; any other failure (no
            // connection, a timeout, a storage fault, a gateway's 502 or 504) may come after its commit.
            const int code = error.ErrorCode();
            // For example, 404 ends the claim at once as Refused, while 503 is kept in `lost` and
            // asked again.
            const bool refused = code == 400 || code == 401 || code == 403 || code == 404 || code == 413 || code == 422;
            if (refused) {
                LogFailure(error, "PerformClaimJackpotCoins");
                done(JackpotClaimOutcome::Refused, 0);
                co_return;
            }
            lost = error.what();
        } catch (const std::exception& error) {
            lost = error.what();
        }
        if (attempt == kJackpotClaimAttempts) {
            BreadcrumbLog::Error("PerformClaimJackpotCoins: claim " + claim.claimId + " got no answer in " +
                                 std::to_string(attempt) + " attempts (" + lost + ")");
            // Unlike Refused, this leaves open whether the service has paid.
            done(JackpotClaimOutcome::Unanswered, 0);
            co_return;
        }
        const double delay = 2.0 * (1 << (attempt - 1));  // 2, 4, 8, 16, 32 s
        BreadcrumbLog::Line("PerformClaimJackpotCoins: the answer to claim " + claim.claimId + " was lost (" + lost +
                            "); asking again with the same id in " + std::to_string(static_cast<int>(delay)) + " s");
        co_await platform::WaitRealtime(delay);
    }
}

std::optional<JackpotRoundSeed> BackendHandler::TakeJackpotSeed() {
    auto seed = jackpotSeeds_.Take();
    // The refill is only started here and the seed is already taken, so it serves later calls.
    RefillJackpotSeedsIfLow();
    return seed;
}

void BackendHandler::RefillJackpotSeedsIfLow() {
    // Refilling needs a signed-in player, and the test here covers each caller.
    if (jackpotSeeds_.Low() && cloud_.IsSignedIn()) tasks_.Start(jackpotSeeds_.Refill(), "BackendHandler.JackpotSeeds");
}

void BackendHandler::PerformClaimSupportCoins(std::function<void(bool)> completion) {
    BreadcrumbLog::Line("[BackendHandler] PerformClaimSupportCoins");
    tasks_.Start(
        [](BackendHandler* self, std::function<void(bool)> done) -> Task<void> {
            const auto result = co_await self->Claim("ClaimSupportBonus", Json::object(), "PerformClaimSupportCoins");
            // Only success is reported; the new amounts come from the reload in Claim.
            done(result.has_value());
        }(this, std::move(completion)),
        "BackendHandler.PerformClaimSupportCoins");
}

void BackendHandler::PerformClaimAdjoeBonus(std::function<void()> completion) {
    BreadcrumbLog::Line("[BackendHandler] PerformClaimAdjoeBonus");
    tasks_.Start(
        [](BackendHandler* self, std::function<void()> done) -> Task<void> {
            // The result is dropped and `done` also runs after a failed claim, so it tells that
            // the attempt is over, not that coins were credited.
            co_await self->Claim("ClaimAdjoeReward", Json::object(), "PerformClaimAdjoeBonus");
            done();
        }(this, std::move(completion)),
        "BackendHandler.PerformClaimAdjoeBonus");
}

// Asks the server for a signed upload and hands it to `action`. A failed call or an unusable
// result is logged and gives `action` an empty optional.
Task<void> BackendHandler::GetAWSData(std::string fileName, std::string extension, UploadAction action) {
    BreadcrumbLog::Line("GetAWSData");
    std::optional<PresignedUpload> upload;
    try {
        auto call = cloud_.CallFunction(kModule, "GetAWSUploadData",
                                        Json{{"fileName", std::move(fileName)}, {"extension", std::move(extension)}});
        const platform::CloudItem result = co_await std::move(call);
        const Json& signedUpload = result.Value();
        const auto text = [&signedUpload](const char* member) {
            // A result that is not an object yields end(), so the helper returns an empty string
            // instead of throwing and the check below rejects it.
            const auto found = signedUpload.is_object() ? signedUpload.find(member) : signedUpload.end();
            return found != signedUpload.end() && found->is_string() ? found->get<std::string>() : std::string();
        };
        if (const PresignedUpload read{text("key"), text("query")}; !read.key.empty() && !read.query.empty()) {
            upload = read;
        } else {
            BreadcrumbLog::Error("GetAWSData: the result is not a signed upload");
        }
    } catch (const CloudException& error) {
        LogFailure(error, "GetAWSData");
    } catch (const std::exception& error) {
        BreadcrumbLog::Error(std::string("GetAWSData: ") + error.what());
    }
    // Called outside the try block, so an exception from `action` is not logged as a failed
    // request.
    action(std::move(upload));
}

Task<void> BackendHandler::CheckForSupportGrantAndRewardData() {
    // This part handles its own failures, so the jackpot refresh runs even when it fails. The
    // jackpot readers throw, hence the handlers here.
    co_await GetGrantAndRewardData();
    try {
        co_await GetJackpotLastClaimTime();
        co_await GetJackpotWinnersList();
    } catch (const CloudException& error) {
        LogFailure(error, "[BackendHandler] Jackpot refresh");
    } catch (const std::exception& error) {
        BreadcrumbLog::Error(std::string("[BackendHandler] Jackpot refresh: ") + error.what());
    }
}

// Reads just two values and stores them straight in the live record, without a full load and
// merge; the base version and the push state are not touched. A value missing from the answer
// keeps its old amount.
Task<void> BackendHandler::GetGrantAndRewardData() {
    try {
        auto load = cloud_.LoadPlayerItems(std::vector<std::string>{"SupportCoinGrant", "AdjoeCoinReward"});
        const platform::CloudItems items = co_await std::move(load);
        if (!DataManager::HasInstance()) co_return;
        UserData& user = DataManager::Instance().Data.backend.userData;
        if (const auto grant = items.find("SupportCoinGrant"); grant != items.end()) {
            user.SupportCoinGrant = grant->second.GetAs<uint64_t>();
            if (GameManager::instance) GameManager::instance->SupportCointGrantAmount = user.SupportCoinGrant;
        }
        if (const auto reward = items.find("AdjoeCoinReward"); reward != items.end()) {
            user.AdjoeCoinReward = reward->second.GetAs<uint64_t>();
        }
    } catch (const CloudException& error) {
        LogFailure(error, "[BackendHandler] GetGrantAndRewardData");
    } catch (const std::exception& error) {
        BreadcrumbLog::Error(std::string("[BackendHandler] GetGrantAndRewardData: ") + error.what());
    }
}

Task<void> BackendHandler::GetJackpotLastClaimTime() {
    auto load = cloud_.LoadCollection("Jackpot");
    const platform::CloudItems items = co_await std::move(load);
    // Without the entry the last known time stays.
    if (const auto found = items.find("LastJackpotClaimTime"); found != items.end()) {
        DataManager::LastGlobalJackpotClaimTime = found->second.GetAs<int32_t>();
    }
}

// Refreshes the winners and the epic jackpot's timing from one load. A missing list ends the
// refresh before the timing is read, and a malformed one throws to the caller.
Task<void> BackendHandler::GetJackpotWinnersList() {
    auto load = cloud_.LoadCollection("Jackpot");
    const platform::CloudItems items = co_await std::move(load);
    const auto found = items.find("WinnersList");
    if (found == items.end()) co_return;
    const auto document = platform::ParseJson(found->second.GetAs<std::string>());
    if (!document || !document->is_object() || !document->contains("WinnerList") ||
        !document->at("WinnerList").is_array()) {
        throw platform::JsonReadError("WinnersList: not an object with a WinnerList array");
    }
    auto events = document->at("WinnerList").get<std::vector<JackpotWinEvent>>();
    // Sorted newest first before the cut, so the oldest wins are the ones dropped. The stable sort
    // keeps the received order for equal timestamps.
    std::stable_sort(events.begin(), events.end(),
                     [](const JackpotWinEvent& a, const JackpotWinEvent& b) { return a.timestamp > b.timestamp; });
    if (events.size() > kMaxWinners) events.resize(kMaxWinners);
    for (JackpotWinEvent& event : events) event.displayName = FirstCharacters(event.displayName, kMaxWinnerNameChars);
    const auto duration = items.find("EpicJackpotDuration");
    const auto offset = items.find("EpicJackpotStartOffset");
    // The two values are taken together or not at all, so a new duration is not paired with an
    // offset from an earlier load.
    if (duration != items.end() && offset != items.end()) {
        DataManager::EpicJackpotDuration = duration->second.GetAs<int32_t>();
        DataManager::EpicJackpotStartOffset = offset->second.GetAs<int32_t>();
    }
    if (!DataManager::HasInstance()) co_return;
    DataManager& data = DataManager::Instance();
    // An empty list cannot be compared with a known one: the known one stays.
    if (events.empty() && !data.jackpotWinEvents.empty()) co_return;
    // Compared before the move on the next line replaces the known list.
    const bool changed = !SameEvents(data.jackpotWinEvents, events);
    data.jackpotWinEvents = std::move(events);
    if (changed) EventManager::JackpotWinnersChanged();
}

// Polls for grants and jackpot news. It waits first, so the first check comes one interval after
// construction, and it has no exit of its own: the destructor's CancelAll ends it.
Task<void> BackendHandler::SupportGrantCronJob() {
    while (true) {
        co_await platform::Wait(SupportCoinGrantCheckInterval);
        if (cloud_.IsSignedIn()) co_await CheckForSupportGrantAndRewardData();
        if (remoteConfigDownloaded_) RefillJackpotSeedsIfLow();
    }
}

void BackendHandler::PerformSecondMigration(std::function<void()> completion) {
    tasks_.Start(SecondMigration(std::move(completion)), "BackendHandler.PerformSecondMigration");
}

// Applies the migration data that was set aside, if there is some, then marks the migration
// complete and saves. The mark and the save happen without such data too.
Task<void> BackendHandler::SecondMigration(std::function<void()> completion) {
    co_await platform::Wait(2);
    BreadcrumbLog::Line("[BackendHandler] PerformSecondMigration");
    DataManager& data = DataManager::Instance();
    if (data.migrationTemporaryData) {
        GameInfoTransformer::TransformFromFlatMigrationDictionary(*data.migrationTemporaryData, data.Data);
        // Dropped once applied, so a second run cannot apply it again over newer values.
        data.migrationTemporaryData.reset();
    }
    data.Data.backend.appData.Migration2Completed = true;
    data.SaveGameInfo(true, true);
    BreadcrumbLog::Line("[BackendHandler] PerformSecondMigration - finished");
    if (completion) completion();
}

}  // namespace orv
