/*
 * Builds an on/off switch from a button with a label and a handle as its children, and slides
 * those two between their end positions. A tap flips the state, runs the callback and swaps text
 * and background at once; Update then moves the children over the following frames. Slide turns a
 * fraction, 0 for off and 1 for on, into both positions.
 */
#include "gameui/ToggleSwitch.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace orv {

using namespace platform::ui;

ToggleSwitch::ToggleSwitch(std::string name)
    : Button(std::move(name)), backgroundImage(this), stateLabel(&Add<Text>("SwitchLabel", "Off", 18)),
      handle(&Add<Image>("SwitchHandle", "Settings_SwitchHandle")) {
    type = Image::Type::Sliced;
    borderScale = 0.5f;
    sizeDelta = {112, 48};
    stateLabel->bold = true;
    stateLabel->hAlign = Text::HAlign::Center;
    stateLabel->vAlign = Text::VAlign::Middle;
    stateLabel->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {56, 40});
    handle->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    AddClickHandler([this] { OnToggleClicked(); });
    UpdateVisuals();
    Slide(0);
}

// Does not run the callback, and drops a slide under way.
void ToggleSwitch::Initialize(bool initialState, std::function<void(bool)> toggleAction) {
    isOn = initialState;
    onToggleAction = std::move(toggleAction);
    isAnimating = false;
    elapsedTime = 0;
    UpdateVisuals();
    Slide(isOn ? 1 : 0);
}

void ToggleSwitch::OnToggleClicked() {
    isOn = !isOn;
    // Runs before UpdateVisuals, so during the callback isOn is already new while text and
    // background still show the old side.
    if (onToggleAction) onToggleAction(isOn);
    // A slide under way restarts towards the new side.
    elapsedTime = 0;
    isAnimating = true;
    UpdateVisuals();
}

void ToggleSwitch::UpdateVisuals() {
    stateLabel->SetText(isOn ? "On" : "Off");
    backgroundImage->picture = isOn ? onStateBackground : offStateBackground;
}

void ToggleSwitch::Slide(float c) {
    handle->anchoredPosition.x = offHandlePosition + (onHandlePosition - offHandlePosition) * c;
    stateLabel->anchoredPosition.x = offStateTextPosition + (onStateTextPosition - offStateTextPosition) * c;
}

void ToggleSwitch::Update(float deltaTime, float unscaledDeltaTime) {
    Button::Update(deltaTime, unscaledDeltaTime);
    if (!isAnimating) return;
    elapsedTime += unscaledDeltaTime;
    // A duration of 0 or less gives t = 1, which finishes the slide in one step and avoids a
    // division by zero.
    float t = animationDuration > 0 ? std::clamp(elapsedTime / animationDuration, 0.0f, 1.0f) : 1.0f;
    // Switching off walks the same curve backwards: after 0.075 of 0.3 seconds t is 1 - 0.25 =
    // 0.75.
    if (!isOn) t = 1 - t;
    Slide(std::clamp(animationCurve.Evaluate(t), 0.0f, 1.0f));
    if (elapsedTime >= animationDuration) {
        elapsedTime = 0;
        isAnimating = false;
    }
}

}  // namespace orv
