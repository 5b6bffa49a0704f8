#pragma once
#include "rewards/WelcomeGroupBasePopUp.h"

namespace orv {

// The welcome grant of a brand-new player's first lobby; the server credited the starting
// balance when the account was made, so the claim only counts the balance label up from 0.
class WelcomePopUp : public WelcomeGroupBasePopUp {
public:
    WelcomePopUp();

    bool CanClaim() override;

protected:
    uint64_t ConfiguredGrant() const override;
    void SetupClaim() override;
};

}  // namespace orv
