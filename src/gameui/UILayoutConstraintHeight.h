#pragma once
#include "gameui/UILayoutConstraint.h"
#include "platform/ui/Node.h"

namespace orv {

// Gives the target the followed element's height times that element's y scale.
class UILayoutConstraintHeight : public UILayoutConstraint {
public:
    platform::ui::Node* targetUIElement = nullptr;
    platform::ui::Node* elementToFollow = nullptr;

    void ApplyConstraint() override;
};

}  // namespace orv
