/*
 * Stretches a node across its parent's width and insets its left and right sides, keeping the
 * vertical offsets it had.
 */
#include "gameui/UISafeAreaPaddingAdjuster.h"

namespace orv {

void UISafeAreaPaddingAdjuster::Apply() {
    if (!element) return;
    element->anchorMin.x = 0;
    element->anchorMax.x = 1;
    platform::ui::Vec2 min = element->OffsetMin(), max = element->OffsetMax();
    min.x = additionalPadding + leftPadding;
    max.x = -(rightPadding + additionalPadding);
    element->SetOffsets(min, max);
}

}  // namespace orv
