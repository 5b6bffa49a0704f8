#pragma once
#include <cstdint>

#include "gameui/BasePopUp.h"

namespace orv {

class SingleIAPHandler;

// The sale popup the lobby's popup sequences offer to players who have not bought yet: one
// sale pack with its crossed-out regular amount, a way on to every pack (the store popup)
// and a way out. Created with the lobby (which counts as the sale's analytics event); each
// opening records its time in the player record and saves it on the device.
//
// Stable node names: "SalePopUp", "SaleOffer" (with "SaleOfferBuy", "SaleOfferBefore"),
// "SaleMorePacks", "SaleClose".
class SalePopUp : public BasePopUp {
public:
    static constexpr const char* kProductId = "orvanta_sale_20000coins";
    // What the same money buys in the regular store.
    static constexpr uint64_t kRegularAmount = 6000;

    SalePopUp();

    void OnShow() override;
    // Opens the store popup over the lobby, then closes.
    void ShowAllPacks();

    SingleIAPHandler* saleCard = nullptr;
};

}  // namespace orv
