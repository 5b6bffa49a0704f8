#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "rules/Card.h"
#include "rules/GameModePayout.h"
#include "rules/Hand.h"
#include "strategy/HandTables.h"

namespace orv {

// One of the 32 ways to play a dealt hand: bit i of `held` keeps the card at position i.
struct Hold {
    uint8_t held = 0;
    double value = 0.0;  // expected pay per credit
};

// Exact expected values of the holds of a dealt hand: every draw from the rest of the
// deck counted. A hold's value is an inclusion-exclusion over the cards it discards of
// the pay sums of all hands containing a set of dealt cards, so a hand is answered from
// 32 table reads. The royal flush (the jackpot's category) is priced per call.
class HoldValues {
public:
    using Pays = std::array<double, HandCount>;  // pay per credit, indexed by Hand value

    HoldValues(std::shared_ptr<const HandTables> tables, const Pays& pays);

    // What a finished hand pays per credit at a bet level (1 to 5), with the game's
    // rounding to whole coins: the royal flush row at bet level 5 pays 16 times.
    static Pays PaysPerCredit(const GameModePayout& table, int32_t betLevel);
    // The category that stands for the royal flush: NaturalRoyalFlush in a wild variant.
    static Hand RoyalCategory(GameMode mode);

    const HandTables& Tables() const { return *tables_; }
    const Pays& PayTable() const { return pays_; }
    // The royal flush's pay per credit from the paytable.
    double Royal() const { return pays_[static_cast<size_t>(RoyalCategory(tables_->Mode()))]; }

    // Value of every hold, indexed by `held`, for the dealt cards (deck numbers as in
    // HandTables, all distinct) with the royal flush paying `royal` per credit.
    std::array<double, 32> Values(std::span<const int, 5> dealt, double royal) const;
    std::array<double, 32> Values(std::span<const int, 5> dealt) const { return Values(dealt, Royal()); }

    // The 32 holds, best first; equal values (to about 1e-14) keep the order of `held`.
    std::array<Hold, 32> Ranked(std::span<const int, 5> dealt, double royal) const;
    // The best hold: the first of Ranked.
    Hold Best(std::span<const int, 5> dealt, double royal) const;
    // The first of Ranked for values indexed by `held`.
    static uint8_t BestOf(const std::array<double, 32>& values);

    // Values of the holds of `dealt` in the natural order of the cards: entry m is the
    // hold of the cards at the sorted positions of the bits of m. `dealt` must be sorted.
    void SortedValues(std::span<const int, 5> dealt, double royal, std::array<double, 32>& values) const;

private:
    struct Sum {
        double pay = 0.0;    // pay of the hands containing the set, the royal flush left out
        double royal = 0.0;  // royal flushes among them
    };

    std::shared_ptr<const HandTables> tables_;
    Pays pays_;
    int royalCategory_;
    std::array<std::vector<Sum>, 5> sums_;                       // [size][colex rank]
    std::array<double, HandTables::MaxCategories> handPay_{};  // by dense category, royal left out
    std::array<double, 6> draws_{};                            // draws for a hold of n cards
};

}  // namespace orv
