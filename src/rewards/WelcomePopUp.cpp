/*
 * Supplies the first-lobby grant: the configured starting amount, counted up from 0 on claim
 * without crediting any coins here.
 */
#include "rewards/WelcomePopUp.h"

#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"

namespace orv {

WelcomePopUp::WelcomePopUp()
    : WelcomeGroupBasePopUp("WelcomePopUp", "Welcome to Orvanta!", "Here are some coins to get you started.") {
    // Called here, where the virtual calls inside Setup reach this class's overrides.
    Setup();
}

bool WelcomePopUp::CanClaim() {
    const bool firstLobby = DataManager::Instance().Data.backend.userData.gameStats.SessionsTotal == 1 &&
                            DataManager::SelectMapTimesShownThisSession == 0;
    // Asking has a side effect: the static count drops to the 0 that onClaim later passes as the
    // old balance.
    if (firstLobby) EventManager::SetStaticCoinCount(0);
    return firstLobby;
}

uint64_t WelcomePopUp::ConfiguredGrant() const { return DataManager::Instance().Data.remoteConfigData.StartingCoinGrant; }

void WelcomePopUp::SetupClaim() {
    startCoins = 0;
    endCoins = coinGrant;
    onClaim = [this] { EventManager::CoinsHaveBeenAdded(coinGrant, 0); };
}

}  // namespace orv
