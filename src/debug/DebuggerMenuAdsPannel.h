#pragma once

namespace orv {

namespace platform::ui {
class Node;
}

class ToggleSwitch;

// The ads panel: an interstitial or a rewarded video at once, past all pacing; the
// mediation SDK's debugging screen; the switch of the ad manager's `debugAdStopper`.
class DebuggerMenuAdsPannel {
public:
    explicit DebuggerMenuAdsPannel(platform::ui::Node& panel);

    // False (logged) when the ad manager has not started.
    bool ForceIS();
    bool ForceRV();
    bool ShowMediationDebugger();

    ToggleSwitch* adStopper;
};

}  // namespace orv
