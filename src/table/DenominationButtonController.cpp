/*
 * Picks the text, pictures and colour of a denomination button from the coin value it stands for.
 * The main button reads that value from the saved settings and repeats the setup on each
 * denomination change event, while a grid button takes it from the credit amounts by index and
 * needs its SetupButton called from outside.
 */
#include "table/DenominationButtonController.h"

#include "gameui/Utils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "rules/StaticDefines.h"

namespace orv {

DenominationButtonController::DenominationButtonController(platform::ui::Button& b, platform::ui::Text& l, bool main)
    : button(&b), label(&l), isMain(main) {
    if (isMain) {
        SetupButton(false, 0);
        denominationChanged_ = EventManager::OnDenominationChange.Subscribe(this, [this] { SetupButton(false, 0); });
    }
}

void DenominationButtonController::SetupButton(bool isDisabled, int index) {
    uint64_t value = 0;
    if (isMain) {
        value = DataManager::Instance().Data.localSettings.CoinDenomination;
        styled_ = value >= StaticDefines::minJackpotCoinAmount;
    } else {
        const auto& amounts = StaticDefines::CreditAmounts;
        // An index outside the list takes the nearest end: -1 gives the first amount.
        value = amounts[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(amounts.size()) - 1))];
        styled_ = index > 2;
        if (currentMark) currentMark->active = value == DataManager::Instance().Data.localSettings.CoinDenomination;
    }
    label->SetText(Utils::getLocalizedDenominimationValue(value));
    // A disabled jackpot button keeps styled_ but gets the regular text colour, to go with the
    // disabled picture.
    const bool lit = styled_ && !isDisabled;
    label->color = lit ? advancedColor : regularColor;
    button->picture = isDisabled ? disabled : (styled_ ? advanced : regular);
    button->normalLook.picture = button->picture;
    button->pressedLook.picture = styled_ ? advancedClicked : regularClicked;
    button->disabledLook.picture = disabled;
}

}  // namespace orv
