/*
 * Plays the part of an ad SDK inside the process: LoadAd draws a random fill and marks the unit in
 * loaded_, ShowAd spends that mark and fills showing_, a per-frame update counts the ad down, and
 * Close ends it. Listener calls go through Later, so a caller is not called back from within its
 * own request. showing_ holds one ad at a time and is what the screen's getters read. Initialize
 * must supply the listener before a callback falls due, and scheduling needs a current Runtime.
 */
#include "platform/sdk/SandboxAdNetwork.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace orv::platform {

namespace {

// Sets `value` from the variable `name` when it holds a finite number in [low, high].
void Read(const std::function<const char*(const char*)>& lookup, const char* name, double low, double high,
          const char* expected, double& value) {
    const char* text = lookup(name);
    if (!text) return;
    const std::string_view view(text);
    double parsed = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), parsed);
    // from_chars stops at the first character it cannot use, so the end check turns down "2s"; an
    // empty text gives an error. It does parse "nan" and "inf", and NaN would pass both range
    // comparisons, which are false for it, hence isfinite.
    if (error != std::errc() || end != view.data() + view.size() || !std::isfinite(parsed) || parsed < low ||
        parsed > high) {
        Log::Warning(std::string(name) + ": \"" + text + "\" is not " + expected + "; the default stays");
        return;
    }
    value = parsed;
}

}  // namespace

SandboxAdNetwork::Settings SandboxAdNetwork::Settings::FromEnvironment(
    const std::function<const char*(const char*)>& lookup) {
    Settings settings;
    // With infinity already refused by Read, this leaves zero as the only effective bound.
    constexpr double kNoLimit = std::numeric_limits<double>::max();
    Read(lookup, "ORVANTA_AD_FILL_RATE", 0, 1, "a number from 0 to 1", settings.fillRate);
    Read(lookup, "ORVANTA_AD_LATENCY", 0, kNoLimit, "a number of seconds", settings.latencySeconds);
    Read(lookup, "ORVANTA_AD_REVENUE", 0, kNoLimit, "an amount of US dollars", settings.revenuePerImpression);
    return settings;
}

SandboxAdNetwork::Settings SandboxAdNetwork::Settings::FromEnvironment() {
    return FromEnvironment([](const char* name) { return static_cast<const char*>(std::getenv(name)); });
}

SandboxAdNetwork::SandboxAdNetwork(Settings settings) : settings_(std::move(settings)) {}

void SandboxAdNetwork::Later(double seconds, std::function<void()> work) {
    Runtime* runtime = Runtime::Current();
    if (!runtime) throw std::logic_error("SandboxAdNetwork: no runtime");
    // Finished registrations are dropped on each call, so the list does not grow with every load
    // and callback.
    std::erase_if(pending_, [](const Runtime::Registration& r) { return !r.Active(); });
    pending_.push_back(runtime->After(seconds, std::move(work), TimeMode::Realtime));
}

void SandboxAdNetwork::Initialize(AdListener* listener, std::function<void()> initialized) {
    listener_ = listener;
    // The listener is set at once but the flag turns on later. LoadAd does not test the flag; only
    // DebuggerLines reads it.
    Later(0, [this, initialized = std::move(initialized)] {
        initialized_ = true;
        if (initialized) initialized();
    });
}

AdInfo SandboxAdNetwork::InfoFor(AdKind kind, const std::string& adUnitId) const {
    return AdInfo{adUnitId, kind == AdKind::Interstitial ? "INTER" : "REWARDED", "Sandbox", "sandbox",
                  settings_.revenuePerImpression};
}

void SandboxAdNetwork::ShowMediationDebugger() {
    if (debuggerPresenter_) {
        debuggerPresenter_();
        return;
    }
    for (const std::string& line : DebuggerLines()) Log::Line("[SandboxAdNetwork] " + line);
}

std::vector<std::string> SandboxAdNetwork::DebuggerLines() const {
    const auto fixed = [](double value, int decimals) {
        std::ostringstream out;
        // Rounds for display only: a revenue of 0.037 prints as 0.04, while InfoFor still reports
        // 0.037.
        out << std::fixed << std::setprecision(decimals) << value;
        return out.str();
    };
    std::vector<std::string> lines{
        std::string("SDK: ") + (initialized_ ? "initialised" : "not initialised"),
        std::string("User consent: ") + (consent_ ? "given" : "not given"),
        std::string("Verbose logging: ") + (verbose_ ? "on" : "off"),
        "Country: " + settings_.countryCode,
        "Fill rate " + fixed(settings_.fillRate * 100, 0) + " %, load latency " + fixed(settings_.latencySeconds, 1) +
            " s, ad length " + fixed(settings_.adSeconds, 1) + " s, $" + fixed(settings_.revenuePerImpression, 2) +
            " per impression",
    };
    if (loaded_.empty()) lines.emplace_back("No ad unit loaded yet");
    for (const auto& [key, ready] : loaded_) {
        const std::string kind = key.first == AdKind::Interstitial ? "Interstitial " : "Rewarded ";
        // Tested before the load flag, because a unit on screen has spent its flag, or has it set
        // again by a load for the next ad.
        const bool onScreen = showing_ && showing_->kind == key.first && showing_->info.adUnitIdentifier == key.second;
        lines.push_back(kind + key.second + ": " + (onScreen ? "showing" : ready ? "loaded" : "not loaded"));
    }
    return lines;
}

void SandboxAdNetwork::LoadAd(AdKind kind, const std::string& adUnitId) {
    Later(settings_.latencySeconds, [this, kind, adUnitId] {
        // The rate works in steps of a thousandth: 0.25 gives a threshold of 250, and 0 gives 0,
        // which no draw from 0 upwards is below. The draw happens when the latency is over, not
        // when the load is requested.
        const bool filled = Random::Shared().Range(0, 1000) < static_cast<int32_t>(settings_.fillRate * 1000);
        if (verbose_) Log::Line("[SandboxAdNetwork] load " + adUnitId + (filled ? " filled" : " no fill"));
        if (!filled) {
            listener_->OnAdLoadFailed(kind, adUnitId, "No fill");
            return;
        }
        // Only a fill writes here, so a failed load leaves an earlier loaded ad of the same unit
        // ready.
        loaded_[{kind, adUnitId}] = true;
        listener_->OnAdLoaded(kind, InfoFor(kind, adUnitId));
    });
}

bool SandboxAdNetwork::IsReady(AdKind kind, const std::string& adUnitId) const {
    const auto it = loaded_.find({kind, adUnitId});
    return it != loaded_.end() && it->second;
}

void SandboxAdNetwork::ShowAd(AdKind kind, const std::string& adUnitId) {
    const AdInfo info = InfoFor(kind, adUnitId);
    if (!IsReady(kind, adUnitId) || showing_) {
        Later(0, [this, kind, info] { listener_->OnAdDisplayFailed(kind, info, showing_ ? "An ad is showing" : "Ad not ready"); });
        return;
    }
    // The ad is used up as soon as it shows; the unit needs another LoadAd before its next show.
    // showing_ must be filled before the presenter runs, since the screen reads the kind and unit
    // from it.
    loaded_[{kind, adUnitId}] = false;
    showing_ = Showing{kind, info, settings_.adSeconds};
    if (presenter_) presenter_(true);
    Later(0, [this, kind, info] {
        listener_->OnAdDisplayed(kind, info);
        listener_->OnAdRevenuePaid(kind, info);
    });
    Runtime* runtime = Runtime::Current();
    countdown_ = runtime->OnUpdate([this, runtime] {
        // Stops at exactly 0, the value that CanClose and the reward test compare against.
        // Unscaled time keeps the countdown independent of the game's time scale.
        if (showing_) showing_->secondsLeft = std::max(0.0, showing_->secondsLeft - runtime->UnscaledDeltaTime());
    });
    if (!presenter_) {
        Log::Line("[SandboxAdNetwork] no ad screen: the ad closes itself after its countdown");
        // The extra 0.05 s lets the countdown reach 0 first; Close would refuse an interstitial
        // with time left.
        autoClose_ = runtime->After(settings_.adSeconds + 0.05, [this] { Close(); }, TimeMode::Realtime);
    }
}

std::optional<AdKind> SandboxAdNetwork::ShowingKind() const {
    if (!showing_) return std::nullopt;
    return showing_->kind;
}

std::string SandboxAdNetwork::ShowingAdUnit() const { return showing_ ? showing_->info.adUnitIdentifier : std::string(); }

void SandboxAdNetwork::Click() {
    if (!showing_ || showing_->clicked) return;
    showing_->clicked = true;
    Later(0, [this, kind = showing_->kind, info = showing_->info] { listener_->OnAdClicked(kind, info); });
}

double SandboxAdNetwork::SecondsLeft() const { return showing_ ? showing_->secondsLeft : 0; }

bool SandboxAdNetwork::CanClose() const {
    return showing_ && (showing_->kind == AdKind::Rewarded || showing_->secondsLeft <= 0);
}

bool SandboxAdNetwork::Close() {
    if (!CanClose()) return false;
    // The copy keeps the remaining time for the reward decision, as showing_ is emptied before the
    // callback runs. Emptying it first also makes a second Close return false.
    const Showing ended = *showing_;
    showing_.reset();
    countdown_.Reset();
    if (presenter_) presenter_(false);
    Later(0, [this, ended] {
        // A rewarded ad closed with 2 s left reports only Hidden; at 0 the reward comes first,
        // then Hidden.
        if (ended.kind == AdKind::Rewarded && ended.secondsLeft <= 0) listener_->OnAdReceivedReward(ended.info);
        listener_->OnAdHidden(ended.kind, ended.info);
    });
    return true;
}

}  // namespace orv::platform
