/*
 * Runs a popup's open and close as animator clips whose end callback, FinishedAnimation, settles
 * the state. The play methods set isShowing to the target state before the clip starts, so that
 * callback can tell an open from a close by the flag alone. If a clip can't be played, they call
 * FinishedAnimation themselves and the popup never stays stuck in isAnimating. Update ties the
 * dimmer to the panel's alpha.
 */
#include "gameui/BasePopUp.h"

#include <algorithm>

#include "gameui/PopUpManager.h"

namespace orv {

using platform::ui::AnimatedProperty;
using platform::ui::AnimationClip;
using platform::ui::Curve;
using platform::ui::Ease;

BasePopUp::BasePopUp(std::string name)
    : CoinGranter(std::move(name)),
      darkOverlay(&Add<platform::ui::Image>("darkOverlay")),
      content(&Add<platform::ui::Node>("content")),
      animator(content->GetAnimator()) {
    Stretch();
    darkOverlay->Stretch();
    darkOverlay->color = platform::ui::Color{0, 0, 0, overlayAlpha};
    darkOverlay->raycastTarget = true;
    // It takes the taps from the first frame of the open, while it is still clear.
    darkOverlay->hitWhenClear = true;
    darkOverlay->active = false;
    content->active = false;
    // Both clips are registered under the names held at construction; a popup that later changes
    // openAnimName or closeAnimName has to add a clip of the new name too.
    animator.AddClip(OpenClip(openAnimName));
    animator.AddClip(CloseClip(closeAnimName));
    animator.speed = animationSpeed;
}

BasePopUp::~BasePopUp() {
    if (PopUpManager::instance) PopUpManager::instance->ForgetPopUp(*this);
}

AnimationClip BasePopUp::OpenClip(std::string name) {
    AnimationClip clip;
    clip.name = std::move(name);
    // Times are at speed 1: the panel is opaque at 0.16, overshoots to 1.04 at 0.18 and settles at
    // 0.26.
    clip.Animate(AnimatedProperty::Scale, Curve{{0, 0.8f}, {0.18f, 1.04f, Ease::EaseOut}, {0.26f, 1, Ease::EaseInOut}});
    clip.Animate(AnimatedProperty::Alpha, Curve{{0, 0}, {0.16f, 1, Ease::EaseOut}});
    return clip;
}

AnimationClip BasePopUp::CloseClip(std::string name) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.Animate(AnimatedProperty::Scale, Curve{{0, 1}, {0.18f, 0.85f, Ease::EaseIn}});
    clip.Animate(AnimatedProperty::Alpha, Curve{{0, 1}, {0.18f, 0, Ease::EaseIn}});
    return clip;
}

void BasePopUp::Show(bool on) {
    if (on && !isShowing) PlayOpen();
    else if (!on && isShowing) PlayClose();
}

// During an open clip the close request is dropped but the action stays stored; during a close
// clip the new action still runs at the end of that close.
void BasePopUp::Close(std::function<void()> completion) {
    closeAction = std::move(completion);
    if (isShowing) PlayClose();
}

void BasePopUp::ToggleVisibility() { Show(!isShowing); }

void BasePopUp::PlayOpen() {
    if (isShowing || isAnimating) return;
    darkOverlay->active = true;
    content->active = true;
    animator.speed = animationSpeed;
    isShowing = true;
    isAnimating = true;
    if (PopUpManager::instance) PopUpManager::instance->AddPopUpAsActive(*this);
    if (!animator.Play(openAnimName, [this] { FinishedAnimation(); })) {
        content->color.a = 1;
        FinishedAnimation();
        return;
    }
    OnShow();
}

void BasePopUp::PlayClose() {
    if (!isShowing || isAnimating) return;
    animator.speed = animationSpeed;
    isShowing = false;
    isAnimating = true;
    if (!animator.Play(closeAnimName, [this] { FinishedAnimation(); })) FinishedAnimation();
}

void BasePopUp::InstantlyClose() {
    if (!isShowing) return;
    isShowing = false;
    isAnimating = true;
    if (!animator.Play(closeAnimName, [this] { FinishedAnimation(); })) {
        FinishedAnimation();
        return;
    }
    // Jump to the clip's end: it applies its final values and reports its end.
    float speed = std::max(animator.speed, 1e-3f);
    // Dividing by the speed makes the scaled jump 1e6, far past the clip's end, at slow speeds
    // too: speed 0.5 gives 2e6. The floor above keeps the division finite at speed 0.
    float jump = 1e6f / speed;
    animator.Update(jump, jump);
}

void BasePopUp::FinishedAnimation() {
    isAnimating = false;
    // Taken before the action runs, because the action may show this popup again and set
    // isShowing; the finished close must still remove its own registration then.
    const bool closed = !isShowing;
    if (closed) {
        darkOverlay->active = false;
        content->active = false;
    }
    if (closeAction && !isShowing) {
        // One-shot: cleared before it runs, so it may set the next one.
        std::function<void()> action = std::move(closeAction);
        closeAction = nullptr;
        action();
    }
    // Registered from the start of an open until its close has ended, so interstitials
    // wait for the whole time the popup is up.
    if (closed && PopUpManager::instance) PopUpManager::instance->RemovePopUpAsActive(*this);
    // Reached at the end of an open as well as of a close, so an override that cares has to check
    // isShowing.
    OnHide();
}

void BasePopUp::Update(float deltaTime, float unscaledDeltaTime) {
    Node::Update(deltaTime, unscaledDeltaTime);
    // Comes after Node::Update so that it reads the alpha animated in this frame: a panel at 0.5
    // gives a dimmer of 0.72 * 0.5 = 0.36.
    darkOverlay->color.a = overlayAlpha * std::clamp(content->color.a, 0.0f, 1.0f);
}

}  // namespace orv
