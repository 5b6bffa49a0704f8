/*
 * Keeps the live player record and reconciles it with the cloud copy. ResolvePushInFlight settles
 * an unanswered write, AssignBackendData merges field by field, and SaveGameInfo stores the result
 * and may start a push. The login-data event leads to the version check and the first pay-table
 * calculation, and bet and denomination events refresh that cached amount, which JackpotReward
 * reads. The static getters work on the registered instance, so most of them throw when there is
 * none.
 */
#include "playerdata/DataManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "playerdata/Collaborators.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameInfoFileHandler.h"
#include "rules/GameManagmentSettings.h"
#include "rules/StaticDefines.h"

namespace orv {

using platform::Clock;
using platform::Log;

namespace {

// Set by the constructor; the destructor clears it only if it still points to the object being
// destroyed, so a newer manager stays registered.
DataManager* g_instance = nullptr;

constexpr int64_t kSecondsPerDay = 86400;
// Pay-table term of the jackpot at and above this denomination.
constexpr uint64_t kPayTableTermDenomination = 200;
// The five-credit royal flush at one dollar, already part of the floor.
constexpr uint64_t kPayTableTermBase = 400000;
constexpr int32_t kJackpotBetIndex = 5;

// Takes the cloud value when it is higher; reports whether the two differed.
template <class T>
bool TakeHigher(T& live, const T& cloud) {
    // Compared before the assignment, which could make the two equal. A device value that is
    // already higher counts as differing too, so the caller's save pushes it.
    const bool differed = live != cloud;
    if (live < cloud) live = cloud;
    return differed;
}

// The balance of a merge (see AssignBackendData).
uint64_t MergedCoins(const AppData& base, uint64_t device, uint64_t cloud, int64_t cloudVersion) {
    // Without a version on both sides there is no common starting point to count changes from.
    if (cloudVersion <= 0 || base.CloudBaseVersion <= 0) return std::max(device, cloud);
    if (cloudVersion <= base.CloudBaseVersion) return device;
    if (!base.HasUnpushedChanges) return cloud;
    // Both sides changed, so the cloud's change is applied to the device's balance. With a base of
    // 1000, a device at 1200 and a cloud at 1500, the gain of 500 gives 1700; a cloud at 700 lost
    // 300 and gives 900.
    if (cloud >= base.CloudBaseCoins) {
        const uint64_t gained = cloud - base.CloudBaseCoins;
        // The sum stops at the largest uint64_t instead of wrapping to a small balance.
        return gained < std::numeric_limits<uint64_t>::max() - device ? device + gained
                                                                       : std::numeric_limits<uint64_t>::max();
    }
    const uint64_t lost = base.CloudBaseCoins - cloud;
    // A loss larger than the device's balance ends at 0, as the unsigned subtraction would wrap.
    return device > lost ? device - lost : 0;
}

// Wrapping 32-bit addition, as the stored times are added to intervals.
int32_t Add32(int32_t a, int32_t b) {
    // Adding as unsigned wraps by definition, while signed overflow would be undefined behaviour.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

DataManager::DataManager(std::string runningVersion) : runningVersion_(std::move(runningVersion)) {
    g_instance = this;
    // This subscription lasts as long as the object; OnEnable and OnDisable handle only the bet
    // and denomination ones.
    loginDataLoaded_ = EventManager::OnLoginDataLoaded.Subscribe(this, [this] { OnDataLoaded(); });
    OnEnable();
    // Without a current runtime nothing is registered, and Update runs only when called directly.
    if (platform::Runtime* runtime = platform::Runtime::Current()) frame_ = runtime->OnUpdate([this] { Update(); });
}

DataManager::~DataManager() {
    OnDisable();
    if (g_instance == this) g_instance = nullptr;
}

DataManager& DataManager::Instance() {
    if (!g_instance) throw std::logic_error("DataManager has not been created");
    return *g_instance;
}

bool DataManager::HasInstance() { return g_instance != nullptr; }

void DataManager::SaveGameInfo(bool synchronize, bool forced) {
    Data.backend.appData.LastSessionTime = Clock::CurrentUnixTime();
    // Set before the file is written, so the saved record already says a push is owed if the run
    // ends before the cloud write finishes.
    if (synchronize) Data.backend.appData.HasUnpushedChanges = true;
    GameInfoFileHandler::WriteToFile(Data);
    if (synchronize) {
        if (IBackendSync* backend = Collaborators::Shared().BackendHandler) backend->SetUserData(forced);
    }
}

void DataManager::ReadGameLocalData() { Data.localSettings = GameInfoFileHandler::ReadFromFile().localSettings; }

void DataManager::ResolvePushInFlight(int64_t cloudVersion, uint64_t cloudCoins) {
    AppData& app = Data.backend.appData;
    // Has to run before AssignBackendData, which bases its merge on the CloudBaseCoins and
    // HasUnpushedChanges left here.
    if (!app.PushInFlight) return;
    app.PushInFlight = false;
    if (app.CloudBaseVersion > 0 && cloudVersion > app.CloudBaseVersion && cloudCoins == app.PushInFlightCoins) {
        Log::Line("AssignBackendData: the last write of " + std::to_string(cloudCoins) + " coins had landed");
        // Keeps the device's own write from counting as a cloud gain. With a base of 1000, 1500
        // sent and the device now at 1600 with unpushed changes, the merge finds a gain of 0 and
        // keeps 1600; against the old base it would add 500 again. CloudBaseVersion stays for the
        // merge to advance.
        app.CloudBaseCoins = cloudCoins;
    } else {
        app.HasUnpushedChanges = true;  // what it carried is still to be pushed
    }
}

void DataManager::AssignBackendData(const BackendData& newInfo, int64_t cloudVersion, bool newRecord) {
    Log::Line("AssignBackendData");
    BackendData& live = Data.backend;
    // A copy, because the base fields and HasUnpushedChanges in the live record are overwritten
    // below while later decisions still need their old values.
    const AppData base = live.appData;

    AppData& app = live.appData;
    const AppData& cloudApp = newInfo.appData;
    UserData& user = live.userData;
    const UserData& cloudUser = newInfo.userData;
    AdPresentation& ads = live.adPresentation;
    const AdPresentation& cloudAds = newInfo.adPresentation;

    // From here to the weekly purchase time the cloud value replaces the device's even when it is
    // lower, and a difference does not by itself cause a push.
    user.AdjoeCoinReward = cloudUser.AdjoeCoinReward;
    user.LegacyUserId = cloudUser.LegacyUserId;
    user.UserId = cloudUser.UserId;
    user.SupportCoinGrant = cloudUser.SupportCoinGrant;
    user.gameStats.TotalJackpotWin = cloudUser.gameStats.TotalJackpotWin;
    app.LastVersionUsed = cloudApp.LastVersionUsed;
    app.CurrentVersion = cloudApp.CurrentVersion;
    app.InstallTime = cloudApp.InstallTime;
    app.LastSessionTime = cloudApp.LastSessionTime;
    app.AdjoeFeaturePresented = cloudApp.AdjoeFeaturePresented;
    user.review.TappedReviewButtonOrPrompt = cloudUser.review.TappedReviewButtonOrPrompt;
    user.review.ReviewPromptsSinceLastVersion = cloudUser.review.ReviewPromptsSinceLastVersion;
    user.review.LastReviewedProductVersion = cloudUser.review.LastReviewedProductVersion;
    user.gameStats.SessionsSinceLastUpdate = cloudUser.gameStats.SessionsSinceLastUpdate;
    ads.LastDailyBoughtTime = cloudAds.LastDailyBoughtTime;
    ads.LastWeeklyBoughtTime = cloudAds.LastWeeklyBoughtTime;
    // The calendar's claims pay coins and only this device makes them: while the cloud holds
    // no newer copy (it has not moved on, or the device has changes it has not pushed), the
    // device's progress stays, so a reload cannot make a claimed day claimable again.
    const bool cloudMoved = cloudVersion > base.CloudBaseVersion && !newRecord;
    // With a base of version 4, a cloud at 4 keeps the device's calendar; a cloud at 5 replaces it
    // unless the device has unpushed changes. If either version is unknown, the cloud's calendar
    // is taken.
    const bool keepOwn = cloudVersion > 0 && base.CloudBaseVersion > 0 && (!cloudMoved || base.HasUnpushedChanges);
    if (!keepOwn) user.calendarRewardData = cloudUser.calendarRewardData;

    // A missing or empty cloud name leaves the device's name alone.
    const bool nameCopied = cloudUser.DisplayName.has_value() && !cloudUser.DisplayName->empty();
    if (nameCopied) user.DisplayName = cloudUser.DisplayName;

    Log::Line("AssignBackendData 2 Local Coins : " + std::to_string(user.TotalCoins) +
              " Remote Coins : " + std::to_string(cloudUser.TotalCoins));

    // Read before the merge changes TotalCoins, so a balance that differed is pushed even if the
    // merge then adopts the cloud's.
    bool differed = user.TotalCoins != cloudUser.TotalCoins;
    if (!newRecord) user.TotalCoins = MergedCoins(base, user.TotalCoins, cloudUser.TotalCoins, cloudVersion);
    // A record the backend has just made for a device that holds the player's record (its
    // database was replaced): the device's record stands and is pushed on the new version.
    const bool cloudReplaced = newRecord && base.CloudBaseVersion > 0;
    // An older cloud copy does not move the base back, but a replaced record becomes the base even
    // with a lower version number.
    if (cloudVersion > 0 && (cloudVersion >= base.CloudBaseVersion || cloudReplaced)) {
        app.CloudBaseVersion = cloudVersion;
        // The base is the cloud's balance, not the merged one, so the next merge counts only what
        // the cloud changes after this point.
        app.CloudBaseCoins = cloudUser.TotalCoins;
    }
    // The |= operator evaluates its right side each time; a short-circuiting || would skip the
    // remaining merges after the first difference.
    differed |= TakeHigher(ads.JackpotAnouncmentRewardClaimTime, cloudAds.JackpotAnouncmentRewardClaimTime);
    differed |= TakeHigher(user.review.LastReviewedShowTime, cloudUser.review.LastReviewedShowTime);
    differed |= TakeHigher(user.review.UserTotalReviewTimes, cloudUser.review.UserTotalReviewTimes);
    GameStats& stats = user.gameStats;
    const GameStats& cloudStats = cloudUser.gameStats;
    differed |= TakeHigher(stats.DrawCount, cloudStats.DrawCount);
    differed |= TakeHigher(stats.VideoViews, cloudStats.VideoViews);
    differed |= TakeHigher(stats.IapPurchases, cloudStats.IapPurchases);
    differed |= TakeHigher(stats.SessionsTotal, cloudStats.SessionsTotal);
    differed |= TakeHigher(stats.IapTotalPurchaseAmount, cloudStats.IapTotalPurchaseAmount);
    differed |= TakeHigher(stats.IapHighestPurchasePoint, cloudStats.IapHighestPurchasePoint);
    differed |= TakeHigher(stats.AdRevenue, cloudStats.AdRevenue);
    differed |= TakeHigher(ads.LastRewardTime, cloudAds.LastRewardTime);
    differed |= TakeHigher(ads.LastAdShownTime, cloudAds.LastAdShownTime);
    differed |= TakeHigher(ads.LastSalePopupShownTime, cloudAds.LastSalePopupShownTime);
    differed |= TakeHigher(ads.LastCollectReminderTime, cloudAds.LastCollectReminderTime);
    differed |= TakeHigher(ads.SecondDayCoinClaimTime, cloudAds.SecondDayCoinClaimTime);
    differed |= TakeHigher(ads.LapsedPlayerCoinClaimTime, cloudAds.LapsedPlayerCoinClaimTime);

    Log::Line("AssignBackendData 3");
    // What the merge kept of the device's own is pushed by the save below.
    app.HasUnpushedChanges = false;
    // SaveGameInfo sets HasUnpushedChanges again when the first argument is true; otherwise the
    // flag stays clear and only the local file is written.
    SaveGameInfo(nameCopied || differed || (keepOwn && base.HasUnpushedChanges) || cloudReplaced, true);
    Log::Line("AssignBackendData 4 TotalCoins: " + std::to_string(user.TotalCoins));
}

void DataManager::OnDataLoaded() {
    // An absent CurrentVersion also differs from the running version, so a record without one
    // takes this path and gets an absent LastVersionUsed.
    if (Data.backend.appData.CurrentVersion != runningVersion_) OnVersionChange();
    CalculateJackpotPayTableWin();
}

void DataManager::OnVersionChange() {
    AppData& app = Data.backend.appData;
    app.LastVersionUsed = app.CurrentVersion;
    app.CurrentVersion = runningVersion_;
    Data.backend.userData.review.ReviewPromptsSinceLastVersion = 0;
    // Local only: this save neither marks the record as unpushed nor calls the backend.
    SaveGameInfo(false, true);
}

void DataManager::CalculateJackpotPayTableWin() { _currentJackpotPayTableWin = JackpotPayTableWin(); }

void DataManager::Update() {
    const bool epic = IsEpicJackpot();
    // Fires only on the change from closed to open. IsEpicJackpotPrevState starts as true, so a
    // window already open on the first frame is not announced.
    if (epic && !IsEpicJackpotPrevState) {
        if (IInGameBanner* banner = Collaborators::Shared().OrvInnerNotificationPopUp) banner->NotifyEpicJackpotStart();
    }
    IsEpicJackpotPrevState = epic;
}

std::string DataManager::DisplayName() {
    if (ILoginProviderStore* login = Collaborators::Shared().LoginManager) login->GetLoginProvider();
    return "Anonymous Player";
}

bool DataManager::playerQualifyForJackpotCoinDenomination() {
    return Instance().Data.localSettings.CoinDenomination >= StaticDefines::minJackpotCoinAmount;
}

bool DataManager::playerQualifyForJackpotBetIndex() {
    return Instance().Data.localSettings.CreditBetIndex == kJackpotBetIndex;
}

bool DataManager::playerQualifyForJackpot() {
    // An empty connectivity slot counts as not qualifying.
    const IConnectivity* connectivity = Collaborators::Shared().ConnectivityManager;
    return playerQualifyForJackpotCoinDenomination() && playerQualifyForJackpotBetIndex() && connectivity &&
           connectivity->IsConnected();
}

int32_t DataManager::EpicJackpotStartTime() {
    const int64_t now = Clock::NowUnixSeconds();
    // Rounds down for times before 1970 too: -1 gives day -1, where plain division would give 0.
    const int64_t day = now >= 0 ? now / kSecondsPerDay : (now - kSecondsPerDay + 1) / kSecondsPerDay;
    // 1970-01-01 was a Thursday: three days after a Monday.
    const int64_t daysSinceMonday = ((day + 3) % 7 + 7) % 7;
    const int64_t referenceMonday = (day - daysSinceMonday) * kSecondsPerDay;
    // The default offset of 432000 seconds is five days, which makes the start Saturday 00:00 UTC.
    return static_cast<int32_t>(referenceMonday + EpicJackpotStartOffset);
}

bool DataManager::IsEpicJackpot() {
    const int64_t start = EpicJackpotStartTime();
    const int64_t now = Clock::CurrentUnixTime();
    // Both ends are inclusive, and the 64-bit start keeps the sum from overflowing.
    return start <= now && now <= start + EpicJackpotDuration;
}

int32_t DataManager::HourlyBonusClaimTime() {
    const GameInfo& data = Instance().Data;
    const int32_t interval = isPayingUser() ? data.remoteConfigData.HourlyBonusIntervalPayer
                                            : data.remoteConfigData.HourlyBonusInterval;
    return Add32(static_cast<int32_t>(data.backend.adPresentation.LastRewardTime), interval);
}

// The comparison is strict: with a last reward at 1000 and an interval of 3600, the bonus is
// claimable from 4601.
bool DataManager::CanClaimHourlyBonus() { return HourlyBonusClaimTime() < Clock::CurrentUnixTime(); }

bool DataManager::isPayingUser() { return Instance().Data.backend.userData.gameStats.IapPurchases > 0; }

bool DataManager::CanClaimAdjoeReward() { return Instance().Data.backend.userData.AdjoeCoinReward != 0; }

uint64_t DataManager::JackpotPayTableWin() {
    const GameModePayout* payout =
        GameManagmentSettings::Instance().payouts.FindGameModePayoutByMode(CurrentGameMode);
    // A mode without a payout caches 0.
    _currentJackpotPayTableWin =
        payout ? payout->JackpotPayTableWin(Instance().Data.localSettings.CoinDenomination) : 0;
    return _currentJackpotPayTableWin;
}

uint64_t DataManager::JackpotTimeBasedReward() {
    // A last claim after the device clock counts as no time elapsed.
    const int64_t elapsed = static_cast<int64_t>(Clock::CurrentUnixTime()) - LastGlobalJackpotClaimTime;
    if (elapsed <= 0) return 0;
    const float seconds = static_cast<float>(static_cast<int32_t>(std::min<int64_t>(elapsed, INT32_MAX)));
    const float reward = Instance().Data.remoteConfigData.JackpotIncrementalReward * seconds;
    // Written as a negation so that NaN also yields 0.
    if (!(reward > 0.0f)) return 0;
    // This is 2 to the power 64; converting a float that large to uint64_t would be undefined.
    if (reward >= 18446744073709551616.0f) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(reward);
}

uint64_t DataManager::JackpotReward() {
    const GameInfo& data = Instance().Data;
    uint64_t reward = JackpotTimeBasedReward() + (IsEpicJackpot() ? data.remoteConfigData.EpicJackpotFloorReward
                                                                   : data.remoteConfigData.JackpotFloorReward);
    if (data.localSettings.CoinDenomination >= kPayTableTermDenomination) {
        // Uses the cached win, so a changed denomination counts only after a recalculation. A
        // reward of 500000 with a cached win of 800000 gives 900000.
        reward += _currentJackpotPayTableWin;
        reward = reward > kPayTableTermBase ? reward - kPayTableTermBase : 0;
    }
    return reward;
}

void DataManager::OnEnable() {
    // The check makes repeated calls harmless: an active subscription is kept, and one reset by
    // OnDisable is made again.
    if (!betIndexChanged_) {
        betIndexChanged_ = EventManager::OnBetIndexChange.Subscribe(this, [this] { CalculateJackpotPayTableWin(); });
    }
    if (!denominationChanged_) {
        denominationChanged_ =
            EventManager::OnDenominationChange.Subscribe(this, [this] { CalculateJackpotPayTableWin(); });
    }
}

void DataManager::OnDisable() {
    betIndexChanged_.Reset();
    denominationChanged_.Reset();
}

}  // namespace orv
