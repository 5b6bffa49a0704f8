#pragma once

namespace orv {

// Interstitial requests; the ads manager applies its own pacing.
class IInterstitialAds {
public:
    virtual ~IInterstitialAds() = default;
    virtual void ShowInterstitial() = 0;
};

}  // namespace orv
