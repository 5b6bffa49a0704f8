/*
 * Passes a coin reward to the one flight callback shared by all granters, which gets the granter
 * itself to read its fields.
 */
#include "gameui/CoinGranter.h"

namespace orv {

CoinGranter::CoinGranter(std::string name) : Node(std::move(name)) {}

platform::ui::Vec2 CoinGranter::GrantWorldPosition() const {
    return grantSpawn ? grantSpawn->WorldCenter() : platform::ui::Vec2{};
}

void CoinGranter::OnGrant() {
    if (isCoinGranter && grantSpawn && flight) flight(*this);
}

}  // namespace orv
