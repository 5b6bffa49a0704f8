#pragma once
#include "gameui/UILayoutConstraint.h"
#include "platform/ui/Node.h"

namespace orv {

// Places the middle view directly under the top view (plus spacingTop) and sizes it to
// end spacingBot above the bottom view. The three views share one parent; heights are
// taken with the views' scale.
class UILayoutConstraintMiddle : public UILayoutConstraint {
public:
    platform::ui::Node* topView = nullptr;
    platform::ui::Node* bottomView = nullptr;
    platform::ui::Node* middleView = nullptr;
    float spacingTop = 10;
    float spacingBot = 10;

    void ApplyConstraint() override;
};

}  // namespace orv
