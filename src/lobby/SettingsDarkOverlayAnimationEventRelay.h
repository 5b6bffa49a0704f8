#pragma once
#include <functional>

namespace orv {

// Lets an event of the dimmer's animation run an action set by the scene.
class SettingsDarkOverlayAnimationEventRelay {
public:
    static constexpr const char* kEventName = "AnimationFInishedRelay";

    std::function<void()> action;

    void AnimationFInishedRelay() const {
        if (action) action();
    }
};

}  // namespace orv
