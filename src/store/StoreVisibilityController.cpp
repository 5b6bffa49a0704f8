/*
 * Opens the store panel with one of two clips and hides it without one. Both ways in go through
 * Open, which refuses a second start until OnOpenAnimationEnd clears isAnimating.
 * HideStoreInstantly may cut in at any time and puts the panel back to rest for the next opening.
 * The static isStoreVisible is set and cleared along with isVisible.
 */
#include "store/StoreVisibilityController.h"

#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Node.h"

namespace orv {

using namespace platform::ui;

StoreVisibilityController::StoreVisibilityController(Node& panel) : storePanel(panel), animator(panel.GetAnimator()) {
    AddSlideIn(720);
    AnimationClip fromGamePlay;
    fromGamePlay.name = kOpenFromGamePlay;
    fromGamePlay.Animate(AnimatedProperty::Alpha, Curve{{0, 0}, {0.25f, 1, Ease::EaseOut}});
    fromGamePlay.Animate(AnimatedProperty::Scale, Curve{{0, 1.06f}, {0.25f, 1, Ease::EaseOut}});
    animator.AddClip(std::move(fromGamePlay));
    storePanel.anchoredPosition = {0, 0};
    storePanel.active = false;
}

StoreVisibilityController::~StoreVisibilityController() {
    // The flag is static, so a controller that is not showing its store leaves it alone: another
    // one may have set it.
    if (isVisible) isStoreVisible = false;
}

void StoreVisibilityController::AnimateToStore() { Open(kOpen); }

void StoreVisibilityController::AnimateToStoreFromGamePlay() { Open(kOpenFromGamePlay); }

void StoreVisibilityController::AddSlideIn(float from) {
    AnimationClip open;
    open.name = kOpen;
    open.Animate(AnimatedProperty::PositionY, Curve{{0, from}, {0.3f, 0, Ease::EaseOut}});
    animator.AddClip(std::move(open));
}

void StoreVisibilityController::Open(const char* clip) {
    storePanel.active = true;
    // A call during an opening starts no other clip and does not run onOpen again.
    if (isAnimating) return;
    // An upright screen is taller than the slide's distance: the store comes from its bottom edge.
    if (const Node* parent = storePanel.Parent(); parent && parent->Size().y > parent->Size().x)
        AddSlideIn(parent->Size().y);
    isAnimating = true;
    if (onOpen) onOpen();
    animator.Play(clip, [this] { OnOpenAnimationEnd(); });
    isVisible = true;
    isStoreVisible = true;
}

void StoreVisibilityController::HideStoreInstantly() {
    animator.Stop();
    storePanel.active = false;
    // Hiding can stop a clip midway, so position, scale and alpha, the values the clips move, all
    // return to their end values.
    storePanel.anchoredPosition = {0, 0};
    storePanel.scale = {1, 1};
    storePanel.color.a = 1;
    isVisible = false;
    isStoreVisible = false;
    isAnimating = false;
}

void StoreVisibilityController::ToggleVisibility() {
    if (isAnimating) return;
    if (isVisible) {
        HideStoreInstantly();
        return;
    }
    Open(kOpen);
}

void StoreVisibilityController::OnOpenAnimationEnd() {
    animator.Stop();
    isAnimating = false;
}

}  // namespace orv
