/*
 * Slides a panel between two positions and drives the fade of the dimmer behind it.
 * ToggleVisibility flips the state and starts both: Update advances the slide, while the fade runs
 * in the dimmer's own animator. The end event of the fade-out comes back through overlayRelay and
 * switches the dimmer off. Start must run before the first toggle, since it sets both end
 * positions.
 */
#include "lobby/SettingsSliderAnimator.h"

#include <algorithm>

#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"

namespace orv {

using namespace platform::ui;

namespace {

constexpr float kOverlayFade = 0.3f;
constexpr float kOverlayAlpha = 0.6f;

AnimationClip OverlayClip(const char* name, float from, float to) {
    AnimationClip clip;
    clip.name = name;
    clip.Animate(AnimatedProperty::Alpha, Curve{{0, from}, {kOverlayFade, to, Ease::EaseOut}});
    return clip;
}

}  // namespace

SettingsSliderAnimator::SettingsSliderAnimator(std::string name, Image& dimmer, float travel)
    : Image(std::move(name)), width(travel), overlayAnimator(&dimmer.GetAnimator()), dimmer_(dimmer) {
    overlayAnimator->AddClip(OverlayClip(kOverlayIn, 0, kOverlayAlpha));
    // The event sits at the time of the last key, 0.3 s, so the dimmer stays on until its alpha
    // has reached 0.
    overlayAnimator->AddClip(OverlayClip(kOverlayOut, kOverlayAlpha, 0).AddEvent(kOverlayFade, SettingsDarkOverlayAnimationEventRelay::kEventName));
    overlayAnimator->onEvent = [this](const std::string& event) {
        if (event == SettingsDarkOverlayAnimationEventRelay::kEventName) overlayRelay.AnimationFInishedRelay();
    };
    overlayRelay.action = [this] { DarkOverlayAnimationFInished(); };
    dimmer_.active = false;
}

// A negative width moves left: from x = 0 with -440 the visible x is -440. A call while the panel
// is shown would take that place as the hidden one.
void SettingsSliderAnimator::Start() {
    hiddenPosition = anchoredPosition;
    visiblePosition = hiddenPosition + Vec2{width, 0};
}

void SettingsSliderAnimator::ToggleVisibility() {
    isAnimating = true;
    const bool wasVisible = isVisible;
    isVisible = !isVisible;
    elapsedTime = 0;
    if (wasVisible) {
        overlayAnimator->Play(kOverlayOut);
    } else {
        dimmer_.active = true;
        overlayAnimator->Play(kOverlayIn);
    }
}

void SettingsSliderAnimator::DarkOverlayAnimationFInished() { dimmer_.active = false; }

void SettingsSliderAnimator::Update(float deltaTime, float unscaledDeltaTime) {
    Image::Update(deltaTime, unscaledDeltaTime);
    if (!isAnimating) return;
    elapsedTime += unscaledDeltaTime;
    // A duration of 0 goes straight to the end instead of dividing by it.
    const float t = animationDuration > 0 ? std::clamp(elapsedTime / animationDuration, 0.0f, 1.0f) : 1.0f;
    const float c = std::clamp(animationCurve.Evaluate(t), 0.0f, 1.0f);
    // isVisible was flipped when the slide began, so it names the goal: between 0 and -440, c =
    // 0.75 gives -330 on opening and -110 on closing.
    const Vec2 from = isVisible ? hiddenPosition : visiblePosition;
    const Vec2 to = isVisible ? visiblePosition : hiddenPosition;
    anchoredPosition = from + (to - from) * c;
    if (t >= 1) isAnimating = false;
}

}  // namespace orv
