/*
 * Restyles the video button as a wide card. The constructor finds the children the base class
 * built, moves them, adds the card's own parts, then fixes the sibling order and applies the look
 * again. Polling and taps stay with the base class; SetLook extends each change of look to the
 * added parts.
 */
#include "store/RVPresentCard.h"

#include "gameui/Theme.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/RVRewardTextSetter.h"
#include "store/StoreCards.h"

namespace orv {

using namespace platform::ui;

RVPresentCard::RVPresentCard(std::string name) : RVPresentButton(name) {
    sizeDelta = kSize;
    picture = "Lobby_TileFrame";
    borderScale = 0.5f;
    Image& fill = Add<Image>(name + "Fill", "Lobby_TileFill");
    fill.type = Image::Type::Sliced;
    fill.borderScale = 0.5f;
    fill.color = Color::FromBytes(30, 70, 150);
    fill.Stretch(4, 4, 4, 4);

    // The button's own parts, laid out as a card over the fill.
    Node* coin = Find(name + "Coin");
    // The lookup depends on the suffixes used in RVPresentButton's constructor; a part renamed
    // there must be renamed here too.
    coin->Place({0, 0.5f}, {0, 0.5f}, {24, 0}, {84, 84});
    Node* caption = Find(name + "Caption");
    caption->Place({0, 0}, {0, 0}, {128, 58}, {220, 24});
    auto* coins = FindAs<Text>(name + "Label");
    coins->fontSize = 24;
    coins->Place({0, 0}, {0, 0}, {128, 84}, {220, 30});
    Node* spinner = Find(name + "Spinner");
    spinner->Place({1, 0.5f}, {0.5f, 0.5f}, {-92, 0}, {40, 40});

    Text& title = StoreCards::Label(*this, name + "Title", "FREE COINS", 26, Theme::kGold);
    title.Place({0, 0}, {0, 0}, {128, 18}, {240, 36});
    action_ = &Add<Image>(name + "Action", "Button_Green");
    action_->type = Image::Type::Sliced;
    action_->borderScale = 0.5f;
    action_->Place({1, 0.5f}, {1, 0.5f}, {-20, 0}, {150, 60});
    reward_ = &StoreCards::Label(*this, name + "Reward", "", 26);
    reward_->hAlign = Text::HAlign::Center;
    reward_->Place({1, 0.5f}, {1, 0.5f}, {-20, 0}, {150, 60});
    // The setter does its work in its constructor, so a temporary is enough.
    RVRewardTextSetter{*reward_};
    sparkle_ = &Add<Image>(name + "Sparkle", "Icon_Star");
    sparkle_->Place({1, 0}, {0.5f, 0.5f}, {-26, 22}, {30, 30});
    // The fill under the parts, the frame (the button's own picture) around them.
    for (Node* part : {coin, caption, static_cast<Node*>(coins), spinner}) part->SetAsLastSibling();
    title.SetAsLastSibling();
    // Face and reward share one rectangle, so the face has to come before the reward or it would
    // cover the number.
    action_->SetAsLastSibling();
    reward_->SetAsLastSibling();
    sparkle_->SetAsLastSibling();
    // The base constructor ran the base version of SetLook, so this call is the first to set the
    // look of the card's own parts.
    SetLook(IsAvailable());
}

void RVPresentCard::SetLook(bool available) {
    RVPresentButton::SetLook(available);
    if (!reward_) return;  // the button's constructor, before the card's parts exist
    reward_->color = available ? brownColor : Color::White();
    action_->active = available;
    sparkle_->active = available;
}

}  // namespace orv
