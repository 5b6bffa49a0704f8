/*
 * Builds and drives one card slot: the picture button, its markers, and the turn and press
 * animations. SetCard only stores a card and the name of its face; the face appears when
 * SetFrontImage runs, which a turn triggers through an event in its clip. Whether the slot is open
 * is read from the picture on show and not kept in a flag. A tap therefore takes one of two paths:
 * a closed card is reported to the handler, an open one may change its hold.
 */
#include "table/CardUI.h"

#include <utility>

#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "table/CardAssetManager.h"
#include "table/CardHandler.h"
#include "table/GamePlayManager.h"
#include "round/GamePlayStateManager.h"

namespace orv {

using namespace platform::ui;

namespace {

constexpr float kFlipHalf = 0.09f;
constexpr Color kHeldColor = Color::FromBytes(255, 226, 64);
constexpr Color kPickedColor = Color::FromBytes(110, 240, 120);

AnimationClip FlipClip() {
    AnimationClip clip;
    clip.name = CardUI::kFlipClip;
    clip.Animate(AnimatedProperty::ScaleX, Curve{{0, 1}, {kFlipHalf, 0, Ease::EaseIn}, {2 * kFlipHalf, 1, Ease::EaseOut}});
    // The width falls from 1 to 0 at 0.09 and is back at 1 at 0.18. The picture changes at 0.09,
    // when the card has no width and the swap cannot be seen.
    clip.AddEvent(kFlipHalf, "SetFrontImage");
    return clip;
}

AnimationClip ScaleClip(const char* name, float from, float to) {
    AnimationClip clip;
    clip.name = name;
    clip.Animate(AnimatedProperty::Scale, Curve::Line(from, to, 0.08f, Ease::EaseOut));
    return clip;
}

}  // namespace

Text& CardUI::MarkerAbove(Node& slot, const std::string& name, const std::string& text, Color color) {
    Text& marker = slot.Add<Text>(name, text, 30);
    marker.bold = true;
    marker.color = color;
    marker.hAlign = Text::HAlign::Center;
    marker.vAlign = Text::VAlign::Bottom;
    marker.SetAnchors({0, 0}, {1, 0});
    marker.pivot = {0.5f, 1};
    marker.anchoredPosition = {0, -6};
    marker.sizeDelta = {0, 36};
    return marker;
}

CardUI::CardUI(Node& slot, int position, CardHandler& owner) : handler(&owner), position_(position) {
    const std::string n = std::to_string(position + 1);
    // Pressing scales the slot and turning scales the card inside it, so the two animations work
    // on different nodes and do not overwrite each other.
    holdAnimator = &slot.GetAnimator();
    holdAnimator->AddClip(ScaleClip(kScaleUpClip, 1, 1.05f));
    holdAnimator->AddClip(ScaleClip(kScaleDownClip, 1.05f, 1));

    image = &slot.Add<Button>("Card" + n, back);
    image->Stretch();
    image->preserveAspect = true;
    image->pressedLook.tint = Color::White();
    animator = &image->GetAnimator();
    animator->AddClip(FlipClip());
    animator->onEvent = [this](const std::string& event) {
        // The name must be the one FlipClip puts into the clip, or a turn would end on the old
        // picture.
        if (event == "SetFrontImage") SetFrontImage();
    };
    image->AddClickHandler([this] { DidClicked(); });
    image->AddPressHandler([this] {
        if (isOpen()) holdAnimator->Play(kScaleUpClip);
    });
    image->AddReleaseHandler([this] {
        if (isOpen()) holdAnimator->Play(kScaleDownClip);
    });

    heldLabel = &MarkerAbove(slot, "Held" + n, "HELD", kHeldColor);

    // Position 0 gets no pick nodes, so pickTarget and pickedLabel stay null there and the methods
    // below test for that. Pick names count from the position, the others from one more: position
    // 1 holds "Card2", "Held2" and "Pick1".
    if (position > 0) {
        pickTarget = &image->Add<Button>("Pick" + std::to_string(position));
        pickTarget->Stretch();
        pickTarget->color = Color::Clear();
        // Invisible, yet still set to receive taps.
        pickTarget->hitWhenClear = true;
        pickTarget->AddClickHandler([this] { DidClicked(); });
        pickedLabel = &MarkerAbove(slot, "Picked" + std::to_string(position), "YOUR PICK", kPickedColor);
    }
    // Runs last because it uses the nodes built above.
    OnEnable();
}

void CardUI::SetCard(const Card& newCard, bool isDoubleDownNow) {
    card = newCard;
    front = CardAssetManager::instance ? CardAssetManager::instance->GetCardAsset(card, isDoubleDownNow) : std::string{};
}

void CardUI::SetFrontImage() { image->picture = front; }

void CardUI::SetBackImage() {
    image->picture = back;
    if (pickedLabel) pickedLabel->active = false;
}

void CardUI::SetPicked() {
    if (pickedLabel) pickedLabel->active = true;
}

float CardUI::flipSpeed() const { return GamePlayManager::flipSpeed(); }

void CardUI::PerformFlip(std::function<void()> completion) {
    // Replaces the callback of a turn that is still running; the earlier one is then not called.
    cardFlipAnimCompletion = std::move(completion);
    animator->speed = flipSpeed();
    animator->Play(kFlipClip, [this] { CardFlipAnimationFinished(); });
}

void CardUI::CardFlipAnimationFinished() {
    // Emptied before the call, so a callback that starts another turn on this slot can store its
    // own completion without losing it.
    auto completion = std::exchange(cardFlipAnimCompletion, {});
    if (completion) completion();
}

void CardUI::DidClicked() {
    if (!isOpen()) {
        handler->OnCardClicked(*this);
        return;
    }
    const GamePlayStateManager* states = GamePlayStateManager::Instance;
    if (!states || states->gameState != GameState::CAN_DRAW) return;
    // Changed before OnCardsChanged, so a reader of the handler's GetCards already sees the new
    // hold.
    card.HasHold = !card.HasHold;
    heldLabel->active = card.HasHold;
    if (GamePlayManager* manager = handler->gamePlayManager) {
        manager->PlaySound("holdCard");
        manager->Vibrate();
        manager->OnCardsChanged();
    }
}

void CardUI::ResetHeldStated() {
    card.HasHold = false;
    heldLabel->active = false;
}

void CardUI::OnEnable() {
    heldLabel->active = false;
    SetBackImage();
    StopFlip();
    SetPickable(false);
}

void CardUI::SetPickable(bool pickable) {
    if (pickTarget) pickTarget->active = pickable;
}

void CardUI::StopFlip() {
    animator->Stop();
    // A turn stopped near its middle could otherwise leave the card almost without width.
    image->scale = {1, 1};
    image->rotation = 0;
}

// Becomes true at the middle of a turn, when the picture changes, not at its end.
bool CardUI::isOpen() const { return image->picture != back; }

const std::string& CardUI::ShownPicture() const { return image->picture; }

bool CardUI::HeldMarkerShown() const { return heldLabel->active; }

bool CardUI::PickedMarkerShown() const { return pickedLabel && pickedLabel->active; }

}  // namespace orv
