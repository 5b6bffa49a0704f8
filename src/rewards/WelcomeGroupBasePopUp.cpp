/*
 * Carries one grant from the configuration to the player's balance. Setup reads the amount, lets
 * the subclass prepare onClaim and opens the offer; the button then leads to ClaimCoins, which
 * pays and hides the popup. Each further Setup opens the offer again, and from then on only
 * Claimed() holds back a second payment.
 */
#include "rewards/WelcomeGroupBasePopUp.h"

#include "gameui/PopUpPanel.h"
#include "lobby/ABAnimController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameManager.h"
#include "rewards/GrantPanel.h"
#include "rewards/Utils.h"

namespace orv {

using namespace platform::ui;

// Setup cannot run from here: ConfiguredGrant and SetupClaim are pure virtual, and the subclass's
// overrides are not in place while the base is being built.
WelcomeGroupBasePopUp::WelcomeGroupBasePopUp(std::string name, std::string titleText, std::string messageText)
    : BasePopUp(name) {
    Image& panel = PopUpPanel::Build(*this, name + "Panel", {600, 360}, titleText);
    Text& message = PopUpPanel::AddText(panel, name + "Message", 1.1f);
    message.SetText(std::move(messageText));
    message.Stretch(40, 76, 40, 200);

    coinCountLabel = &GrantPanel::AddCoinCount(panel, name + "Coins");

    claimButton = &PopUpPanel::AddButton(panel, name + "ClaimButton", "Collect", "Button_Green", 0, 220);
    claimButton->AddClickHandler([this] { ClaimCoins(); });

    isCoinGranter = true;
    grantSpawn = coinCountLabel;
}

void WelcomeGroupBasePopUp::Setup() {
    coinGrant = ConfiguredGrant();
    coinCountLabel->SetText(GrantPanel::CoinCountText(coinGrant));
    coinsGranted = coinGrant;
    // Comes after coinGrant is set, because CreditOnClaim derives endCoins from it.
    SetupClaim();
    offered_ = true;
}

void WelcomeGroupBasePopUp::ClaimCoins() {
    if (offered_ && !Claimed()) {
        offered_ = false;
        OnGrant();
        if (onClaim) onClaim();
        // What follows the popup (the next one of the start-up chain) waits for the coins to land.
        if (closeAction && ABAnimController::Instance && ABAnimController::Instance->Busy()) {
            // The old action moves into its replacement, which looks up Instance again because the
            // animator may be gone when it runs.
            closeAction = [next = std::move(closeAction)]() mutable {
                if (ABAnimController::Instance) ABAnimController::Instance->WhenLanded(std::move(next));
                else next();
            };
        }
    }
    Show(false);
}

// `reason` is kept as a bare pointer until the claim, so pass a string literal.
void WelcomeGroupBasePopUp::CreditOnClaim(int64_t AdPresentation::*claimTime, const char* reason) {
    const uint64_t balance = DataManager::Instance().Data.backend.userData.TotalCoins;
    startCoins = balance;
    endCoins = balance + coinGrant;
    onClaim = [this, claimTime, reason] {
        DataManager::Instance().Data.backend.adPresentation.*claimTime = Utils::CurrentUnixTime();
        GameManager::AddCoins(coinGrant, reason, true);
        // The balance may have changed since Setup, so the count-up starts from the fresh total:
        // 1500 after a grant of 500 starts at 1000. The test keeps the unsigned difference from
        // wrapping.
        const uint64_t total = DataManager::Instance().Data.backend.userData.TotalCoins;
        EventManager::CoinsHaveBeenAdded(coinGrant, total >= coinGrant ? total - coinGrant : 0);
    };
}

}  // namespace orv
