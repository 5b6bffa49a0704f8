#pragma once
#include <functional>
#include <string>

namespace orv::platform {

enum class AdKind { Interstitial, Rewarded };

// What the ad-mediation SDK tells about one ad.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "INTER" or "REWARDED"
    std::string networkName;
    std::string networkPlacement;
    double revenue = 0;  // US dollars for this impression
};

// The game side of the ad-mediation SDK. Callbacks run on the main thread. A shown ad
// reports Displayed, RevenuePaid, (ReceivedReward for a rewarded ad watched to its end),
// then Hidden, each once; or DisplayFailed alone.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void OnAdLoaded(AdKind kind, const AdInfo& info) = 0;
    virtual void OnAdLoadFailed(AdKind kind, const std::string& adUnitId, const std::string& error) = 0;
    virtual void OnAdDisplayed(AdKind kind, const AdInfo& info) = 0;
    virtual void OnAdDisplayFailed(AdKind kind, const AdInfo& info, const std::string& error) = 0;
    virtual void OnAdClicked(AdKind kind, const AdInfo& info) = 0;
    virtual void OnAdHidden(AdKind kind, const AdInfo& info) = 0;
    virtual void OnAdRevenuePaid(AdKind kind, const AdInfo& info) = 0;
    virtual void OnAdReceivedReward(const AdInfo& info) = 0;
};

// The ad-mediation SDK: ads by ad-unit identifier.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // `initialized` runs once the SDK is ready; the listener must outlive the network.
    virtual void Initialize(AdListener* listener, std::function<void()> initialized) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetVerboseLogging(bool verbose) = 0;
    virtual void LoadAd(AdKind kind, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdKind kind, const std::string& adUnitId) const = 0;
    virtual void ShowAd(AdKind kind, const std::string& adUnitId) = 0;
    virtual std::string CountryCode() const = 0;
    // Opens the SDK's own debugging screen.
    virtual void ShowMediationDebugger() = 0;
};

}  // namespace orv::platform
