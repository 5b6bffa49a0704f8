/*
 * Adds an arrow tab to the bonus button it derives from and keeps the two in step with the claim
 * state the base tracks. AddTo creates the node, dresses it and stores pointers to the tab, its
 * text and its arrow; Start links the popup if one was given and draws the first state. From then
 * on Update compares the base's previousClaimStatus with the state last drawn here and passes a
 * change on to ShowClaimState.
 */
#include "store/ShopPanelBonusButton.h"

#include "gameui/BasePopUp.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace orv {

using namespace platform::ui;

namespace {
constexpr float kWidth = 200;
constexpr float kArrowWidth = 74;
}  // namespace

ShopPanelBonusButton::ShopPanelBonusButton(std::string name) : BonusButton(std::move(name)) {}

ShopPanelBonusButton& ShopPanelBonusButton::AddTo(Node& parent, const std::string& name, BasePopUp* shopPopUp) {
    auto& bonus = parent.Add<ShopPanelBonusButton>(name);
    Dress(bonus, true, "Button_Green", "Button_Blue", kWidth - kArrowWidth);
    bonus.shopPopUp = shopPopUp;
    // The face starts 68 units in, 6 short of the tab's 74, so its left edge runs under the tab
    // and no gap shows between them.
    if (Node* face = bonus.Find(name + "Button")) face->Stretch(kArrowWidth - 6, 0, 0, 0);
    // The tab covers the face's left corner: the coin badge and its glow sit on the right one.
    for (Node* badge : {bonus.coinImage, bonus.vfx}) {
        if (!badge) continue;
        badge->SetAnchors({1, 0}, {1, 0});
        badge->anchoredPosition = {-6, 6};
    }

    Image& tab = bonus.Add<Image>(name + "Arrow", bonus.disabledArrowBG);
    tab.type = Image::Type::Sliced;
    tab.borderScale = 0.4f;
    tab.SetAnchors({0, 0.1f}, {0, 0.9f});
    tab.pivot = {0, 0.5f};
    tab.sizeDelta = {kArrowWidth, 0};
    bonus.arrowBackground = &tab;
    Text& text = tab.Add<Text>(name + "ArrowText", kWaitingArrowText, 15);
    text.bold = true;
    text.hAlign = Text::HAlign::Center;
    text.vAlign = Text::VAlign::Middle;
    text.Stretch(4, 0, 24, 0);
    bonus.arrowText = &text;
    Image& arrow = tab.Add<Image>(name + "ArrowImage", "Lobby_Arrow");
    arrow.preserveAspect = true;
    arrow.Place({1, 0.5f}, {1, 0.5f}, {-6, 0}, {18, 18});
    bonus.arrowImage = &arrow;
    return bonus;
}

void ShopPanelBonusButton::Start() {
    if (shopPopUp) {
        shopPopUp->isCoinGranter = true;
        shopPopUp->grantSpawn = this;
        coinAttractorPlayer = shopPopUp;
    }
    BonusButton::Start();
    ShowClaimState();
}

void ShopPanelBonusButton::Update(float deltaTime, float unscaledDeltaTime) {
    // The base update goes first because it brings previousClaimStatus up to date; comparing
    // before it would draw a change one frame late.
    BonusButton::Update(deltaTime, unscaledDeltaTime);
    if (_CanClaimBonus != previousClaimStatus) ShowClaimState();
}

void ShopPanelBonusButton::ShowClaimState() {
    // Recording the drawn state here stops Update from redrawing on every frame. The pointers
    // below are checked because a button made without AddTo has no tab parts.
    _CanClaimBonus = previousClaimStatus;
    if (auto* coin = dynamic_cast<Image*>(coinImage)) coin->picture = _CanClaimBonus ? enabledBonusSprite : disabledBonusSprite;
    if (arrowBackground) arrowBackground->picture = _CanClaimBonus ? enabledArrowBG : disabledArrowBG;
    if (arrowText) arrowText->SetText(_CanClaimBonus ? kReadyArrowText : kWaitingArrowText);
    if (arrowImage) arrowImage->active = _CanClaimBonus;
}

}  // namespace orv
