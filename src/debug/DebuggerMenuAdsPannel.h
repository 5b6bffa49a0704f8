#pragma once

namespace orv {

namespace platform::ui {
class Node;
}

// The ads panel: an interstitial or a rewarded video at once, past all pacing.
class DebuggerMenuAdsPannel {
public:
    explicit DebuggerMenuAdsPannel(platform::ui::Node& panel);

    // False (logged) when the ad manager has not started.
    bool ForceIS();
    bool ForceRV();
};

}  // namespace orv
