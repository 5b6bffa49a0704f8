#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "rules/Hand.h"
#include "strategy/HoldValues.h"

namespace orv {

// The return of a variant under perfect play: every deal of the deck, each played with
// its best hold. Deals are enumerated up to a permutation of the four suits (the
// evaluators only compare suits, and jokers have none), each class weighted by its size.
// The double-up is not part of it: it is an even bet.
class GameReturn {
public:
    struct Result {
        double rate = 0.0;                       // pay per credit bet
        std::array<double, HandCount> frequency{};  // share of final hands, by Hand value
    };

    // One deal per class: ascending card numbers (as in HandTables) and the number of
    // deals in the class.
    struct Deal {
        std::array<int, 5> cards{};
        uint32_t weight = 0;
    };

    // `threads` 0 uses every core. The result does not depend on the thread count.
    static Result Compute(const HoldValues& values, double royal, unsigned threads = 1);

    // The deal classes of a deck with 0, 1 or 2 jokers (built once, shared).
    static const std::vector<Deal>& Deals(int jokers);
};

}  // namespace orv
