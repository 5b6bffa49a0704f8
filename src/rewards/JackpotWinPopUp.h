#pragma once
#include <cstdint>
#include <functional>

#include "gameui/BasePopUp.h"
#include "table/IJackpotWinPopUp.h"

namespace orv::platform::ui {
class Text;
}

namespace orv {

class JackpotHeaderComponent;

// The table's jackpot win: the amount won (first the shown estimate, then the server's
// figure) and a claim button that runs the table's count-up and lets the fireworks end.
//
// Stable node names: "JackpotWinPopUp", "JackpotWinPopUpAmount", "JackpotWinPopUpClaim".
class JackpotWinPopUp : public BasePopUp, public IJackpotWinPopUp {
public:
    static constexpr const char* kName = "JackpotWinPopUp";
    static constexpr const char* kAmount = "JackpotWinPopUpAmount";
    static constexpr const char* kClaim = "JackpotWinPopUpClaim";
    static constexpr const char* kWonText = "Your royal flush wins the jackpot!";
    static constexpr const char* kNotClaimedText =
        "The jackpot could not be claimed just now. Your royal flush pays its regular win:";

    JackpotWinPopUp();

    void Present(uint64_t amount, std::function<void()> completion) override;
    void CorrectAmount(uint64_t amount, bool jackpotPaid) override;
    bool Showing() const override { return isShowing; }
    void OnClaim();

    JackpotHeaderComponent* header = nullptr;
    platform::ui::Text* amountLabel = nullptr;
    platform::ui::Text* message = nullptr;
    // How long the fireworks run on after the claim.
    double fireworksDurationAfterClose = 6;

private:
    uint64_t amount_ = 0;
    std::function<void()> claimAction_;
};

}  // namespace orv
