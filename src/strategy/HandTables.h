#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "rules/Card.h"
#include "rules/GameMode.h"
#include "rules/Hand.h"

namespace orv {

namespace detail {
// Binomial(n, k) for the deck sizes and set sizes of the hand tables.
using BinomialTable = std::array<std::array<uint32_t, 7>, 55>;
constexpr BinomialTable MakeBinomials() {
    BinomialTable table{};
    for (size_t n = 0; n < table.size(); ++n) {
        table[n][0] = 1;
        for (size_t k = 1; k < table[n].size(); ++k) table[n][k] = n == 0 ? 0 : table[n - 1][k - 1] + table[n - 1][k];
    }
    return table;
}
inline constexpr BinomialTable kBinomial = MakeBinomials();

// Cards in each subset of a five-card hand, and its highest bit (a table: the build
// targets processors without a population-count instruction).
constexpr std::array<uint8_t, 32> MakeSubsetSizes() {
    std::array<uint8_t, 32> sizes{};
    for (size_t m = 1; m < 32; ++m) sizes[m] = static_cast<uint8_t>(sizes[m >> 1] + (m & 1));
    return sizes;
}
constexpr std::array<uint8_t, 32> MakeSubsetTops() {
    std::array<uint8_t, 32> tops{};
    for (size_t m = 2; m < 32; ++m) tops[m] = static_cast<uint8_t>(tops[m >> 1] + 1);
    return tops;
}
inline constexpr std::array<uint8_t, 32> kSubsetSize = MakeSubsetSizes();
inline constexpr std::array<uint8_t, 32> kSubsetTop = MakeSubsetTops();
}  // namespace detail

// Every five-card hand of a variant's deck classified once by the variant's evaluator,
// and for every set of 0 to 4 cards the number of hands of each category that contain
// it. Built once per variant; read-only afterwards (safe to share between threads).
//
// Cards are numbered rank-major: (number - 1) * 4 + (suit - 1) for the 52 natural
// cards, 52 and 53 for the jokers. A set of cards is addressed by its colex rank:
// the sum of Binomial(card, i + 1) over its cards in ascending order (i from 0).
class HandTables {
public:
    static constexpr int MaxCards = 54;
    static constexpr int MaxCategories = 16;

    explicit HandTables(GameMode mode);

    // The tables of `mode`, shared while anyone holds them; built on the calling thread
    // when none are alive. Any thread.
    static std::shared_ptr<const HandTables> Shared(GameMode mode);

    GameMode Mode() const { return mode_; }
    int DeckSize() const { return deckSize_; }

    // The categories the evaluator returns on this deck; a dense index into it is the
    // category number used by the tables.
    std::span<const Hand> Categories() const { return categories_; }
    int CategoryCount() const { return static_cast<int>(categories_.size()); }
    // The dense index of `hand`, or -1 when the deck never makes it.
    int CategoryIndex(Hand hand) const;

    // Dense category of the five-card hand of colex rank `rank`.
    uint8_t CategoryOfHand(uint32_t rank) const { return hands_[rank]; }
    // Hands of category `category` (dense) that contain the `size`-card set (0 to 4)
    // of colex rank `rank`.
    uint32_t Containing(int size, uint32_t rank, int category) const {
        return counts_[static_cast<size_t>(size)][static_cast<size_t>(rank) * categories_.size() +
                                                   static_cast<size_t>(category)];
    }
    // All category counts of one set, CategoryCount() entries.
    std::span<const uint32_t> ContainingAll(int size, uint32_t rank) const {
        return std::span<const uint32_t>(counts_[static_cast<size_t>(size)])
            .subspan(static_cast<size_t>(rank) * categories_.size(), categories_.size());
    }

    // Cards held by a hold of a five-card hand (bit i is card i).
    static int SubsetSize(uint32_t held) { return detail::kSubsetSize[held & 31]; }
    static uint32_t Binomial(int n, int k) { return detail::kBinomial[static_cast<size_t>(n)][static_cast<size_t>(k)]; }

    // The card number of `card` in a deck with `jokers` jokers; the first joker of a
    // hand is 52, the second 53. Nothing for a card that is not in the deck, a repeated
    // card or more jokers than the deck holds.
    static std::optional<std::array<int, 5>> Indexes(std::span<const Card, 5> cards, int jokers);
    static Card CardAt(int index);

    // Colex ranks of the 32 subsets of an ascending five-card hand; bit i of the index
    // takes sorted[i].
    static void SubsetRanks(std::span<const int, 5> sorted, std::array<uint32_t, 32>& ranks);

private:
    static constexpr int kMaxSize = 5;

    void ClassifyHands();
    void CountSubsets(int size);

    GameMode mode_;
    int deckSize_;
    std::vector<Hand> categories_;
    std::vector<uint8_t> hands_;                        // by colex rank of the hand
    std::array<std::vector<uint32_t>, kMaxSize> counts_;  // [size][rank * categories + category]
};

}  // namespace orv
