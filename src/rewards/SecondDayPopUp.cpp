/*
 * Supplies the second-day rules to the shared grant popup: when it is due, how much it gives and
 * which claim time is stamped. That stamp is what prevents a second claim.
 */
#include "rewards/SecondDayPopUp.h"

#include <cmath>

#include "playerdata/DataManager.h"
#include "rewards/Utils.h"

namespace orv {

SecondDayPopUp::SecondDayPopUp()
    : WelcomeGroupBasePopUp("SecondDayPopUp", "Welcome Back!", "Thanks for coming back. Enjoy a second-day gift.") {
    Setup();
}

bool SecondDayPopUp::WasClaimed() {
    return DataManager::Instance().Data.backend.adPresentation.SecondDayCoinClaimTime != 0;
}

bool SecondDayPopUp::CanClaimCoins() {
    const int64_t install = DataManager::Instance().Data.backend.appData.InstallTime;
    // The subtraction is done in 64-bit integers; converting the two timestamps to float first
    // would lose whole seconds.
    const float sinceInstall = std::fabs(static_cast<float>(Utils::CurrentUnixTime() - install));
    return !WasClaimed() && sinceInstall >= 86400.0f;
}

bool SecondDayPopUp::CanClaim() { return CanClaimCoins(); }

uint64_t SecondDayPopUp::ConfiguredGrant() const {
    return DataManager::Instance().Data.remoteConfigData.SecondDayCoinGrant;
}

void SecondDayPopUp::SetupClaim() { CreditOnClaim(&AdPresentation::SecondDayCoinClaimTime, "SECOND_DAY_COIN_GRANT"); }

}  // namespace orv
