#pragma once
#include "gameui/UILayoutConstraint.h"
#include "platform/ui/Node.h"

namespace orv {

// Gives its element the source's drawn width (its width times its accumulated x scale)
// plus AdditionalAmount, growing equally to both sides.
class UIMatchWidth : public UILayoutConstraint {
public:
    platform::ui::Node* element = nullptr;
    platform::ui::Node* source = nullptr;
    float AdditionalAmount = 0;

    void ApplyConstraint() override;
};

}  // namespace orv
