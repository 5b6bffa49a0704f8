#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/sdk/AdNetwork.h"
#include "playerdata/IInterstitialAds.h"

namespace orv {

// Interstitials paced by the remote configuration for non-paying players, rewarded videos
// for coins. One instance per run (instance), registered as the interstitial collaborator.
// Main thread only.
class OrvAdsManager : public IInterstitialAds, public platform::AdListener {
public:
    // The two ad-unit ids are build settings (ORV_AD_UNIT_INTERSTITIAL, ORV_AD_UNIT_REWARDED).
    static std::string DefaultInterstitialAdUnit();
    static std::string DefaultRewardedAdUnit();

    OrvAdsManager(platform::AdNetwork& network, std::string interstitialAdUnit, std::string rewardedAdUnit);
    ~OrvAdsManager() override;
    OrvAdsManager(const OrvAdsManager&) = delete;
    OrvAdsManager& operator=(const OrvAdsManager&) = delete;

    inline static OrvAdsManager* instance = nullptr;
    // The debug menu's ad stopper: while set, interstitial requests show nothing (forced ads
    // and rewarded videos still show).
    inline static bool debugAdStopper = false;

    // Remembers the session start and initialises the SDK; the first loads follow its answer.
    void Start();

    void ShowInterstitial() override;
    void ShowRewardedVideo();
    static bool IsAnyAdReady();
    bool isAdCooldownComplete() const;
    bool isSessionCoolDownComplete() const;
    void ShowOneOfReadyAds(bool tryShowRVFirst);
    void ForceShowRewardedAd();
    void ForceShowInterstitialAd();
    // The ad-mediation SDK's own debugging screen.
    void ShowMediationDebugger();
    void DoPrepWorkBeforeAdShow();
    void AfterAdShow();
    void LoadInterstitial();
    void LoadRewardedAd();
    void didRewardUserForAd(const platform::AdInfo& adInfo, bool isRV);

    // The reward popup's Present(amount), called after a rewarded watch has been credited.
    std::function<void(uint64_t)> presentReward;

    int32_t retryAttempt = 0;
    // Unix seconds; the smallest value until an ad is shown.
    int64_t lastAdShownTime = INT64_MIN / 2;
    int64_t sessionStart = 0;

    void OnAdLoaded(platform::AdKind kind, const platform::AdInfo& info) override;
    void OnAdLoadFailed(platform::AdKind kind, const std::string& adUnitId, const std::string& error) override;
    void OnAdDisplayed(platform::AdKind kind, const platform::AdInfo& info) override;
    void OnAdDisplayFailed(platform::AdKind kind, const platform::AdInfo& info, const std::string& error) override;
    void OnAdClicked(platform::AdKind kind, const platform::AdInfo& info) override;
    void OnAdHidden(platform::AdKind kind, const platform::AdInfo& info) override;
    void OnAdRevenuePaid(platform::AdKind kind, const platform::AdInfo& info) override;
    void OnAdReceivedReward(const platform::AdInfo& info) override;

private:
    void Load(platform::AdKind kind);
    const std::string& UnitOf(platform::AdKind kind) const;

    platform::AdNetwork& network_;
    std::string interstitialAdUnit_;
    std::string rewardedAdUnit_;
    platform::Runtime::Registration retry_[2];
    // The rewarded ad on screen was watched to its end.
    bool rewardEarned_ = false;
};

}  // namespace orv
