/*
 * Enables granting at construction and fills in a missing flight origin in OnEnable, which must
 * therefore run before OnGrant.
 */
#include "gameui/CoinAttractorPlayer.h"

namespace orv {

CoinAttractorPlayer::CoinAttractorPlayer(std::string name) : CoinGranter(std::move(name)) { isCoinGranter = true; }

void CoinAttractorPlayer::OnEnable() {
    if (!grantSpawn) grantSpawn = this;
}

}  // namespace orv
