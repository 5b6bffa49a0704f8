/*
 * Derives a uniform scale from the distance between the target's pivot and elementA's left edge,
 * then notifies the followers.
 */
#include "gameui/UIScaleToMatchLeadingEdge.h"

#include <algorithm>

#include "gameui/UILayout.h"
#include "platform/ui/Canvas.h"

namespace orv {

void UIScaleToMatchLeadingEdge::ApplyConstraint() {
    if (!targetUIElement || !elementA || !canvas) return;
    // This scale stays when leftPart is 0, since scaling about a pivot on the left edge cannot
    // move that edge.
    targetUIElement->scale = {1, 1};
    const float pivotX = UILayout::GetUIElementPositionInCanvas(*targetUIElement, *canvas).x;
    const float leftA = canvas->WorldToLocal(elementA->LocalToWorld({0, 0})).x;
    const platform::ui::Node* parent = targetUIElement->Parent();
    const float parentScale = parent ? UILayout::GetParentScale(*parent).x : 1;
    // Width left of the pivot at scale 1, in canvas units.
    const float leftPart = targetUIElement->Size().x * targetUIElement->pivot.x * parentScale;
    if (leftPart > 0) {
        // With the pivot at 300, leftA at 100 and leftPart 100, s is 2.
        const float s = std::max(0.0f, (pivotX - leftA) / leftPart);
        targetUIElement->scale = {s, s};
    }
    CallFollowers();
}

}  // namespace orv
