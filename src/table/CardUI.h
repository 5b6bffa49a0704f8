#pragma once
#include <functional>
#include <string>

#include "platform/ui/Color.h"
#include "rules/Card.h"

namespace orv {

namespace platform::ui {
class Animator;
class Button;
class Node;
class Text;
}  // namespace platform::ui

class CardHandler;

// One card slot: the card, its face and back pictures, the turn and press animations and
// the held marker. Nodes: "CardSlotN" (press scale), "CardN" (the card, tap target),
// "HeldN" (marker) and, for slots 2 to 5, "Pick1".."Pick4" (the double-up pick targets) and
// "Picked1".."Picked4" (the marker of the card picked in a double-up).
class CardUI {
public:
    static constexpr const char* kFlipClip = "GamePlayCardFlipAnimation";
    static constexpr const char* kScaleUpClip = "CardUIScaleUpAnimation";
    static constexpr const char* kScaleDownClip = "CardUIScaleDownAnimation";
    static constexpr const char* kBack = "Card_Back";

    // Builds the slot's nodes inside `slot`; `position` is 0 to 4.
    CardUI(platform::ui::Node& slot, int position, CardHandler& handler);

    // Stores the card and its face picture; the slot keeps showing what it showed.
    void SetCard(const Card& newCard, bool isDoubleDownNow);
    void SetFrontImage();
    void SetBackImage();
    void PerformFlip(std::function<void()> completion = {});
    void CardFlipAnimationFinished();
    // A tap: a face-down card goes to the handler; a face-up one toggles its hold in CAN_DRAW.
    void DidClicked();
    void ResetHeldStated();
    // Marker hidden, back shown, turn stopped and straightened.
    void OnEnable();
    // Shows the pick target while the card is face down in a double-up pick.
    void SetPickable(bool pickable);
    // Marks the card as the player's double-up pick until it is turned face down again.
    void SetPicked();

    // Something other than the back shows.
    bool isOpen() const;
    float flipSpeed() const;
    int Position() const { return position_; }
    const std::string& ShownPicture() const;
    platform::ui::Button& Image() { return *image; }
    bool HeldMarkerShown() const;
    bool PickedMarkerShown() const;

    platform::ui::Button* image = nullptr;
    std::string back = kBack;
    std::string front;
    platform::ui::Animator* animator = nullptr;
    platform::ui::Animator* holdAnimator = nullptr;
    platform::ui::Text* heldLabel = nullptr;
    platform::ui::Button* pickTarget = nullptr;
    platform::ui::Text* pickedLabel = nullptr;
    CardHandler* handler = nullptr;
    Card card;
    std::function<void()> cardFlipAnimCompletion;

    // A bold label above the card: HELD, YOUR PICK, DEALER.
    static platform::ui::Text& MarkerAbove(platform::ui::Node& slot, const std::string& name, const std::string& text,
                                           platform::ui::Color color);

private:
    void StopFlip();

    int position_ = 0;
};

}  // namespace orv
