#pragma once
#include <cstdint>
#include <span>

#include "rules/Card.h"
#include "rules/GameMode.h"
#include "rules/Hand.h"

namespace orv {

// Stateless hand classification. Every evaluation reads five cards, works on the
// stack and never fails; card order does not matter.
class Engine {
public:
    using Cards = std::span<const Card, 5>;

    // The evaluator of `mode`; NONE for a value that is no variant.
    static Hand Evaluate(GameMode mode, Cards cardSlots);

    static Hand JacksOrBetter(Cards cardSlots);
    static Hand TensOrBetter(Cards cardSlots);
    static Hand BonusPoker(Cards cardSlots);
    static Hand TripleBonusPoker(Cards cardSlots);
    static Hand DoubleDoubleBonusPoker(Cards cardSlots);
    static Hand TripleDoubleBonusPoker(Cards cardSlots);
    static Hand DeucesWild(Cards cardSlots);
    static Hand DoubleBonusDeucesWild(Cards cardSlots);
    static Hand SuperBonusDeucesWild(Cards cardSlots);
    static Hand JokerPoker(Cards cardSlots);
    static Hand DoubleJokerPoker(Cards cardSlots);

    // Position 0 is the dealer's card, `selected` the pick (1 to 4); DoubleDownsInARow
    // counts the current double. NONE for a lower pick or a pick outside 1 to 4.
    static Hand DoubleOrNothing(Cards cardSlots, int32_t selected, int32_t DoubleDownsInARow);

    static bool isWildStraight(std::span<const int32_t, 5> rankCounts, int32_t wildCount);
    static bool isFourOfKinds(int32_t nHany1, int32_t wildCount);
    static bool isThreeOfKinds(int32_t nHany1, int32_t nHany2, int32_t wildCount);
    static bool isFullHouse(int32_t nHany1, int32_t nHany2, int32_t wildCount);
    static bool isFiveOfKinds(int32_t nHany1, int32_t wildCount);
    static bool isTwoPair(int32_t nHany1, int32_t nHany2, int32_t wildCount);
    static bool isKingsOrBetter(int32_t nHany1, int32_t ace, int32_t king, int32_t wildCount);
};

}  // namespace orv
