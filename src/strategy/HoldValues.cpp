/*
 * Turns the hand counts of HandTables into the expected pay per credit of the 32 ways to hold a
 * dealt hand. The constructor weighs the counts with the pays once, leaving the royal flush
 * unpriced so that each query can bring its own royal pay. A query sorts the cards, looks up one
 * sum per subset, removes the hands that contain discarded cards and divides by the number of
 * draws. Ranked and Best then order these values by one integer key, so they agree on ties.
 */
#include "strategy/HoldValues.h"

#include <algorithm>
#include <bit>

#include "rules/Utils.h"

namespace orv {

// Reading the mode through tables_ requires that member to be initialised before royalCategory_,
// which their declaration order decides. The category is -1 when the deck never makes the royal.
HoldValues::HoldValues(std::shared_ptr<const HandTables> tables, const Pays& pays)
    : tables_(std::move(tables)), pays_(pays), royalCategory_(tables_->CategoryIndex(RoyalCategory(tables_->Mode()))) {
    const HandTables& t = *tables_;
    const int categories = t.CategoryCount();
    for (int c = 0; c < categories; ++c) {
        handPay_[static_cast<size_t>(c)] =
            c == royalCategory_ ? 0.0 : pays_[static_cast<size_t>(t.Categories()[static_cast<size_t>(c)])];
    }
    for (int size = 0; size < 5; ++size) {
        std::vector<Sum>& sums = sums_[static_cast<size_t>(size)];
        // One entry per set of this size, 270,725 for four cards of 52. The additions below rely
        // on new entries starting at zero.
        sums.resize(HandTables::Binomial(t.DeckSize(), size));
        for (uint32_t rank = 0; rank < sums.size(); ++rank) {
            const std::span<const uint32_t> counts = t.ContainingAll(size, rank);
            Sum& sum = sums[rank];
            for (int c = 0; c < categories; ++c) {
                sum.pay += handPay_[static_cast<size_t>(c)] * counts[static_cast<size_t>(c)];
            }
            if (royalCategory_ >= 0) sum.royal = counts[static_cast<size_t>(royalCategory_)];
        }
    }
    for (int held = 0; held <= 5; ++held) {
        // Ways to draw the missing cards from the deck less the five dealt: with three held of 52
        // that is Binomial(47, 2) = 1,081. Holding five gives 1.
        draws_[static_cast<size_t>(held)] = 1.0 / HandTables::Binomial(t.DeckSize() - 5, 5 - held);
    }
}

// Needs a bet level of at least 1, since it divides by it. Hands without a row in the table keep a
// pay of zero, and ids that would fall outside the array are skipped.
HoldValues::Pays HoldValues::PaysPerCredit(const GameModePayout& table, int32_t betLevel) {
    Pays pays{};
    for (const PayoutHandValue& row : table.hands) {
        if (row.handID == Hand::NONE || static_cast<int32_t>(row.handID) >= HandCount) continue;
        const float coins = table.FindPayoutHandValueByHand(row.handID, betLevel - 1);
        // Rounds to coins before dividing: 4000 coins at level 5 become 800 per credit.
        pays[static_cast<size_t>(row.handID)] = static_cast<double>(GameModePayout::RoundToCoins(coins)) / betLevel;
    }
    return pays;
}

// With wild cards only the natural royal takes the separate price; other royals keep their
// paytable value.
Hand HoldValues::RoyalCategory(GameMode mode) {
    return Utils::IsWild(mode) ? Hand::NaturalRoyalFlush : Hand::RoyalFlush;
}

// Expects ascending cards, as SubsetRanks does, and indexes the result by sorted position.
void HoldValues::SortedValues(std::span<const int, 5> dealt, double royal, std::array<double, 32>& values) const {
    std::array<uint32_t, 32> ranks;
    HandTables::SubsetRanks(dealt, ranks);
    // Stops before 31 because sums exist for up to four cards; the full hand is looked up by its
    // category.
    for (uint32_t m = 0; m < 31; ++m) {
        const Sum& sum = sums_[static_cast<size_t>(HandTables::SubsetSize(m))][ranks[m]];
        values[m] = sum.pay + royal * sum.royal;
    }
    const int category = tables_->CategoryOfHand(ranks[31]);
    values[31] = category == royalCategory_ ? royal : handPay_[static_cast<size_t>(category)];
    // Hands that contain the held cards and none of the discarded ones.
    for (uint32_t bit = 1; bit < 32; bit <<= 1) {
        for (uint32_t m = 0; m < 32; ++m) {
            if (!(m & bit)) values[m] -= values[m | bit];
        }
    }
    for (uint32_t m = 0; m < 32; ++m) values[m] *= draws_[static_cast<size_t>(HandTables::SubsetSize(m))];
}

// Insertion sort that carries the dealt positions along. Dealt 1, 52, 51, 53, 18 gives sorted 1,
// 18, 51, 52, 53 with positions 0, 4, 2, 1, 3.
std::array<double, 32> HoldValues::Values(std::span<const int, 5> dealt, double royal) const {
    std::array<int, 5> sorted;
    std::array<int, 5> position;  // dealt position of sorted[i]
    for (int i = 0; i < 5; ++i) {
        int j = i;
        while (j > 0 && sorted[static_cast<size_t>(j) - 1] > dealt[static_cast<size_t>(i)]) {
            sorted[static_cast<size_t>(j)] = sorted[static_cast<size_t>(j) - 1];
            position[static_cast<size_t>(j)] = position[static_cast<size_t>(j) - 1];
            --j;
        }
        sorted[static_cast<size_t>(j)] = dealt[static_cast<size_t>(i)];
        position[static_cast<size_t>(j)] = i;
    }
    std::array<double, 32> bySorted;
    SortedValues(sorted, royal, bySorted);
    std::array<double, 32> values;
    std::array<uint8_t, 32> held;
    held[0] = 0;
    values[0] = bySorted[0];
    for (uint32_t m = 1; m < 32; ++m) {
        // Extends the mask of m without its lowest bit, already done because it is smaller. With
        // those positions, m = 0b00110 becomes 0b10100.
        held[m] = static_cast<uint8_t>(held[m & (m - 1)] | 1u << position[static_cast<size_t>(std::countr_zero(m))]);
        values[held[m]] = bySorted[m];
    }
    return values;
}

namespace {

// Larger keys are better holds: the value's bits in an order in which integers compare
// like the doubles, the last five bits giving way to the hold (lower `held` first), so
// values within about 1e-14 of each other count as equal.
uint64_t OrderKey(double value, uint32_t held) {
    const auto bits = std::bit_cast<uint64_t>(value);
    // All ones for a negative value, so every bit is flipped and larger magnitudes sort lower;
    // zero otherwise, so only the sign bit is set.
    const auto negative = static_cast<uint64_t>(static_cast<int64_t>(bits) >> 63);
    return ((bits ^ (negative | uint64_t{1} << 63)) & ~uint64_t{31}) | (31 - held);
}

}  // namespace

std::array<Hold, 32> HoldValues::Ranked(std::span<const int, 5> dealt, double royal) const {
    const std::array<double, 32> values = Values(dealt, royal);
    std::array<uint64_t, 32> keys;
    for (uint32_t m = 0; m < 32; ++m) keys[m] = OrderKey(values[m], m);
    // A hold's place is the number of better ones (keys are distinct): each pair is
    // compared once.
    std::array<uint32_t, 32> place{};
    // Place 0 is the best hold. The distinct places form a permutation, so each entry of holds is
    // written once.
    for (uint32_t m = 0; m < 32; ++m) {
        uint32_t better = 0;
        for (uint32_t other = m + 1; other < 32; ++other) {
            const uint32_t above = keys[other] > keys[m];
            better += above;
            place[other] += 1 - above;
        }
        place[m] += better;
    }
    std::array<Hold, 32> holds;
    for (uint32_t m = 0; m < 32; ++m) holds[place[m]] = Hold{static_cast<uint8_t>(m), values[m]};
    return holds;
}

uint8_t HoldValues::BestOf(const std::array<double, 32>& values) {
    uint64_t best = 0;
    for (uint32_t m = 0; m < 32; ++m) best = std::max(best, OrderKey(values[m], m));
    // The low bits store 31 - held, so hold 9 is kept as 22 and comes back as 31 - 22.
    return static_cast<uint8_t>(31 - (best & 31));
}

Hold HoldValues::Best(std::span<const int, 5> dealt, double royal) const {
    const std::array<double, 32> values = Values(dealt, royal);
    const uint8_t held = BestOf(values);
    return Hold{held, values[held]};
}

}  // namespace orv
