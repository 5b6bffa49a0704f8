/*
 * Decides when a full-screen ad may appear, shows it through the ad network and settles the result
 * when the network calls back. Start begins the session and loads both kinds once the SDK answers.
 * An interstitial request passes a chain of pacing checks, a video request records the player's
 * tap instead, and both end in ShowOneOfReadyAds. When an ad is hidden, sound resumes, the view is
 * counted, coins are paid if the tap and reward flags allow it, and the same kind is loaded again.
 * Failed loads are retried with growing delays.
 */
#include "store/OrvAdsManager.h"

#include <algorithm>
#include <sstream>

#include "gameui/PopUpManager.h"
#include "gameui/SoundManager.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameManager.h"
#include "telemetry/AnalyticsEventLogger.h"
#include "telemetry/AttributionHandler.h"

#ifndef ORV_AD_UNIT_INTERSTITIAL
#define ORV_AD_UNIT_INTERSTITIAL "0000000000000000"
#endif
#ifndef ORV_AD_UNIT_REWARDED
#define ORV_AD_UNIT_REWARDED "0000000000000001"
#endif

namespace orv {

using platform::AdKind;
using platform::Log;

namespace {
int32_t Sessions() { return DataManager::Instance().Data.backend.userData.gameStats.SessionsTotal; }
const RemoteConfigDataSet& Config() { return DataManager::Instance().Data.remoteConfigData; }
int64_t Now() { return platform::Clock::NowUnixSeconds(); }
// The arguments written one after the other.
template <class... T>
std::string Text(const T&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}
AdViewInfo ViewInfo(const platform::AdInfo& info) {
    return AdViewInfo{info.adUnitIdentifier, info.adFormat, info.networkName, info.networkPlacement, info.revenue};
}
}  // namespace

std::string OrvAdsManager::DefaultInterstitialAdUnit() { return ORV_AD_UNIT_INTERSTITIAL; }
std::string OrvAdsManager::DefaultRewardedAdUnit() { return ORV_AD_UNIT_REWARDED; }

OrvAdsManager::OrvAdsManager(platform::AdNetwork& network, std::string interstitialAdUnit, std::string rewardedAdUnit)
    : network_(network), interstitialAdUnit_(std::move(interstitialAdUnit)), rewardedAdUnit_(std::move(rewardedAdUnit)) {
    instance = this;
    Collaborators::Shared().OrvAdsManager = this;
}

OrvAdsManager::~OrvAdsManager() {
    // A newer manager may have registered itself since, so each pointer is cleared only while it
    // still names this object.
    if (instance == this) instance = nullptr;
    if (Collaborators::Shared().OrvAdsManager == this) Collaborators::Shared().OrvAdsManager = nullptr;
}

const std::string& OrvAdsManager::UnitOf(AdKind kind) const {
    return kind == AdKind::Interstitial ? interstitialAdUnit_ : rewardedAdUnit_;
}

void OrvAdsManager::Start() {
    sessionStart = Now();
    // Loading waits for the SDK's answer, and this object is passed along as the listener for the
    // later ad callbacks.
    network_.Initialize(this, [this] {
        Log::Line("ADS: SdkInitializedEvent");
        LoadInterstitial();
        LoadRewardedAd();
    });
    network_.SetHasUserConsent(true);
    network_.SetVerboseLogging(false);
}

// Static, so callers need no manager at hand; without an instance no ad counts as ready.
bool OrvAdsManager::IsAnyAdReady() {
    if (!instance) return false;
    return instance->network_.IsReady(AdKind::Interstitial, instance->interstitialAdUnit_) ||
           instance->network_.IsReady(AdKind::Rewarded, instance->rewardedAdUnit_);
}

bool OrvAdsManager::isAdCooldownComplete() const {
    // Before the first ad lastAdShownTime is INT64_MIN / 2, which makes the difference huge
    // without overflowing, so the first ad meets no cooldown. With a limit of 180 s, 179 elapsed
    // seconds refuse and 180 pass.
    return Now() - lastAdShownTime >= Config().MinTimeBetweenAds(Sessions());
}

bool OrvAdsManager::isSessionCoolDownComplete() const {
    return Now() - sessionStart >= Config().SessionTimeUntilFirstAd(Sessions());
}

// The checks run in a fixed order and the first one that refuses logs its reason and ends the
// request. Counts and times equal to their limit pass. A refusal leaves the deal counters and
// times untouched, so a later request can still succeed.
void OrvAdsManager::ShowInterstitial() {
    if (!GameManager::userLanded) return;
    Log::Line("ADS: showInterstitial called...");
    if (debugAdStopper) {
        Log::Line("ADS: The debug ad stopper is on. Not showing interstitial.");
        return;
    }
    if (DataManager::isPayingUser()) {
        Log::Line("ADS: User is a payer. Not showing interstitial.");
        return;
    }
    if (PopUpManager::shouldIgnoreISShowRequest) {
        Log::Line("ADS: Should ignore IS show flag was raised - probably pop up is shown or IAP");
        return;
    }
    const int32_t sessions = Sessions();
    if (DataManager::drawsSinceLastAdShown < Config().DrawsBetweenAds(sessions)) {
        Log::Line(Text("ADS: Player draw count below DrawsBetweenAds. Not showing interstitial. DrawsBetweenAds: ",
                       Config().DrawsBetweenAds(sessions), ",  GameManager.instance.drawsSinceLastAdShown: ",
                       DataManager::drawsSinceLastAdShown));
        return;
    }
    if (DataManager::currentSessionDrawCount < Config().MinDrawsBeforeAdShow(sessions)) {
        Log::Line(Text("ADS: Player draw count below MinDrawsBeforeAdShow. Not showing interstitial. MinDrawsBeforeAdShow: ",
                       Config().MinDrawsBeforeAdShow(sessions), ",  DataManager.currentSessionDrawCount: ",
                       DataManager::currentSessionDrawCount));
        return;
    }
    if (!isAdCooldownComplete()) {
        Log::Line(Text("ADS: Interstitial ad was triggered but too soon between ads. Not showing Interstitial. MinTimeBetweenAds: ",
                       Config().MinTimeBetweenAds(sessions), ", ADS: Time elapsed since last ad: ",
                       static_cast<double>(Now() - lastAdShownTime)));
        return;
    }
    if (!isSessionCoolDownComplete()) {
        Log::Line(Text("ADS: Interstitial ad was triggered but too soon into session. Not showing Interstitial. SessionTimeUntilFirstAd: ",
                       Config().SessionTimeUntilFirstAd(sessions), ", ADS: Time elapsed since session start: ",
                       static_cast<double>(Now() - sessionStart)));
        return;
    }
    ShowOneOfReadyAds(false);
}

void OrvAdsManager::ShowRewardedVideo() {
    if (!GameManager::userLanded) return;
    Log::Line("ShowRewardedVideo");
    // Set before an ad is chosen because didRewardUserForAd reads it when the ad closes. It makes
    // the ad pay even if an interstitial is shown in place of a video.
    GameManager::didTapRewardedVideo = true;
    ShowOneOfReadyAds(true);
}

void OrvAdsManager::ShowOneOfReadyAds(bool tryShowRVFirst) {
    const bool interstitial = network_.IsReady(AdKind::Interstitial, interstitialAdUnit_);
    const bool rewarded = network_.IsReady(AdKind::Rewarded, rewardedAdUnit_);
    // The argument sets the preferred kind and the other one stands in when that is not ready.
    // With true and only an interstitial loaded, the interstitial is shown; with neither loaded,
    // nothing happens.
    if (tryShowRVFirst ? rewarded : !interstitial && rewarded)
        ForceShowRewardedAd();
    else if (interstitial)
        ForceShowInterstitialAd();
}

// Silences the game for the ad; AfterAdShow brings the sound back, whether the ad was hidden or
// failed to display.
void OrvAdsManager::DoPrepWorkBeforeAdShow() {
    if (SoundManager::instance) {
        SoundManager::instance->FadeOutMusic();
        SoundManager::instance->FadeOutSounds();
    }
}

void OrvAdsManager::ForceShowInterstitialAd() {
    AnalyticsEventLogger::LogAdShowStart(false);
    DoPrepWorkBeforeAdShow();
    Log::Line("ADS: Showing Interstitial");
    network_.ShowAd(AdKind::Interstitial, interstitialAdUnit_);
    // Both pacing values restart at the request itself, without waiting for OnAdDisplayed.
    DataManager::drawsSinceLastAdShown = 0;
    lastAdShownTime = Now();
}

void OrvAdsManager::ForceShowRewardedAd() {
    AnalyticsEventLogger::LogAdShowStart(true);
    DoPrepWorkBeforeAdShow();
    Log::Line("ADS: Interstitial not ready, showing Rewarded Video instead");
    network_.ShowAd(AdKind::Rewarded, rewardedAdUnit_);
    // Restarts the cooldown but leaves drawsSinceLastAdShown alone, so a video does not use up the
    // deals counted towards the next interstitial.
    lastAdShownTime = Now();
}

void OrvAdsManager::ShowMediationDebugger() { network_.ShowMediationDebugger(); }

void OrvAdsManager::AfterAdShow() {
    EventManager::ResumingFromAd();
    if (SoundManager::instance) SoundManager::instance->FadeInAllAllowed();
}

void OrvAdsManager::Load(AdKind kind) { network_.LoadAd(kind, UnitOf(kind)); }
void OrvAdsManager::LoadInterstitial() { Load(AdKind::Interstitial); }
void OrvAdsManager::LoadRewardedAd() { Load(AdKind::Rewarded); }

// Runs for every hidden ad, so VideoViews and AdRevenue include interstitials. A rewarded ad pays
// when it was watched to its end and the player had tapped for it; an interstitial pays on the tap
// alone.
void OrvAdsManager::didRewardUserForAd(const platform::AdInfo& adInfo, bool isRV) {
    Log::Line("ADS: Rewarding Player for RV watch");
    GameStats& stats = DataManager::Instance().Data.backend.userData.gameStats;
    stats.VideoViews += 1;
    stats.AdRevenue += static_cast<float>(adInfo.revenue);
    if (isRV && !rewardEarned_) {
        Log::Line("Rewarded Video: closed before its end, no reward");
    } else if (GameManager::didTapRewardedVideo) {
        // A negative configured amount becomes 0 here; cast directly to an unsigned type it would
        // turn into an enormous payout.
        const auto amount = static_cast<uint64_t>(std::max(0, Config().RVBonusCoinAmount));
        GameManager::AddCoins(amount, "WATCHED_RV", true);
        if (presentReward) presentReward(amount);
    } else {
        Log::Line("Rewarded Video: Trying to reward user for watching a video, but they didn't tap the button!");
    }
    // Both flags are cleared whichever branch ran, so one tap or one earned reward cannot pay for
    // a later ad.
    GameManager::didTapRewardedVideo = false;
    rewardEarned_ = false;
    AnalyticsEventLogger::LogAdView(ViewInfo(adInfo), isRV);
}

// The counter is shared by both kinds, so a successful load of either one returns the other to
// short delays too.
void OrvAdsManager::OnAdLoaded(AdKind, const platform::AdInfo&) { retryAttempt = 0; }

void OrvAdsManager::OnAdLoadFailed(AdKind kind, const std::string& adUnitId, const std::string& error) {
    retryAttempt += 1;
    // Attempt 1 waits 2 s, attempt 3 waits 8 s, and attempt 6 and later wait 64 s. The cap also
    // keeps the shift within the range of int while the counter goes on growing.
    const double delay = static_cast<double>(1 << std::min(6, retryAttempt));
    Log::Line(Text("ADS: load failed for ", adUnitId, ": ", error, "; retrying in ", delay, " s"));
    platform::Runtime* runtime = platform::Runtime::Current();
    // Each kind has its own slot, so a retry for one does not overwrite the other's registration.
    // Without a current runtime no retry is scheduled.
    if (runtime) retry_[kind == AdKind::Interstitial ? 0 : 1] = runtime->After(delay, [this, kind] { Load(kind); }, platform::TimeMode::Realtime);
}

void OrvAdsManager::OnAdDisplayed(AdKind kind, const platform::AdInfo& info) {
    Log::Line(std::string("ADS: displayed ") + (kind == AdKind::Interstitial ? "interstitial " : "rewarded ") + info.adUnitIdentifier);
}

// Sound and loading recover as after a hidden ad, but nothing is paid and the tap flag stays set
// for the next ad.
void OrvAdsManager::OnAdDisplayFailed(AdKind kind, const platform::AdInfo& info, const std::string& error) {
    Log::Line("ADS: display failed " + info.adUnitIdentifier + ": " + error);
    AfterAdShow();
    Load(kind);
    if (kind == AdKind::Interstitial) AnalyticsEventLogger::LogAdRequestFailed("interstitial");
}

void OrvAdsManager::OnAdClicked(AdKind, const platform::AdInfo& info) { Log::Line("ADS: clicked " + info.adUnitIdentifier); }

void OrvAdsManager::OnAdHidden(AdKind kind, const platform::AdInfo& info) {
    AfterAdShow();
    // Relies on OnAdReceivedReward having come first, because rewardEarned_ is read and then
    // cleared here.
    didRewardUserForAd(info, kind == AdKind::Rewarded);
    Load(kind);
}

void OrvAdsManager::OnAdRevenuePaid(AdKind kind, const platform::AdInfo& info) {
    // Interstitials are attributed here. Rewarded ads are attributed in OnAdReceivedReward
    // instead, so a skipped video sends no attribution and a watched one is not sent twice.
    if (kind == AdKind::Interstitial)
        AttributionHandler::LogAd(false, network_.CountryCode(), info.adUnitIdentifier, info.networkName, info.revenue);
    else
        Log::Line(Text("ADS: rewarded revenue paid ", info.revenue));
}

void OrvAdsManager::OnAdReceivedReward(const platform::AdInfo& info) {
    rewardEarned_ = true;
    AttributionHandler::LogAd(true, network_.CountryCode(), info.adUnitIdentifier, info.networkName, info.revenue);
}

}  // namespace orv
