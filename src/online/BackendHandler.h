#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "online/JackpotSeedPool.h"
#include "platform/cloud/CloudException.h"
#include "platform/json/Json.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Task.h"
#include "platform/runtime/TaskScope.h"
#include "playerdata/IBackendSync.h"
#include "telemetry/PresignedUpload.h"

namespace orv::platform {
class CloudService;
}

namespace orv {

class LoginManager;
class MigrationHandler;

// The game's client of the game-services backend: sign-in and the version gate, bringing
// the player record in (regularly or along the legacy-migration paths), cloud loads merged
// into the live record, versioned cloud writes, the server claims, upload credentials and
// the 15-second grant and jackpot poll. One instance per run; it registers itself as the
// data manager's backend. Main thread only; every task it starts ends with it.
class BackendHandler : public IBackendSync {
public:
    using LoginCompletion = std::function<void(bool, std::optional<platform::CloudException>)>;
    using UploadAction = std::function<void(std::optional<PresignedUpload>)>;

    static constexpr const char* kModule = "OrvCCMBackend";
    // What the game keeps of the shared winners list: the newest entries, names cut to a
    // number of characters (the server's own limits).
    static constexpr size_t kMaxWinners = 50;
    static constexpr size_t kMaxWinnerNameChars = 32;

    BackendHandler(platform::CloudService& cloud, LoginManager& loginManager);
    ~BackendHandler() override;
    BackendHandler(const BackendHandler&) = delete;
    BackendHandler& operator=(const BackendHandler&) = delete;

    // The live instance; throws std::logic_error when none exists.
    static BackendHandler& Instance();
    static bool HasInstance();

    // Initialises the platform, signs in, fetches the remote configuration and brings the
    // player data in. `onLoginCompletion` runs once, on failure or once the whole login
    // has completed; a rejected version never completes it.
    platform::Task<void> InitializeAndLogin(LoginCompletion onLoginCompletion, bool migrate);
    // InitializeAndLogin as a task of this handler, so it outlives the caller.
    void StartLogin(LoginCompletion onLoginCompletion, bool migrate);
    // The version gate over the fetched configuration, then the player data.
    platform::Task<void> RemoteDataFetchCompleted(platform::Json configResponse);
    platform::Task<void> HandleUserDataAfterLogin(platform::Json remoteConfig);

    platform::Task<void> GetUserData(bool forced) override;
    void SetUserData(bool forced) override;
    bool remoteConfigDownloaded() const override { return remoteConfigDownloaded_; }

    // Server claims; each completion runs exactly once, after the reload that brings the
    // credited coins in (or at once on failure, with false / 0).
    void PerformClaimBonus(std::function<void(bool, uint64_t)> completion);
    // Asks again with the same claim id while the answer is lost (no connection, a timeout,
    // a storage fault, an answer that is no amount), so a claim the server paid is never paid
    // on the device too; Unanswered after kJackpotClaimAttempts.
    void PerformClaimJackpotCoins(const JackpotClaim& claim,
                                  std::function<void(JackpotClaimOutcome, uint64_t)> completion) override;
    std::optional<JackpotRoundSeed> TakeJackpotSeed() override;
    const JackpotSeedPool& JackpotSeeds() const { return jackpotSeeds_; }

    static constexpr int kJackpotClaimAttempts = 6;
    void PerformClaimSupportCoins(std::function<void(bool)> completion);
    void PerformClaimAdjoeBonus(std::function<void()> completion);

    // `action` runs once: with an upload the server signed for the object
    // PLAYER/FILENAME-UNIXTIME.EXTENSION, or with nothing.
    platform::Task<void> GetAWSData(std::string fileName, std::string extension, UploadAction action);

    platform::Task<void> CheckForSupportGrantAndRewardData();
    platform::Task<void> GetGrantAndRewardData();
    platform::Task<void> GetJackpotLastClaimTime();
    platform::Task<void> GetJackpotWinnersList();

    // Two seconds later: the legacy fields into the live record, Migration2Completed, a
    // forced cloud save, then `completion`.
    void PerformSecondMigration(std::function<void()> completion);

    platform::CloudService& Cloud() { return cloud_; }
    // The version of the cloud items the next write is based on; 0 before any.
    int64_t ItemsVersion() const;
    // A load of the player data has succeeded in this run; until then writes are held, so a
    // write never goes out without a base and overwrites credits the device has not seen.
    bool HasLoadedUserData() const { return loadedUserData_; }

    // Switches to a scene by name (the unsupported-version scene); set by the start-up.
    std::function<void(const std::string&)> loadScene;
    // Runs the backup upload and the deletion of the legacy store; set by the start-up.
    MigrationHandler* migrationHandler = nullptr;

    double SupportCoinGrantCheckInterval = 15;
    int32_t communicationInterval = 5;
    int32_t lastSendTime = 0;
    int32_t lastGetTime = 0;

private:
    platform::Task<void> Login();
    platform::Task<void> FinishLogin();
    // One write at a time; a write asked for meanwhile follows with the record of then.
    platform::Task<void> WriteLoop();
    // Calls the server function and reloads; the result, or nullopt when it failed.
    platform::Task<std::optional<platform::Json>> Claim(std::string function, platform::Json args,
                                                        std::string failureLine);
    platform::Task<void> SupportGrantCronJob();
    platform::Task<void> ClaimJackpot(JackpotClaim claim, std::function<void(JackpotClaimOutcome, uint64_t)> done);
    void RefillJackpotSeedsIfLow();
    platform::Task<void> SecondMigration(std::function<void()> completion);
    // A write skipped by the interval goes out when the interval has passed.
    void ScheduleTrailingWrite();
    // One write of the live record; false when it must be sent again (a conflict was merged).
    platform::Task<bool> WriteOnce(bool retryConflict);

    platform::CloudService& cloud_;
    LoginManager& loginManager_;
    LoginCompletion _onLoginCompletion;
    bool _migrate = false;
    bool remoteConfigDownloaded_ = false;
    bool loadedUserData_ = false;
    bool writing_ = false;
    // A write has been sent and has not answered.
    bool pushInFlight_ = false;
    bool writeAgain_ = false;
    platform::Runtime::Registration trailingWrite_;
    JackpotSeedPool jackpotSeeds_;
    // Last member: its tasks end before anything they use goes away.
    platform::TaskScope tasks_;
};

}  // namespace orv
