#pragma once
#include <string>

#include "rewards/BonusButton.h"

namespace orv {

class BasePopUp;

namespace platform::ui {
class Image;
}

// The store's hourly bonus button: BonusButton's claim, countdown and ready look ("Claim\nBonus"),
// with an arrow tab beside it that reads "FREE" while the bonus waits to be claimed. In the
// store popup (shopPopUp set) the popup flies the claimed coins from the button.
class ShopPanelBonusButton : public BonusButton {
public:
    static constexpr const char* kReadyArrowText = "FREE";
    static constexpr const char* kWaitingArrowText = "NEXT";

    explicit ShopPanelBonusButton(std::string name = {});

    // The stock look under `parent`, for the store view (no popup) or for `shopPopUp`; the
    // caller places and starts it.
    static ShopPanelBonusButton& AddTo(platform::ui::Node& parent, const std::string& name, BasePopUp* shopPopUp);

    BasePopUp* shopPopUp = nullptr;
    std::string enabledBonusSprite = "Icon_Star";
    std::string disabledBonusSprite = "Icon_Coin";
    std::string enabledArrowBG = "Button_Red";
    std::string disabledArrowBG = "Button_Grey";
    platform::ui::Image* arrowBackground = nullptr;
    platform::ui::Image* arrowImage = nullptr;
    platform::ui::Text* arrowText = nullptr;
    // The ready look is showing.
    bool _CanClaimBonus = false;

    // Makes the popup the coin flight, then BonusButton's start.
    void Start();
    void Update(float deltaTime, float unscaledDeltaTime) override;

private:
    // The sprites, arrow and flag follow the state BonusButton last drew.
    void ShowClaimState();
};

}  // namespace orv
