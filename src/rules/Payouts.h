#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/GameModePayout.h"

namespace orv {

// The paytable document: one entry per variant.
struct Payouts {
    std::vector<GameModePayout> payouts;

    // The first entry of `mode`, or nullptr.
    const GameModePayout* FindGameModePayoutByMode(GameMode mode) const;

    // Coins won by `hand` in `mode` at a bet level (1 to 5) and denomination; 0 when
    // the variant has no entry.
    uint64_t CalculateWin(GameMode mode, Hand hand, int32_t betLevel, uint64_t denomination) const;

    // Reads the JSON form {"payouts":[{"gameId":n,"hands":[{"handID":n,"value":x}]}]}.
    // Nothing, with a one-line reason in `error`, when the text is not such a document.
    static std::optional<Payouts> FromJsonText(std::string_view text, std::string* error = nullptr);
};

}  // namespace orv
