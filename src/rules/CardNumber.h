#pragma once
#include <cstdint>

namespace orv {

// Card ranks. No card is created with WildTwo or WildAce: a deuce stays Two and the
// deuces evaluators treat it as wild.
enum class CardNumber : int32_t {
    Ace = 1,
    Two = 2,
    Three = 3,
    Four = 4,
    Five = 5,
    Six = 6,
    Seven = 7,
    Eight = 8,
    Nine = 9,
    Ten = 10,
    Jack = 11,
    Queen = 12,
    King = 13,
    Joker = 14,
    WildTwo = 15,
    WildAce = 16,
};

}  // namespace orv
