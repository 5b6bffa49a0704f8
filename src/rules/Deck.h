#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "rules/Card.h"
#include "platform/random/Random.h"

namespace orv {

// The undealt cards; the top of the deck is the end of `cards`.
class Deck {
public:
    // Shuffles with the shared generator (looked up at each shuffle).
    Deck() = default;
    // Shuffles with `random`, which must outlive the deck.
    explicit Deck(platform::Random& random) : random_(&random) {}

    // 52 cards, ace to king of Spades, Hearts, Clubs, Diamonds, then the jokers.
    static std::vector<Card> OrderedCards(int32_t jokerCount);

    // Replaces the cards with a fresh ordered deck and shuffles it.
    void InitDeck(int32_t jokerCount);
    // Replaces the cards with a fresh ordered deck shuffled by the generator of a round seed
    // (platform::SeedRandom); false, with the deck unchanged, when `seed` is no seed.
    bool InitDeckFromSeed(int32_t jokerCount, std::string_view seed);
    // Forward Fisher-Yates over the whole list.
    void Shuffle();
    // Shuffle() with `random` in place of the deck's generator.
    void ShuffleWith(platform::Random& random);
    // The top card, removed from the deck; nothing when the deck is empty.
    std::optional<Card> Draw();
    // Moves `topCards` to the top so that the last of them is drawn first; any equal
    // card already in the deck is taken out first.
    void SetCardsOnTopOfDeck(std::span<const Card> topCards);

    std::vector<Card> cards;

private:
    platform::Random* random_ = nullptr;
};

}  // namespace orv
