/*
 * Builds the jackpot win pop-up once and refills it for each win. Present sets the texts and
 * stores the completion; CorrectAmount may then change the amount and message but leaves that
 * completion in place; OnClaim runs it and closes. A claim with no completion stored still closes
 * the pop-up.
 */
#include "rewards/JackpotWinPopUp.h"

#include <string>
#include <utility>

#include "gameui/PopUpPanel.h"
#include "gameui/Theme.h"
#include "gameui/Utils.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/JackpotHeaderComponent.h"
#include "table/GamePlayAnimationLayerController.h"

namespace orv {

using namespace platform::ui;

JackpotWinPopUp::JackpotWinPopUp() : BasePopUp(kName) {
    Image& panel = PopUpPanel::Build(*this, std::string(kName) + "Panel", {600, 360}, "");
    header = &panel.Add<JackpotHeaderComponent>("JackpotWinPopUpHeader", "MEGA JACKPOT!", "EPIC JACKPOT!");
    header->Place({0.5f, 0}, {0.5f, 0}, {0, 24}, {540, 52});
    message = &PopUpPanel::AddText(panel, "JackpotWinPopUpMessage", 1.1f);
    message->SetText(kWonText);
    message->Stretch(40, 92, 40, 220);
    amountLabel = &AddCenteredLabel(panel, kAmount, "", 56);
    amountLabel->color = Theme::kGold;
    amountLabel->SetAnchors({0, 0.5f}, {1, 0.5f});
    amountLabel->sizeDelta = {-40, 72};
    amountLabel->anchoredPosition = {0, 16};
    Button& claim = PopUpPanel::AddButton(panel, kClaim, "CLAIM", "Button_Green", 0, 240);
    claim.AddClickHandler([this] { OnClaim(); });
}

// A call while the pop-up is up refreshes the texts, starts the header again and replaces the
// stored completion, so the earlier one is dropped without running. The amount is in cents: 123456
// reads as $1,234.56.
void JackpotWinPopUp::Present(uint64_t amount, std::function<void()> completion) {
    amount_ = amount;
    amountLabel->SetText(Utils::FormatAsUSCurrency(amount, true, true, true));
    message->SetText(kWonText);
    header->Start();
    if (!isShowing) Show(true);
    claimAction_ = std::move(completion);
}

void JackpotWinPopUp::CorrectAmount(uint64_t amount, bool jackpotPaid) {
    amount_ = amount;
    message->SetText(jackpotPaid ? kWonText : kNotClaimedText);
    amountLabel->SetText(Utils::FormatAsUSCurrency(amount, true, true, true));
}

// The stored action is emptied before it is called, so a claim made from inside it finds nothing
// to run.
void JackpotWinPopUp::OnClaim() {
    platform::Log::Line("PerformClaimJackpotCoins OnClaim amount : " + std::to_string(amount_));
    if (GamePlayAnimationLayerController* fireworks = GamePlayAnimationLayerController::instance)
        fireworks->HideFireworks(fireworksDurationAfterClose);
    // The action runs once: a second tap during the close animation claims nothing.
    if (auto action = std::exchange(claimAction_, nullptr)) action();
    // Checked after the action, which may itself have hidden the pop-up.
    if (isShowing) Show(false);
}

}  // namespace orv
