#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "gameui/CoinGranter.h"
#include "playerdata/EventSubscription.h"

namespace orv {

class IAPTimer;

namespace platform::ui {
class Text;
}

// A store card selling one pack: its price and coin amount, the purchase on tap, and a coin
// flight when its product is bought while the card is visible.
class SingleIAPHandler : public CoinGranter {
public:
    explicit SingleIAPHandler(std::string name, std::string productId = {});
    SingleIAPHandler(const SingleIAPHandler&) = delete;
    SingleIAPHandler& operator=(const SingleIAPHandler&) = delete;

    // Fills the labels for `id` (logged and left as they are when it is empty).
    void Setup(const std::string& id);
    // Shows the waiting overlay, checks the connection, holds interstitials back and buys.
    void OnClick();

    std::string productId;
    platform::ui::Text* priceLabel = nullptr;
    platform::ui::Text* coinAmountLabel = nullptr;
    platform::ui::Text* coin2Amount = nullptr;  // optional crossed-out "before" amount
    uint64_t fakeAmount = 0;
    bool appendCoinsSprite = true;
    platform::ui::Text* percentageLabel = nullptr;  // optional (offer cards)
    IAPTimer* timer = nullptr;                      // optional (offer cards)

    // The waiting overlay (IAPDarkOverlay's instance); the handler hides it on the
    // purchase's outcome.
    std::function<void()> showOverlay;
    std::function<void()> hideOverlay;
    // Refreshes and answers the connection state (the connectivity manager's check).
    std::function<bool()> checkConnection;

private:
    void OnPurchased(const std::string& id);
    EventSubscription purchase_;
};

}  // namespace orv
