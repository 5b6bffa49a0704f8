#pragma once
#include "gameui/UILayoutConstraint.h"
#include "platform/ui/Node.h"

namespace orv {

namespace platform::ui {
class Canvas;
}

// Scales the target uniformly about its pivot so that its left edge lines up with
// elementA's left edge (measured in the canvas's space); never below 0.
class UIScaleToMatchLeadingEdge : public UILayoutConstraint {
public:
    platform::ui::Node* targetUIElement = nullptr;
    platform::ui::Node* elementA = nullptr;
    platform::ui::Canvas* canvas = nullptr;

    void ApplyConstraint() override;
};

}  // namespace orv
