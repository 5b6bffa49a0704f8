#pragma once
#include "gameui/UILayoutConstraint.h"
#include "platform/ui/Node.h"

namespace orv {

// Puts the target directly below the followed element, `spacing` apart (in the target's
// parent's units). Both elements may have any pivot and scale; the followed one may sit
// anywhere in the tree. Applied at start whatever applyOnStart says, and with
// continuesUpdate every frame while the target is active.
class UILayoutConstraintVertical : public UILayoutConstraint {
public:
    platform::ui::Node* targetUIElement = nullptr;
    platform::ui::Node* elementToFollow = nullptr;
    float spacing = 0;
    bool continuesUpdate = false;

    void ApplyConstraint() override;
    void Start(platform::Runtime& runtime) override;

private:
    platform::Runtime::Registration update_;
};

}  // namespace orv
