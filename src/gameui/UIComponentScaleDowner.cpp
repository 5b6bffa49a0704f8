/*
 * Cuts an element's height to its parent's once, at start, and leaves shorter elements as they
 * are.
 */
#include "gameui/UIComponentScaleDowner.h"

#include "gameui/UILayout.h"

namespace orv {

void UIComponentScaleDowner::Start() {
    if (!element || !element->Parent()) return;
    const float limit = element->Parent()->Size().y;
    // The pending height also takes in a sizeDelta changed since the last layout.
    if (UILayout::PendingSize(*element).y > limit) UILayout::SetUIComponentHeight(*element, limit);
}

}  // namespace orv
