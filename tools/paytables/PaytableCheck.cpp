/*
 * Compares a payout document with the categories the evaluators really return and describes each
 * mismatch in a line of text; an empty list means none was found. ReturnedCategories turns the
 * census of each variant into a bit set, and the caller passes these to Problems. Problems looks
 * at the variant ids first, then goes through the variants in order and has CheckEntry examine the
 * rows of each one's entry.
 */
#include "PaytableCheck.h"

#include "HandCensus.h"
#include "rules/EnumExtensions.h"

namespace orv::tools {

namespace {

PaytableCheck::Categories Classify() {
    PaytableCheck::Categories returned;
    for (int32_t mode = 0; mode < GameModeCount; ++mode) {
        const HandCensus::Counts counts = HandCensus::Count(static_cast<GameMode>(mode));
        for (int32_t hand = 0; hand < HandCount; ++hand) {
            // One hand in the whole deck is enough for a category to need a row.
            returned[static_cast<size_t>(mode)][static_cast<size_t>(hand)] = counts[static_cast<size_t>(hand)] > 0;
        }
    }
    return returned;
}

bool IsHand(int32_t value) { return value >= 0 && value < HandCount; }

void CheckEntry(const GameModePayout& entry, const std::bitset<HandCount>& returned,
                std::vector<std::string>& problems) {
    const std::string variant = EnumExtensions::GetName(entry.gameId);
    std::bitset<HandCount> seen;
    for (const PayoutHandValue& row : entry.hands) {
        const int32_t id = static_cast<int32_t>(row.handID);
        const std::string category = EnumExtensions::GetName(row.handID);
        // NONE is tested first because evaluators do return it, so the next test would let it
        // pass. That test checks the range before indexing the bit set.
        if (id == 0) {
            problems.push_back(variant + ": row NONE, which pays nothing and takes no row");
        } else if (!IsHand(id) || !returned[static_cast<size_t>(id)]) {
            problems.push_back(variant + ": row " + category + " is a category its evaluator never returns");
        } else if (seen[static_cast<size_t>(id)]) {
            problems.push_back(variant + ": more than one row for " + category);
        }
        // Marked whatever the row pays, so a row paying 0 is reported for that and not as missing
        // too.
        if (IsHand(id)) seen[static_cast<size_t>(id)] = true;
        // The negated form also catches NaN, for which the comparison is false.
        if (!(row.value > 0.0f)) {
            problems.push_back(variant + ": " + category + " pays " + GameModePayout::FormatPayoutValue(row.value) +
                               ", not above 0");
        }
    }
    // Starts at 1 because NONE takes no row.
    for (int32_t hand = 1; hand < HandCount; ++hand) {
        if (returned[static_cast<size_t>(hand)] && !seen[static_cast<size_t>(hand)]) {
            problems.push_back(variant + ": no row for " + EnumExtensions::GetName(static_cast<Hand>(hand)));
        }
    }
}

}  // namespace

// The first call enumerates every variant's deck, which is slow; later calls copy the stored
// result.
PaytableCheck::Categories PaytableCheck::ReturnedCategories() {
    static const Categories returned = Classify();  // a function of the evaluators only
    return returned;
}

std::vector<std::string> PaytableCheck::Problems(const Payouts& document, const Categories& returned) {
    std::vector<std::string> problems;
    for (size_t i = 0; i < document.payouts.size(); ++i) {
        const int32_t id = static_cast<int32_t>(document.payouts[i].gameId);
        // Such an entry matches no variant in the loop below, so it would go unnoticed without
        // this check.
        if (id < 0 || id >= GameModeCount) {
            problems.push_back("payouts[" + std::to_string(i) + "]: " + std::to_string(id) + " is not a variant");
        }
    }
    for (int32_t value = 0; value < GameModeCount; ++value) {
        const GameMode mode = static_cast<GameMode>(value);
        size_t entries = 0;
        for (const GameModePayout& entry : document.payouts) entries += entry.gameId == mode ? 1 : 0;
        if (entries == 0) {
            problems.push_back(EnumExtensions::GetName(mode) + ": no entry");
            // Skips the lookup below, whose result is dereferenced and so needs an entry to exist.
            continue;
        }
        if (entries > 1) {
            problems.push_back(EnumExtensions::GetName(mode) + ": " + std::to_string(entries) +
                               " entries, only the first is used");
        }
        CheckEntry(*document.FindGameModePayoutByMode(mode), returned[static_cast<size_t>(value)], problems);
    }
    return problems;
}

}  // namespace orv::tools
