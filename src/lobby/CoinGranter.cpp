#include "lobby/CoinGranter.h"

namespace orv {

CoinGranter::CoinGranter(std::string name) : Node(std::move(name)) {}

platform::ui::Vec2 CoinGranter::GrantWorldPosition() const {
    return grantSpawn ? grantSpawn->WorldCenter() : platform::ui::Vec2{};
}

}  // namespace orv
