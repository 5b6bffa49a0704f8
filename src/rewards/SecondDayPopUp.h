#pragma once
#include "rewards/WelcomeGroupBasePopUp.h"

namespace orv {

// The grant of a player's second day, once per account.
class SecondDayPopUp : public WelcomeGroupBasePopUp {
public:
    SecondDayPopUp();

    // SecondDayCoinClaimTime is set.
    static bool WasClaimed();
    // Not claimed, and at least a day since the install.
    static bool CanClaimCoins();

    bool CanClaim() override;

protected:
    bool Claimed() const override { return WasClaimed(); }
    uint64_t ConfiguredGrant() const override;
    void SetupClaim() override;
};

}  // namespace orv
