#pragma once
#include "platform/ui/Node.h"

namespace orv {

// Anchors its panel to the safe area saved when the game manager started: horizontally
// symmetric with the larger of the left and right insets, vertically with only
// verticalSafeAreaMultiplier of the top and bottom insets. Before the game manager has
// saved one, the screen's current safe area is used. The panel's parent covers the screen
// (a canvas or a full-screen child of one).
class SafeAreaResizer {
public:
    platform::ui::Node* panel = nullptr;
    float verticalSafeAreaMultiplier = 0.5f;

    void Start();
};

}  // namespace orv
