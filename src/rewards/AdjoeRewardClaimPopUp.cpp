/*
 * Builds the popup for coins earned on the offerwall and carries its claim from tap to close.
 * ShowAndClaimReward stores the caller's completion, draws the pending amount and enables the
 * button. The tap disables it and gives the backend client a callback that closes the popup.
 */
#include "rewards/AdjoeRewardClaimPopUp.h"

#include <utility>

#include "gameui/PopUpPanel.h"
#include "online/BackendHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "rewards/GrantPanel.h"

namespace orv {

using namespace platform::ui;

AdjoeRewardClaimPopUp::AdjoeRewardClaimPopUp()
    : BasePopUp("AdjoeRewardClaimPopUp"), self_(std::make_shared<AdjoeRewardClaimPopUp*>(this)) {
    Image& panel = PopUpPanel::Build(*this, "AdjoeRewardPanel", {600, 340}, "Offer Completed!");
    Text& message = PopUpPanel::AddText(panel, "AdjoeRewardMessage", 1.1f);
    message.SetText("You earned coins on the offerwall.");
    message.Stretch(40, 76, 40, 200);

    coinCountLabel = &GrantPanel::AddCoinCount(panel, "AdjoeRewardCoins");

    claimButton = &PopUpPanel::AddButton(panel, "AdjoeRewardClaimButton", "Collect", "Button_Green", 0, 220);
    claimButton->AddClickHandler([this] { ClaimRewardedCoins(); });
}

// A claim callback holds its own copy of the shared pointer, so one that arrives later finds null
// and leaves the destroyed popup alone.
AdjoeRewardClaimPopUp::~AdjoeRewardClaimPopUp() { *self_ = nullptr; }

void AdjoeRewardClaimPopUp::ShowAndClaimReward(std::function<void()> completion) {
    completion_ = std::move(completion);
    // The amount of the moment: the poll may have raised it since the popup was made.
    const uint64_t reward = DataManager::Instance().Data.backend.userData.AdjoeCoinReward;
    coinCountLabel->SetText(GrantPanel::CoinCountText(reward));
    claimButton->interactable = true;
    Show(true);
}

void AdjoeRewardClaimPopUp::ClaimRewardedCoins() {
    if (!claimButton->interactable) return;
    // Disabled before the request goes out, so a second tap returns early until the popup is shown
    // again.
    claimButton->interactable = false;
    auto done = [self = self_] {
        if (!*self) return;
        AdjoeRewardClaimPopUp& popUp = **self;
        // The exchange empties completion_ while handing it over, so the same completion is not
        // passed on twice.
        popUp.Close(std::exchange(popUp.completion_, {}));
    };
    if (!BackendHandler::HasInstance()) {
        done();
        return;
    }
    BackendHandler::Instance().PerformClaimAdjoeBonus(done);
}

}  // namespace orv
