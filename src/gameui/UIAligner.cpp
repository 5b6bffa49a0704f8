/*
 * Lines up one node's left edge with another node's pivot, going through world space so that the
 * two may have different parents.
 */
#include "gameui/UIAligner.h"

#include "gameui/UILayout.h"

namespace orv {

void UIAligner::Align() {
    if (!target || !elementA || !target->Parent()) return;
    target->scale = {1, 1};
    const platform::ui::Vec2 a = elementA->LocalToWorld(elementA->Size() * elementA->pivot);
    const float x = target->Parent()->WorldToLocal(a).x;
    // A width of 120 with pivot 0.5 puts the pivot 60 to the right of x.
    target->anchoredPosition.x = x + target->Size().x * target->pivot.x - UILayout::AnchorReference(*target).x;
}

}  // namespace orv
