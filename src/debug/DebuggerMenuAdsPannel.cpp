/*
 * Lays out buttons that pass straight to the running ad manager, and a switch bound to its static
 * flag. The three actions look the manager up at each click, so the panel can be built before the
 * manager starts.
 */
#include "debug/DebuggerMenuAdsPannel.h"

#include "debug/DebugWidgets.h"
#include "gameui/ToggleSwitch.h"
#include "platform/log/Log.h"
#include "store/OrvAdsManager.h"

namespace orv {

DebuggerMenuAdsPannel::DebuggerMenuAdsPannel(platform::ui::Node& panel) {
    DebugWidgets::AddButton(panel, "DebugForceIS", "SHOW INTERSTITIAL", {0, 0}, {320, 56}, [this] { ForceIS(); });
    DebugWidgets::AddButton(panel, "DebugForceRV", "SHOW REWARDED VIDEO", {0, 70}, {320, 56}, [this] { ForceRV(); });
    DebugWidgets::AddButton(panel, "DebugMediationDebugger", "MEDIATION DEBUGGER", {0, 140}, {320, 56},
                            [this] { ShowMediationDebugger(); }, "Button_Grey");
    DebugWidgets::AddText(panel, "DebugAdStopperLabel", "Stop interstitial requests", {0, 214}, {320, 48}, 22)
        .vAlign = platform::ui::Text::VAlign::Middle;
    adStopper = &panel.Add<ToggleSwitch>("DebugAdStopper");
    // Same y and height as the label, whose width of 320 ends 20 units before the switch.
    adStopper->Place({0, 0}, {0, 0}, {340, 214}, {112, 48});
    // The flag is static: the switch starts from its current value and works without a manager
    // instance, and the setting outlasts this panel.
    adStopper->Initialize(OrvAdsManager::debugAdStopper, [](bool on) { OrvAdsManager::debugAdStopper = on; });
    DebugWidgets::AddText(panel, "DebugAdsHelp", "Ads shown here skip the pacing rules (deals, cool-downs, payers).",
                          {0, 290}, {700, 40}, 18);
}

// The result tells only that the request was passed on, not that an ad appeared; the two methods
// below follow the same pattern.
bool DebuggerMenuAdsPannel::ForceIS() {
    if (!OrvAdsManager::instance) {
        platform::Log::Warning("[DebuggerMenuAdsPannel] The ad manager has not started");
        return false;
    }
    OrvAdsManager::instance->ForceShowInterstitialAd();
    return true;
}

bool DebuggerMenuAdsPannel::ShowMediationDebugger() {
    if (!OrvAdsManager::instance) {
        platform::Log::Warning("[DebuggerMenuAdsPannel] The ad manager has not started");
        return false;
    }
    OrvAdsManager::instance->ShowMediationDebugger();
    return true;
}

bool DebuggerMenuAdsPannel::ForceRV() {
    if (!OrvAdsManager::instance) {
        platform::Log::Warning("[DebuggerMenuAdsPannel] The ad manager has not started");
        return false;
    }
    OrvAdsManager::instance->ForceShowRewardedAd();
    return true;
}

}  // namespace orv
