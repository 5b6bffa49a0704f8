/*
 * Builds, shuffles and deals a deck kept as one vector whose end is the top, so drawing and
 * stacking both work at the back. Both ways of initialising start from the same ordered list, so
 * the same seed and joker count give the same deck.
 */
#include "rules/Deck.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"
#include "platform/random/SeedRandom.h"

namespace orv {

std::vector<Card> Deck::OrderedCards(int32_t jokerCount) {
    std::vector<Card> list;
    // A negative count would become a huge size in the cast; clamped to 0, it adds no jokers.
    list.reserve(52 + static_cast<size_t>(std::max(jokerCount, 0)));
    for (int32_t suit = 1; suit <= 4; ++suit) {
        for (int32_t number = 1; number <= 13; ++number) {
            list.emplace_back(number, static_cast<Suit>(suit));
        }
    }
    for (int32_t i = 0; i < jokerCount; ++i) list.push_back(Card::Joker());
    return list;
}

void Deck::InitDeck(int32_t jokerCount) {
    cards = OrderedCards(jokerCount);
    Shuffle();
}

bool Deck::InitDeckFromSeed(int32_t jokerCount, std::string_view seed) {
    auto random = platform::SeedRandom::FromHex(seed);
    // The seed is parsed before `cards` is touched, which keeps the old deck on failure.
    if (!random) return false;
    cards = OrderedCards(jokerCount);
    ShuffleWith(*random);
    return true;
}

void Deck::Shuffle() { ShuffleWith(random_ ? *random_ : platform::Random::Shared()); }

void Deck::ShuffleWith(platform::Random& random) {
    const int32_t n = static_cast<int32_t>(cards.size());
    for (int32_t i = 0; i < n; ++i) {
        // Drawing from i upwards leaves the places before i settled.
        const int32_t j = random.Range(i, n);
        if (j != i) std::swap(cards[static_cast<size_t>(i)], cards[static_cast<size_t>(j)]);
    }
}

std::optional<Card> Deck::Draw() {
    if (cards.empty()) return std::nullopt;
    Card top = cards.back();
    cards.pop_back();
    return top;
}

void Deck::SetCardsOnTopOfDeck(std::span<const Card> topCards) {
    const std::vector<Card> top(topCards.begin(), topCards.end());  // topCards may view `cards`
    // Removing before inserting keeps a stacked card from turning up twice.
    for (const Card& card : top) std::erase(cards, card);
    cards.insert(cards.end(), top.begin(), top.end());
    platform::Log::Line("");
}

}  // namespace orv
