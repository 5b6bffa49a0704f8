#pragma once
#include <vector>

#include "platform/runtime/Runtime.h"

namespace orv {

// The base of the layout rules: a rule applies itself when started (applyOnStart), again
// 0.1 seconds later (applyOnStartDelayed) and every frame (applyOnUpdate). Each rule calls
// CallFollowers at the end of its ApplyConstraint, so rules form chains.
class UILayoutConstraint {
public:
    virtual ~UILayoutConstraint() = default;

    bool applyOnStart = true;
    bool applyOnUpdate = false;
    bool applyOnStartDelayed = false;
    std::vector<UILayoutConstraint*> followers;

    virtual void ApplyConstraint() = 0;
    void CallFollowers();
    virtual void Start(platform::Runtime& runtime);

private:
    platform::Runtime::Registration delayed_;
    platform::Runtime::Registration everyFrame_;
};

}  // namespace orv
