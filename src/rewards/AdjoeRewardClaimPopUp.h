#pragma once
#include <functional>
#include <memory>

#include "gameui/BasePopUp.h"

namespace orv::platform::ui {
class Button;
class Text;
}  // namespace orv::platform::ui

namespace orv {

// Offers the coins earned on the offerwall; the claim goes through the server, whose
// reload brings the credit in and clears the pending amount.
class AdjoeRewardClaimPopUp : public BasePopUp {
public:
    AdjoeRewardClaimPopUp();
    ~AdjoeRewardClaimPopUp() override;

    // Shows the pending amount; `completion` runs once the popup has closed after the claim.
    void ShowAndClaimReward(std::function<void()> completion);
    // The claim button: one server claim, then the popup closes.
    void ClaimRewardedCoins();

    platform::ui::Text* coinCountLabel = nullptr;
    platform::ui::Button* claimButton = nullptr;

private:
    std::function<void()> completion_;
    std::shared_ptr<AdjoeRewardClaimPopUp*> self_;
};

}  // namespace orv
