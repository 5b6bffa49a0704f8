#pragma once
#include <cstdint>
#include <functional>

namespace orv {

// The jackpot win popup the table presents after a claimed royal.
class IJackpotWinPopUp {
public:
    virtual ~IJackpotWinPopUp() = default;
    // Shows `amount`; `onClose` runs when the player closes the popup.
    virtual void Present(uint64_t amount, std::function<void()> onClose) = 0;
    // Redraws the amount with what the server paid; after a refused claim, with the
    // paytable win the table paid instead (`jackpotPaid` false).
    virtual void CorrectAmount(uint64_t amount, bool jackpotPaid) = 0;
    // Whether it is up: the table's keys wait for its claim.
    virtual bool Showing() const = 0;
};

}  // namespace orv
