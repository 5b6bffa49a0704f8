/*
 * Shows the amount of a coin grant as a label that pops in, holds and fades out. The constructor
 * hides the label and registers the clip once; each grant then places, fills and replays it.
 */
#include "lobby/GrantedCoinsLabelAnimator.h"

#include "gameui/CoinGranter.h"
#include "platform/ui/Animator.h"

namespace orv {

using namespace platform::ui;

GrantedCoinsLabelAnimator::GrantedCoinsLabelAnimator(Text& text, std::function<std::string(uint64_t)> formatAmount)
    : label(text), formatAmount_(std::move(formatAmount)) {
    label.active = false;
    AnimationClip clip;
    clip.name = kClip;
    // Fully opaque from 0.15 to 1.1 and gone at 1.5; the scale overshoots to 1.15 before it rests
    // at 1.
    clip.Animate(AnimatedProperty::Alpha, Curve{{0, 0}, {0.15f, 1}, {1.1f, 1}, {1.5f, 0}});
    clip.Animate(AnimatedProperty::Scale, Curve{{0, 0.6f}, {0.2f, 1.15f, Ease::EaseOut}, {0.35f, 1, Ease::EaseInOut}});
    label.GetAnimator().AddClip(std::move(clip));
}

void GrantedCoinsLabelAnimator::SetupGrantedCoinTextAndAnimate(const CoinGranter& start, uint64_t coinAmount) {
    Node* parent = label.Parent();
    // Without a parent there is no local space to convert the spawn position into.
    if (!parent || !start.grantSpawn) return;
    Vec2 at = parent->WorldToLocal(start.GrantWorldPosition()) + start.grantedTextAnimationPosition;
    label.Place({0, 0}, {0.5f, 0.5f}, at, label.sizeDelta);
    label.SetText("<sprite=0>" + (formatAmount_ ? formatAmount_(coinAmount) : std::to_string(coinAmount)));
    label.active = true;
    label.GetAnimator().Play(kClip, [this] { label.active = false; });
}

}  // namespace orv
