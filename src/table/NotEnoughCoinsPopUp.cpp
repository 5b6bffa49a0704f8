/*
 * Builds the out-of-coins popup and works out, from the player's current bet and balance, how many
 * coins are lacking. The text is made anew at each showing, as the bet or balance may have changed
 * since the last. One button leads on to the store, the other asks for an interstitial and closes.
 */
#include "table/NotEnoughCoinsPopUp.h"

#include "gameui/PopUpPanel.h"
#include "gameui/TablePictures.h"
#include "gameui/Utils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/GameManager.h"

namespace orv {

using namespace platform::ui;

NotEnoughCoinsPopUp::NotEnoughCoinsPopUp() : BasePopUp("OutOfCoinsPopUp") {
    Image& panel = PopUpPanel::Build(*this, "OutOfCoinsPanel", {640, 360}, "OUT OF COINS");
    Image& coin = panel.Add<Image>("OutOfCoinsIcon", "Icon_Coin");
    coin.Place({0.5f, 0}, {0.5f, 0}, {0, 76}, {64, 64});
    description = &PopUpPanel::AddText(panel, "OutOfCoinsText", 1.1f);
    description->Stretch(40, 146, 40, 100);
    // The two buttons are 220 wide and centred at -130 and 130, which leaves 40 between them.
    PopUpPanel::AddButton(panel, "OutOfCoinsStore", "GET COINS", TablePictures::kActionButton, -130, 220)
        .AddClickHandler([this] { OnOpenStoreClick(); });
    PopUpPanel::AddButton(panel, "OutOfCoinsClose", "CLOSE", TablePictures::kButton, 130, 220)
        .AddClickHandler([this] { OnCloseClick(); });
}

namespace {

// Coins the current bet needs beyond the balance.
uint64_t Shortfall() {
    const DataManager& data = DataManager::Instance();
    // The max keeps a negative bet index from turning into a huge unsigned factor. A denomination
    // of 25 at level 5 needs 125 coins.
    const uint64_t need = data.Data.localSettings.CoinDenomination *
                          static_cast<uint64_t>(std::max(data.Data.localSettings.CreditBetIndex, 0));
    const uint64_t balance = data.Data.backend.userData.TotalCoins;
    // Compared first because the unsigned difference would wrap: 125 needed with 100 in hand gives
    // 25, with 200 gives 0.
    return need > balance ? need - balance : 0;
}

}  // namespace

std::string NotEnoughCoinsPopUp::Description() {
    return "Get <sprite=0> <color=#FBCB45>" + Utils::FormatAsUSCurrency(Shortfall(), false, false, false) +
           "</color> more Coins to bet at current bet level or <color=#FBCB45>Lower your Bet Amount</color> or "
           "<color=#FBCB45>Coin Denomination";
}

void NotEnoughCoinsPopUp::OnShow() {
    // With nothing lacking the label keeps the text it has.
    if (Shortfall() > 0) description->SetText(Description());
}

void NotEnoughCoinsPopUp::OnOpenStoreClick() {
    Close([] {
        // Passed to Close so that the store opens after the popup has closed.
        if (GameManager::instance) GameManager::instance->ShowGameStore();
    });
}

void NotEnoughCoinsPopUp::OnCloseClick() {
    if (IInterstitialAds* ads = Collaborators::Shared().OrvAdsManager) ads->ShowInterstitial();
    Show(false);
}

}  // namespace orv
