#pragma once
#include "gameui/UILayoutConstraint.h"
#include "platform/ui/Node.h"

namespace orv {

// Lays its element's active children out as a centred row of equal widths: the element's
// width, less leftRightPadding on both sides and horizontalSpacing between children, is
// shared equally, and each child (an AspectRatioFitter) takes the largest rectangle of its
// ratio within its share and the row's height. With applyLeftRightPaddingOnTabletOnly the
// padding is dropped on screens whose aspect factor is 0. A child that is not an
// AspectRatioFitter is logged and keeps its size.
class HorizontalAligner : public UILayoutConstraint {
public:
    platform::ui::Node* element = nullptr;
    float horizontalSpacing = 0;
    float leftRightPadding = 0;
    bool applyLeftRightPaddingOnTabletOnly = false;

    void ApplyConstraint() override;
};

}  // namespace orv
