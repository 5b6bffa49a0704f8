#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "gameui/BasePopUp.h"
#include "playerdata/AdPresentation.h"

namespace orv::platform::ui {
class Button;
class Text;
}  // namespace orv::platform::ui

namespace orv {

// The common frame of the lobby's one-off coin grants (welcome, second day, lapsed
// player): a title, a message, the grant's coin count and a claim button that flies the
// coins, runs the grant's claim and closes the popup.
class WelcomeGroupBasePopUp : public BasePopUp {
public:
    WelcomeGroupBasePopUp(std::string name, std::string title, std::string message);

    uint64_t startCoins = 0;
    uint64_t endCoins = 0;
    uint64_t coinGrant = 0;
    platform::ui::Text* coinCountLabel = nullptr;
    platform::ui::Button* claimButton = nullptr;
    std::function<void()> onClaim;

    // Reads the grant from the configuration into the label and the coin flight; run when
    // the popup is made and again once the player data has loaded.
    void Setup();
    // Whether the grant is due now.
    virtual bool CanClaim() { return false; }
    // Pays the grant once per offer (Setup) and never one the record holds as claimed, so a
    // second tap while the popup closes pays nothing; closes the popup. The close action
    // (what comes next) waits until the granted coins have landed.
    void ClaimCoins();

protected:
    // The record already holds this grant's claim.
    virtual bool Claimed() const { return false; }
    virtual uint64_t ConfiguredGrant() const = 0;
    // The balance before and after the claim, and the claim itself.
    virtual void SetupClaim() = 0;
    // onClaim of the grants the device credits itself: the claim time, the credit and the
    // balance label's count-up.
    void CreditOnClaim(int64_t AdPresentation::*claimTime, const char* reason);

private:
    bool offered_ = false;
};

}  // namespace orv
