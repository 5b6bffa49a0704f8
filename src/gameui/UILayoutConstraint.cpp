/*
 * Runs a layout rule at the moments its flags ask for and hands control on to its followers.
 */
#include "gameui/UILayoutConstraint.h"

namespace orv {

void UILayoutConstraint::CallFollowers() {
    // Null entries are skipped. The chain must not lead back to this rule, or the calls would
    // never end.
    for (UILayoutConstraint* follower : followers) {
        if (follower) follower->ApplyConstraint();
    }
}

void UILayoutConstraint::Start(platform::Runtime& runtime) {
    if (applyOnStart) ApplyConstraint();
    if (applyOnStartDelayed) delayed_ = runtime.After(0.1, [this] { ApplyConstraint(); });
    if (applyOnUpdate) everyFrame_ = runtime.OnUpdate([this] { ApplyConstraint(); });
}

}  // namespace orv
