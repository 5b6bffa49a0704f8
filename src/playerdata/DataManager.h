#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/runtime/Runtime.h"
#include "playerdata/BackendData.h"
#include "playerdata/EventSubscription.h"
#include "playerdata/GameInfo.h"
#include "playerdata/JackpotWinEvent.h"
#include "rules/GameMode.h"

namespace orv {

// Owns the live player record: saves it, merges the cloud copy into it, notices version
// changes, and derives the values several screens share (jackpot amounts and
// qualification, the epic-jackpot window, hourly-bonus timing, payer status).
// One instance per run, reached through Instance(). Main thread only.
class DataManager {
public:
    // `runningVersion` is the application version string of this build.
    explicit DataManager(std::string runningVersion);
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // The live instance; throws std::logic_error when none exists.
    static DataManager& Instance();
    static bool HasInstance();

    // Stamps LastSessionTime, writes the local file and, when `synchronize`, starts a
    // cloud write (`forced` skips its minimum interval).
    void SaveGameInfo(bool synchronize, bool forced);
    // Takes only the device settings from the local file.
    void ReadGameLocalData();
    // Merges a record loaded from the cloud at `cloudVersion` (0: not known) into
    // Data.backend and saves. The balance follows the record's cloud base (AppData): a cloud
    // that has not moved past the base leaves the device's balance; one that has moved is
    // taken when the device has no unpushed changes, else the device's balance gets what the
    // cloud gained since the base. Without a known base the higher balance wins. A
    // `newRecord` (the backend made it just now for a device that holds the player's record)
    // leaves the device's balance and calendar, to be pushed on the new record's version.
    void AssignBackendData(const BackendData& newInfo, int64_t cloudVersion = 0, bool newRecord = false);
    // A write whose answer never came: when the cloud has moved past the base and holds the
    // balance that write sent, the write landed and its balance is the base's; otherwise what
    // it carried is unpushed again.
    void ResolvePushInFlight(int64_t cloudVersion, uint64_t cloudCoins);

    // Runs the version check, then CalculateJackpotPayTableWin.
    void OnDataLoaded();
    void OnVersionChange();
    void CalculateJackpotPayTableWin();

    // Follow the bet level and denomination while enabled. The constructor enables.
    void OnEnable();
    void OnDisable();
    // Announces an epic jackpot window that has just opened. Runs every frame of the
    // runtime that was current when the manager was created.
    void Update();

    // Derived values, computed on every read from Instance().Data and the clock.
    static std::string DisplayName();
    static bool playerQualifyForJackpotCoinDenomination();
    static bool playerQualifyForJackpotBetIndex();
    static bool playerQualifyForJackpot();
    static int32_t EpicJackpotStartTime();
    static bool IsEpicJackpot();
    static int32_t HourlyBonusClaimTime();
    static bool CanClaimHourlyBonus();
    static bool isPayingUser();
    static bool CanClaimAdjoeReward();
    // The jackpot hand's top-column pay at the current denomination; also cached in
    // _currentJackpotPayTableWin.
    static uint64_t JackpotPayTableWin();
    static uint64_t JackpotTimeBasedReward();
    static uint64_t JackpotReward();

    GameInfo Data;
    std::vector<JackpotWinEvent> jackpotWinEvents;
    std::optional<std::map<std::string, platform::Json>> migrationTemporaryData;
    int64_t lastSessionTimestamp = 0;
    bool checkedlastSessionTimestampOnce = false;
    bool fakeClamedHourlyBonusState = false;

    inline static GameMode CurrentGameMode = GameMode::JacksOrBetter;
    inline static int32_t EpicJackpotStartOffset = 432000;
    inline static int32_t EpicJackpotDuration = 172800;
    inline static int32_t LastGlobalJackpotClaimTime = 0;
    inline static uint64_t _currentJackpotPayTableWin = 0;
    inline static int32_t currentSessionDrawCount = 0;
    inline static int32_t drawsSinceLastAdShown = 0;
    inline static int32_t SelectMapTimesShownThisSession = 0;
    inline static bool IsEpicJackpotPrevState = true;

private:
    std::string runningVersion_;
    EventSubscription loginDataLoaded_;
    EventSubscription betIndexChanged_;
    EventSubscription denominationChanged_;
    platform::Runtime::Registration frame_;
};

}  // namespace orv
