#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "rules/GameMode.h"
#include "rules/Hand.h"
#include "strategy/HandTables.h"

namespace orv {

// What a hold keeps, in the words of a strategy chart: "4 to a royal flush", "pair of
// 7s", "3 to a straight flush, one gap, 1 high card". A class looks only at the held
// cards (and, for a hold of all five, at the hand they make); high cards are the ranks
// whose pair pays. Wild cards (deuces, jokers) are counted apart: a chart is read for the
// number of wild cards dealt.
class HoldClass {
public:
    using Key = uint32_t;

    // How a key's words are merged with its neighbours in a chart: rules of one
    // `group` that stand next to each other become one line naming their ranks.
    struct Label {
        std::string text;   // the whole name
        std::string group;  // the name with "{R}" for the rank, or empty
        int rank = 0;       // the rank the group varies by, 2 to 14 (ace high)
        bool plural = false;  // the rank is written "jacks", not "J"
        // Or: neighbours of one group are listed by their part ("K Q J, A K Q"), and the
        // group alone stands for all of its `parts` when every one is there.
        std::string part;
        int parts = 0;
    };

    explicit HoldClass(const HandTables& tables);

    // Wild cards among the deck numbers `cards`.
    int Wilds(std::span<const int, 5> cards) const;
    // The class of the hold `held` (bit i keeps cards[i]) of five deck numbers; `made` is
    // the category of the whole hand (used when all five are held).
    Key Of(std::span<const int, 5> cards, uint32_t held, Hand made) const;
    // The words of `key` in a chart read with `dealtWilds` wild cards dealt.
    Label Name(Key key, int dealtWilds) const;
    // "one deuce", "two jokers", "no deuce"...
    std::string WildsTitle(int dealtWilds) const;
    bool HasWilds() const { return wild_ != Wild::None; }

    // Plain words for a final hand category ("four aces with a 2, 3 or 4").
    static std::string HandWords(Hand hand);

private:
    enum class Wild { None, Deuces, Jokers };

    bool IsWild(int card) const;
    bool IsHigh(int rank) const { return highFrom_ > 0 && (rank == 1 || rank >= highFrom_); }

    Wild wild_;
    int highFrom_;  // lowest rank (2 to 13) whose pair pays, ace always; 0 when no pair pays
};

}  // namespace orv
