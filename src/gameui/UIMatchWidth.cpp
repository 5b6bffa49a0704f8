#include "gameui/UIMatchWidth.h"

#include "gameui/UILayout.h"

namespace orv {

void UIMatchWidth::ApplyConstraint() {
    if (!element || !source) return;
    const float width = source->Size().x * UILayout::GetParentScale(*source).x + AdditionalAmount;
    // Keeps the centre where it is whatever the pivot.
    element->anchoredPosition.x += (width - element->Size().x) * (element->pivot.x - 0.5f);
    UILayout::SetUIComponentWidth(*element, width);
    CallFollowers();
}

}  // namespace orv
