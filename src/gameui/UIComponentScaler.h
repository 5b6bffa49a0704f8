#pragma once
#include "gameui/UILayoutConstraint.h"
#include "platform/ui/Node.h"

namespace orv {

// Blends its element's scale between a phone value and a tablet value by the screen's
// aspect factor, on the chosen axes; the other axes keep originalScale.
class UIComponentScaler : public UILayoutConstraint {
public:
    platform::ui::Node* element = nullptr;
    float defaultValue = 1;
    float tabletValue = 1.5f;
    bool xAxis = true;
    bool yAxis = true;
    platform::ui::Vec2 originalScale{1, 1};

    void ApplyConstraint() override;

    // 1 on a 4:3 (or narrower) screen, 0 on 16:9 or wider, linear in between.
    static float LerpValueDepedingOnAspect();
};

}  // namespace orv
