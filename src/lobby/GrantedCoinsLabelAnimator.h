#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/Text.h"

namespace orv {

class CoinGranter;

// The floating "<sprite=0> 2,500" label of a coin grant: placed at the granter's spawn
// plus its label offset, it rises and fades (clip "GrantedCoinsLabel").
class GrantedCoinsLabelAnimator {
public:
    static constexpr const char* kClip = "GrantedCoinsLabel";

    // `label` lives in a full-screen layer; `formatAmount` writes the amount with
    // thousands separators and no decimals.
    GrantedCoinsLabelAnimator(platform::ui::Text& label, std::function<std::string(uint64_t)> formatAmount);

    void SetupGrantedCoinTextAndAnimate(const CoinGranter& start, uint64_t coinAmount);

    platform::ui::Text& label;

private:
    std::function<std::string(uint64_t)> formatAmount_;
};

}  // namespace orv
