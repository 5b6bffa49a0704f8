#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/Node.h"

namespace orv {

// A node that can fly a coin reward from itself to the balance display.
class CoinGranter : public platform::ui::Node {
public:
    explicit CoinGranter(std::string name = {});

    bool isCoinGranter = false;
    // Where the coin flight and the granted-amount label start.
    platform::ui::Node* grantSpawn = nullptr;
    // Offset of the granted-amount label from the centre of grantSpawn.
    platform::ui::Vec2 grantedTextAnimationPosition;
    // The amount OnGrant flies and labels; set by the owner before granting.
    uint64_t coinsGranted = 0;

    // Screen point of grantSpawn's centre (zero without one).
    platform::ui::Vec2 GrantWorldPosition() const;
    // With isCoinGranter, a grantSpawn and a flight: flies coinsGranted from grantSpawn to
    // the balance display; otherwise nothing.
    void OnGrant();

    // The coin flight to the balance display, set by the screen that shows the balance
    // (the lobby) while it is up.
    inline static std::function<void(CoinGranter&)> flight;
};

}  // namespace orv
