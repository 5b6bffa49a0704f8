/*
 * Hands a granter's spawn point and amount to the coin animation, with the main menu choosing the
 * destination node.
 */
#include "lobby/CoinGranter.h"

#include "lobby/ABAnimController.h"
#include "lobby/MainMenuSceneController.h"

namespace orv {

CoinGranter::CoinGranter(std::string name) : Node(std::move(name)) {}

platform::ui::Vec2 CoinGranter::GrantWorldPosition() const {
    return grantSpawn ? grantSpawn->WorldCenter() : platform::ui::Vec2{};
}

void CoinGranter::OnGrant() {
    // Either controller may be absent, and the grant then shows no flight.
    if (!isCoinGranter || !grantSpawn || !ABAnimController::Instance || !MainMenuSceneController::instance) return;
    platform::ui::Node* destination = MainMenuSceneController::instance->coinABAnimatorDestination();
    if (destination) ABAnimController::Instance->RegisterLocationsAndStart(*this, *destination, coinsGranted);
}

}  // namespace orv
