#pragma once
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "rules/Card.h"
#include "rules/Deck.h"
#include "rules/GameMode.h"

namespace orv {

// A round dealt from a round seed, as the table deals a round at the jackpot stake and the
// server replays its claim: the variant's deck shuffled from the seed (Deck::InitDeckFromSeed),
// a tester's stacked cards put on top (Deck::SetCardsOnTopOfDeck), five cards dealt into the
// slots left to right, then each card not held replaced, left to right.
class SeededRound {
public:
    // The deck before the deal; nothing when `seed` is no seed.
    static std::optional<Deck> DealingDeck(GameMode mode, std::string_view seed, std::span<const Card> stacked);
    // The five cards dealt, slot by slot; nothing when `seed` is no seed.
    static std::optional<std::array<Card, 5>> DealtCards(GameMode mode, std::string_view seed,
                                                         std::span<const Card> stacked);
    // The hand after the draw; nothing when `seed` is no seed.
    static std::optional<std::array<Card, 5>> FinalCards(GameMode mode, std::string_view seed,
                                                         std::span<const Card> stacked,
                                                         const std::array<bool, 5>& held);
};

}  // namespace orv
