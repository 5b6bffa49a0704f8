/*
 * Keeps one element a fixed distance below another. The followed bottom edge goes through world
 * space into the target's parent's space, and the target's anchored position is solved from there.
 */
#include "gameui/UILayoutConstraintVertical.h"

#include "gameui/UILayout.h"

namespace orv {

using platform::ui::Node;
using platform::ui::Vec2;

void UILayoutConstraintVertical::ApplyConstraint() {
    if (!targetUIElement || !elementToFollow || !targetUIElement->Parent()) return;
    const Node& parent = *targetUIElement->Parent();
    // The followed element's bottom edge (scaled and placed as drawn) in the target's parent's space.
    const float followedBottom = parent.WorldToLocal(elementToFollow->LocalToWorld({0, elementToFollow->Size().y})).y;
    const float top = followedBottom + spacing;
    // Scaling works around the pivot, so the pivot's distance from the top edge shrinks too: 40 *
    // 0.5 * 0.5 = 10.
    const float aboveThePivot = targetUIElement->Size().y * targetUIElement->pivot.y * targetUIElement->scale.y;
    targetUIElement->anchoredPosition.y = top + aboveThePivot - UILayout::AnchorReference(*targetUIElement).y;
    CallFollowers();
}

void UILayoutConstraintVertical::Start(platform::Runtime& runtime) {
    // Covers the case the base class skips, so the rule runs once here whichever way applyOnStart
    // is set.
    if (!applyOnStart) ApplyConstraint();
    UILayoutConstraint::Start(runtime);
    if (continuesUpdate) {
        update_ = runtime.OnUpdate([this] {
            if (targetUIElement && targetUIElement->ActiveInHierarchy()) ApplyConstraint();
        });
    }
}

}  // namespace orv
