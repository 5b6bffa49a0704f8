#pragma once
#include <string>

#include "gameui/CoinGranter.h"

namespace orv {

// A coin granter that is not a popup (a bonus button's coin source); it flies coins from
// itself unless another grantSpawn is set.
class CoinAttractorPlayer : public CoinGranter {
public:
    explicit CoinAttractorPlayer(std::string name = {});

    // Takes its own element as grantSpawn when none is set.
    void OnEnable();
};

}  // namespace orv
