#pragma once
#include <cstdint>

namespace orv {

// The video poker variants. Values are stored in settings and paytables.
enum class GameMode : int32_t {
    JacksOrBetter = 0,
    DeucesWild = 1,
    JokerPoker = 2,
    TensOrBetter = 3,
    DoubleDeucesWild = 4,
    DoubleJokerPoker = 5,
    SuperBonusDeuces = 6,
    DoubleBonusDeuces = 7,
    BonusVideoPoker = 8,
    DoubleBonus = 9,
    WhiteHotAces = 10,
    TripleBonus = 11,
    UltraBonus = 12,
    AllAmerican = 13,
    DoubleDoubleBonus = 14,
    TripleDoubleBonus = 15,
};

inline constexpr int32_t GameModeCount = 16;

}  // namespace orv
