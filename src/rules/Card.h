#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "rules/CardNumber.h"
#include "rules/Suit.h"

namespace orv {

// One playing card. Equality and hash look at number and suit only.
struct Card {
    int32_t CardNumber = 0;  // 1 (ace) to 13 (king), 14 for a joker
    Suit CardSuit = Suit::Spades;
    bool HasHold = false;

    constexpr Card() = default;
    constexpr Card(int32_t number, Suit suit) : CardNumber(number), CardSuit(suit) {}
    constexpr Card(orv::CardNumber number, Suit suit) : CardNumber(static_cast<int32_t>(number)), CardSuit(suit) {}

    static constexpr Card Joker() { return Card(orv::CardNumber::Joker, JokerSuit); }

    // Ace-high rank for the double-up: 14 for an ace, otherwise the number.
    constexpr int32_t CardValue() const { return CardNumber == 1 ? 14 : CardNumber; }

    constexpr int32_t GetHashCode() const { return CardNumber ^ static_cast<int32_t>(CardSuit); }

    friend constexpr bool operator==(const Card& a, const Card& b) {
        return a.CardNumber == b.CardNumber && a.CardSuit == b.CardSuit;
    }
};

}  // namespace orv

template <>
struct std::hash<orv::Card> {
    std::size_t operator()(const orv::Card& card) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(card.GetHashCode()));
    }
};
