#pragma once
#include <string>

#include "gameui/BasePopUp.h"

namespace orv {

namespace platform::ui {
class Text;
}

// The out-of-coins popup: how many coins the current bet lacks, with "OutOfCoinsStore"
// (opens the store) and "OutOfCoinsClose".
class NotEnoughCoinsPopUp : public BasePopUp {
public:
    NotEnoughCoinsPopUp();

    // Opens with the shortfall of the current bet.
    void OnShow() override;
    // Closes, then opens the game store.
    void OnOpenStoreClick();
    // Asks for an interstitial and closes.
    void OnCloseClick();
    // "Get <sprite=0> <color=#FBCB45>200</color> more Coins ..." for the current bet.
    static std::string Description();

    platform::ui::Text* description = nullptr;
};

}  // namespace orv
