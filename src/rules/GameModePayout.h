#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rules/GameMode.h"
#include "rules/Hand.h"
#include "rules/PayoutHandValue.h"

namespace orv {

// One variant's paytable; rows in display order, top first.
struct GameModePayout {
    GameMode gameId = GameMode::JacksOrBetter;
    std::vector<PayoutHandValue> hands;

    // Factor of a bet column (bet level - 1): 1, 2, 3, 4, and 16 for a royal flush or
    // 5 otherwise in column 4; 1 for any other column.
    static float GetGameRewardMultiplyer(int32_t columnIndex, Hand hand);

    // The first row of `hand` times the column factor; 0 for NONE or a category
    // without a row.
    float FindPayoutHandValueByHand(Hand hand, int32_t columnIndex) const;

    // The description of every row's category, in row order.
    std::vector<std::string> GetPayoutHandNames() const;

    // The pay text of every row above 0 in a bet column, in row order.
    std::vector<std::string> GetPayoutColumnStringValues(int32_t columnIndex) const;

    // Coins won by a finished hand at a bet level (1 to 5) and denomination.
    uint64_t CalculateWin(Hand hand, int32_t betLevel, uint64_t denomination) const;

    // The jackpot reference win: the royal flush row (NaturalRoyalFlush in a wild
    // variant) at bet level 5 and `denomination`.
    uint64_t JackpotPayTableWin(uint64_t denomination) const;

    // A pay value as a player reads it: "4000", "2.5".
    static std::string FormatPayoutValue(float value);

    // Rounds to the nearest whole coin, a tie to the even neighbour; 0 below zero.
    static uint64_t RoundToCoins(float value);
};

}  // namespace orv
