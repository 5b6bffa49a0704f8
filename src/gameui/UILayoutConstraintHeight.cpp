/*
 * Gives one element the height of another, multiplied by that element's own scale, then runs the
 * followers.
 */
#include "gameui/UILayoutConstraintHeight.h"

#include "gameui/UILayout.h"

namespace orv {

void UILayoutConstraintHeight::ApplyConstraint() {
    if (!targetUIElement || !elementToFollow) return;
    UILayout::SetUIComponentHeight(*targetUIElement, elementToFollow->Size().y * elementToFollow->scale.y);
    CallFollowers();
}

}  // namespace orv
