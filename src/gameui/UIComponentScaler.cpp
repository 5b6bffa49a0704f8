/*
 * Sets an element's scale from the screen's aspect factor, then runs the rules that follow it.
 */
#include "gameui/UIComponentScaler.h"

#include "platform/ui/Screen.h"

namespace orv {

float UIComponentScaler::LerpValueDepedingOnAspect() { return platform::ui::Screen::AspectFactor(); }

void UIComponentScaler::ApplyConstraint() {
    if (!element) return;
    // A factor of 0.4 between 1 and 1.5 gives 1 + 0.4 * 0.5 = 1.2.
    const float value = defaultValue + LerpValueDepedingOnAspect() * (tabletValue - defaultValue);
    element->scale = {xAxis ? value : originalScale.x, yAxis ? value : originalScale.y};
    CallFollowers();
}

}  // namespace orv
