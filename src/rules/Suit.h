#pragma once
#include <cstdint>

namespace orv {

// Card suits. The values are stored in cards and turned into picture names, so they
// are fixed; jokers carry 5, which is no member.
enum class Suit : int32_t {
    Spades = 1,
    Clubs = 3,
    Hearts = 2,
    Diamonds = 4,
};

// The suit value of a joker.
inline constexpr Suit JokerSuit = static_cast<Suit>(5);

}  // namespace orv
