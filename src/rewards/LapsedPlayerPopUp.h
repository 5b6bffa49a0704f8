#pragma once
#include "rewards/WelcomeGroupBasePopUp.h"

namespace orv {

// The grant of a player back after LapsedPlayerDuration away: checked once per run, at most
// once per LapsedPlayerDuration.
class LapsedPlayerPopUp : public WelcomeGroupBasePopUp {
public:
    LapsedPlayerPopUp();

    bool CanClaim() override;

protected:
    // Claimed within the last LapsedPlayerDuration.
    bool Claimed() const override;
    uint64_t ConfiguredGrant() const override;
    void SetupClaim() override;
};

}  // namespace orv
