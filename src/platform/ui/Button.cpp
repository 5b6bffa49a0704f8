/*
 * Turns presses, releases and clicks into handler calls and picks the look for the current state.
 * The caller decides what counts as a click: Click does not look at pressed_, so it also works
 * without a press before it.
 */
#include "platform/ui/Button.h"

namespace orv::platform::ui {

Button::Button(std::string name, std::string pictureName) : Image(std::move(name), std::move(pictureName)) {
    raycastTarget = true;
}

Button::State Button::CurrentState() const {
    // Disabled wins over pressed, so a button disabled while held looks disabled at once.
    if (!interactable) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

const ButtonLook& Button::Look() const {
    switch (CurrentState()) {
        case State::Pressed: return pressedLook;
        case State::Disabled: return disabledLook;
        case State::Normal: break;
    }
    return normalLook;
}

const std::string& Button::CurrentPicture() const {
    const ButtonLook& look = Look();
    return look.picture.empty() ? picture : look.picture;
}

Color Button::CurrentTint() const { return Look().tint; }

void Button::Run(const std::vector<Handler>& handlers) {
    // A copy: a handler may add or remove handlers, or destroy the button.
    std::vector<Handler> copy = handlers;
    for (const Handler& h : copy) {
        if (h) h();
    }
}

void Button::PointerDown() {
    if (!interactable || !ActiveInHierarchy()) return;
    // Set before the handlers run, so they see the pressed state.
    pressed_ = true;
    Run(pressHandlers_);
}

void Button::Release() {
    // Does not test interactable: a button disabled during a press still reports its release, and
    // a second call does nothing.
    if (!pressed_) return;
    pressed_ = false;
    Run(releaseHandlers_);
}

void Button::Click() {
    if (!interactable || !ActiveInHierarchy()) return;
    Run(clickHandlers_);
}

}  // namespace orv::platform::ui
