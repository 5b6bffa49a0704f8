#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/sdk/AdNetwork.h"

namespace orv::platform {

// The desktop's ad-mediation SDK. Loads fill with `fillRate` after `latencySeconds`; a shown
// ad is a full-screen card of our own with a countdown of `adSeconds`. An interstitial can be
// closed once the countdown has run out; a rewarded ad can be closed at any time and pays
// only when watched to its end. Callbacks arrive on later frames of the current runtime.
// Main thread only.
class SandboxAdNetwork : public AdNetwork {
public:
    struct Settings {
        double fillRate = 1.0;
        double latencySeconds = 0.5;
        double adSeconds = 5.0;
        double revenuePerImpression = 0.01;
        std::string countryCode = "US";

        // Testers' settings from the environment: ORVANTA_AD_FILL_RATE (0 to 1),
        // ORVANTA_AD_LATENCY (seconds), ORVANTA_AD_REVENUE (US dollars per impression).
        // `lookup` returns a variable's value or null; a bad value keeps the default, with a
        // warning.
        static Settings FromEnvironment(const std::function<const char*(const char*)>& lookup);
        static Settings FromEnvironment();
    };
    // Told when an ad screen opens (`true`) and closes (`false`). Without one, an ad closes
    // itself when its countdown has run out (watched to its end).
    using ScreenPresenter = std::function<void(bool shown)>;

    explicit SandboxAdNetwork(Settings settings);

    void Initialize(AdListener* listener, std::function<void()> initialized) override;
    void SetHasUserConsent(bool consent) override { consent_ = consent; }
    void SetVerboseLogging(bool verbose) override { verbose_ = verbose; }
    void LoadAd(AdKind kind, const std::string& adUnitId) override;
    bool IsReady(AdKind kind, const std::string& adUnitId) const override;
    void ShowAd(AdKind kind, const std::string& adUnitId) override;
    std::string CountryCode() const override { return settings_.countryCode; }
    // Asks the debugger screen to open; without one the state goes to the log.
    void ShowMediationDebugger() override;

    void SetScreenPresenter(ScreenPresenter presenter) { presenter_ = std::move(presenter); }
    void SetDebuggerPresenter(std::function<void()> presenter) { debuggerPresenter_ = std::move(presenter); }
    // The SDK's state as the debugging screen shows it, one fact a line: initialisation,
    // consent, logging, country, the fill settings, and each ad unit asked for with its load.
    std::vector<std::string> DebuggerLines() const;
    const Settings& GetSettings() const { return settings_; }

    // The ad on screen, if any.
    bool IsShowing() const { return showing_.has_value(); }
    std::optional<AdKind> ShowingKind() const;
    std::string ShowingAdUnit() const;
    double SecondsLeft() const;
    bool CanClose() const;
    // The close button: ends the ad when CanClose(); false otherwise.
    bool Close();
    // A tap on the ad: reported once per ad.
    void Click();

private:
    struct Showing {
        AdKind kind;
        AdInfo info;
        double secondsLeft;
        bool clicked = false;
    };
    AdInfo InfoFor(AdKind kind, const std::string& adUnitId) const;
    void Later(double seconds, std::function<void()> work);

    Settings settings_;
    AdListener* listener_ = nullptr;
    bool initialized_ = false;
    bool consent_ = false;
    bool verbose_ = false;
    std::map<std::pair<AdKind, std::string>, bool> loaded_;
    std::optional<Showing> showing_;
    ScreenPresenter presenter_;
    std::function<void()> debuggerPresenter_;
    Runtime::Registration countdown_;
    Runtime::Registration autoClose_;
    std::vector<Runtime::Registration> pending_;
};

}  // namespace orv::platform
