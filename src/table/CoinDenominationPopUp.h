#pragma once
#include <memory>
#include <vector>

#include "gameui/BasePopUp.h"

namespace orv {

class DenominationButtonController;
class DenominationPopUpJackpotPart;

// The denomination picker: one button per denomination ("DenominationChoice1".."18", the
// current one ringed by its "DenominationCurrentN"),
// offered when the balance covers it at the current bet level, the jackpot qualification
// part, "GetMoreCredits" and "DenominationClose".
class CoinDenominationPopUp : public BasePopUp {
public:
    CoinDenominationPopUp();
    ~CoinDenominationPopUp() override;

    // The grid is enabled while the picker is up.
    void OnShow() override;
    void OnHide() override;
    // Takes denomination `index` (clamped to the list), saves it and closes.
    void ValueChosen(int index);
    // Closes and opens the store.
    void OnGetMoreCredits();
    // Ticks, handlers and the looks of the grid buttons for the current balance.
    void EnableGrid();
    void DisableGrid();

    std::vector<std::unique_ptr<DenominationButtonController>> buttons;
    DenominationPopUpJackpotPart* jackpotPart = nullptr;

private:
    void RefreshJackpotPart();
};

}  // namespace orv
