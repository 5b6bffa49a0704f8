/*
 * Shifts a bar's top edge and its labels by an amount taken from the screen's aspect: a factor of
 * 0.5 adds 10. The shift is added to the current layout, so each further Start moves them again.
 */
#include "gameui/BottomBarScaleAdjuster.h"

#include "gameui/UIComponentScaler.h"

namespace orv {

void BottomBarScaleAdjuster::Start() {
    if (!bar) return;
    const float shift = 20 * UIComponentScaler::LerpValueDepedingOnAspect();
    platform::ui::Vec2 min = bar->OffsetMin();
    min.y += shift;
    bar->SetOffsets(min, bar->OffsetMax());
    for (platform::ui::Node* label : {firstLabel, secondLabel}) {
        if (label) label->anchoredPosition.y += shift;
    }
}

}  // namespace orv
