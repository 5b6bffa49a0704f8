/*
 * Turns a hold of a five-card hand into a 32-bit key, and the key into the words of a strategy
 * chart. Of packs what matters about the hold into bit fields and Name unpacks them, so the shifts
 * and widths written out in both must change together. The constructor learns from the hand tables
 * which cards are wild and from which rank a pair pays. Both directions depend on these settings,
 * so a key is to be named by an object built for the same variant.
 */
#include "strategy/HoldClass.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "rules/Utils.h"

namespace orv {

namespace {

constexpr int kNaturalCards = 52;

// Key layout: bits 0-2 wild cards held, 3-4 the kind, the rest by kind.
enum Kind : uint32_t { kMade = 0, kPaired = 1, kDistinct = 2 };

// The shift binds tighter than the mask, so the field is moved down first and then cut to size:
// Field(key, 5, 3) reads bits 5 to 7.
constexpr uint32_t Field(uint32_t key, int shift, int bits) { return key >> shift & ((1u << bits) - 1); }

// For natural cards only: card 51 gives 13, but a joker, 52 or 53, would give 14, so Of skips wild
// cards before asking.
int RankOf(int card) { return card / 4 + 1; }  // 1 (ace) to 13
int SuitOf(int card) { return card % 4; }
int AceHigh(int rank) { return rank == 1 ? 14 : rank; }

// Five-rank windows (A-5 to 10-A) that hold every rank of `ranks` (distinct, 1 to 13),
// starting at rank `lowest` or above.
int StraightWindows(std::span<const int> ranks, int lowest) {
    // all_of is true for an empty list, which would count all ten windows, so Of does not call
    // this without a natural card. For 7 and 8 the windows starting at 4, 5, 6 and 7 fit, giving
    // 4.
    int windows = 0;
    for (int low = lowest; low <= 10; ++low) {
        const bool fits = std::all_of(ranks.begin(), ranks.end(), [low](int rank) {
            // The ace is rank 1 here, so the 10 to ace window needs a test of its own for it.
            return (rank >= low && rank <= low + 4) || (rank == 1 && low == 10);
        });
        windows += fits ? 1 : 0;
    }
    return windows;
}

std::string RankWord(int rank) {  // 2 to 14
    switch (rank) {
        case 14: return "A";
        case 13: return "K";
        case 12: return "Q";
        case 11: return "J";
        default: return std::to_string(rank);
    }
}

std::string RankPlural(int rank) {
    switch (rank) {
        case 14: return "aces";
        case 13: return "kings";
        case 12: return "queens";
        case 11: return "jacks";
        default: return std::to_string(rank) + "s";
    }
}

std::string Count(int n, const std::string& one, const std::string& many) {
    static const std::array<const char*, 5> words{"no", "one", "two", "three", "four"};
    const std::string number = n >= 0 && n < 5 ? words[static_cast<size_t>(n)] : std::to_string(n);
    return number + ' ' + (n == 1 ? one : many);
}

std::string HighCards(int high) {
    if (high == 0) return "no high card";
    return std::to_string(high) + (high == 1 ? " high card" : " high cards");
}

// "open", "inside", "one gap": how many of the straights a draw could make are cut off
// by gaps or the ends of the ranks.
std::string Shape(int naturals, int windows) {
    // Neighbouring ranks away from the ends fit 6 - naturals windows, so the shortfall counts the
    // straights lost. 5 6 7 8 fits two, 6 - 4 - 2 = 0, open; 5 6 8 9 fits one and misses one,
    // inside; 5 6 8 fits two of three, one gap.
    const int missing = 6 - naturals - windows;
    if (missing <= 0) return "open";
    if (naturals == 4 || windows == 1) return missing == 1 ? "inside" : "double inside";
    return missing == 1 ? "one gap" : std::to_string(missing) + " gaps";
}

HoldClass::Label Plain(std::string text) {
    HoldClass::Label label;
    label.text = std::move(text);
    return label;
}

HoldClass::Label Ranked(std::string text, std::string group, int rank, bool plural) {
    HoldClass::Label label = Plain(std::move(text));
    label.group = std::move(group);
    label.rank = rank;
    label.plural = plural;
    return label;
}

}  // namespace

HoldClass::HoldClass(const HandTables& tables)
    : wild_(Utils::IsDeucesWild(tables.Mode())  ? Wild::Deuces
            : tables.DeckSize() > kNaturalCards ? Wild::Jokers
                                                : Wild::None),
      highFrom_(0) {
    // Each test overwrites the one before, so the order matters: the highest of these categories
    // that the deck makes decides. With none of them highFrom_ stays 0 and no card counts as high.
    if (tables.CategoryIndex(Hand::TensOrBetter) >= 0) highFrom_ = 10;
    if (tables.CategoryIndex(Hand::JacksOrBetter) >= 0) highFrom_ = 11;
    if (tables.CategoryIndex(Hand::KingsOrBetter) >= 0) highFrom_ = 13;
}

bool HoldClass::IsWild(int card) const {
    if (wild_ == Wild::Jokers) return card >= kNaturalCards;
    return wild_ == Wild::Deuces && RankOf(card) == 2;
}

int HoldClass::Wilds(std::span<const int, 5> cards) const {
    return static_cast<int>(std::count_if(cards.begin(), cards.end(), [this](int card) { return IsWild(card); }));
}

// Wild cards are only counted; the natural ones fill the front of ranks and suits. The key then
// takes one of three layouts: all five held, a pair or better among the naturals, or distinct
// ranks. Discarded cards matter only to the penalty and near fields at the end.
HoldClass::Key HoldClass::Of(std::span<const int, 5> cards, uint32_t held, Hand made) const {
    std::array<int, 5> ranks{};
    std::array<int, 5> suits{};
    uint32_t wilds = 0;
    int naturals = 0;
    for (size_t i = 0; i < 5; ++i) {
        if (!(held >> i & 1)) continue;
        if (IsWild(cards[i])) {
            ++wilds;
            continue;
        }
        ranks[static_cast<size_t>(naturals)] = RankOf(cards[i]);
        suits[static_cast<size_t>(naturals)] = SuitOf(cards[i]);
        ++naturals;
    }
    // A full hold is told by its category and wild cards alone, and the code below can count on at
    // most four held cards. The category must fit the six bits that Name reads.
    if (held == 31) return wilds | kMade << 3 | static_cast<uint32_t>(made) << 5;

    const std::span<int> held_ranks(ranks.data(), static_cast<size_t>(naturals));
    std::array<int, 15> perRank{};
    for (const int rank : held_ranks) ++perRank[static_cast<size_t>(AceHigh(rank))];
    int top = 0, topRank = 0, second = 0, kickers = 0, highKickers = 0;
    bool aces = false;
    // Going down from the ace with a strict comparison makes the higher of two equal groups the
    // top one. K K 7 7 gives top 2, topRank 13 and second 2; 7 7 K gives top 2, topRank 7 and one
    // kicker.
    for (int rank = 14; rank >= 2; --rank) {
        const int count = perRank[static_cast<size_t>(rank)];
        if (count == 0) continue;
        if (count == 1) {
            ++kickers;
            // perRank has the ace at 14, while IsHigh knows it as 1.
            highKickers += IsHigh(rank == 14 ? 1 : rank) ? 1 : 0;
        } else if (count > top) {
            second = top;
            top = count;
            topRank = rank;
        } else {
            second = count;
        }
        if (count >= 2 && rank == 14) aces = true;
    }
    if (top >= 2) {
        // Two pairs drop their rank, so they share one class unless one pair is aces: kings and
        // sevens get the same key as nines and fours.
        const bool twoPair = second == 2;
        return wilds | kPaired << 3 | static_cast<uint32_t>(top) << 5 |
               static_cast<uint32_t>(twoPair ? 0 : topRank) << 8 | static_cast<uint32_t>(second) << 12 |
               static_cast<uint32_t>(twoPair && aces) << 14 | static_cast<uint32_t>(kickers) << 15 |
               static_cast<uint32_t>(highKickers) << 17;
    }

    // The comparison stops at `naturals` because the unused slots hold 0, which is a real suit
    // too.
    const bool suited = naturals >= 2 && std::all_of(suits.begin() + 1, suits.begin() + naturals,
                                                     [&](int suit) { return suit == suits[0]; });
    const bool royal = suited && std::all_of(held_ranks.begin(), held_ranks.end(),
                                             [](int rank) { return rank == 1 || rank >= 10; });
    if (royal) {  // royal draws are told by their ranks: "3 to a royal flush: K Q J"
        uint32_t mask = 0;
        // Bit 0 is the ten and bit 4 the ace: K Q J sets bits 3, 2 and 1, a mask of 14. Windows,
        // high cards and discards are left out of the key, so they do not split a royal draw into
        // more classes.
        for (const int rank : held_ranks) mask |= 1u << (AceHigh(rank) - 10);
        return wilds | kDistinct << 3 | static_cast<uint32_t>(naturals) << 5 | 1u << 8 | 1u << 9 | mask << 20;
    }
    // Where deuces are wild, a straight through the deuce's place has only the wild cards
    // to fill it: those are counted apart, and only with a deuce held.
    const int lowest = wild_ == Wild::Deuces ? 3 : 1;
    const uint32_t windows = naturals == 0 ? 0 : static_cast<uint32_t>(StraightWindows(held_ranks, lowest));
    // The difference leaves the windows that start at the ace or the deuce, at most two, which
    // fits the field's two bits. 4 5 6 with a deuce has windows 2 (3-7 and 4-8) and low 1 (2-6).
    const uint32_t low = naturals == 0 || lowest == 1 || wilds == 0
                             ? 0
                             : static_cast<uint32_t>(StraightWindows(held_ranks, 1)) - windows;
    const auto high = static_cast<uint32_t>(
        std::count_if(held_ranks.begin(), held_ranks.end(), [this](int rank) { return IsHigh(rank); }));
    // Longer holds leave the rank at 0, so 4 5 6 and 7 8 9 can share a class when their other
    // fields agree.
    const uint32_t single = naturals == 1 ? static_cast<uint32_t>(AceHigh(ranks[0])) : 0;
    // With wild cards, a short suited draw is worth less when a discarded card shares its
    // suit (in a natural variant that changes too few plays to earn its chart lines).
    uint32_t penalty = 0;
    // One natural card or a suited hold also means that suits[0] belongs to a held card and speaks
    // for all the natural ones. The field is a single bit, so several such discards count like
    // one.
    if (wild_ != Wild::None && (naturals == 1 || suited) && naturals <= 3) {
        for (size_t i = 0; i < 5; ++i) {
            if (!(held >> i & 1) && !IsWild(cards[i]) && SuitOf(cards[i]) == suits[0]) penalty = 1;
        }
    }
    // A single card kept with a wild card is worth less when discarded cards near its rank
    // take places of the straights it could make.
    uint32_t near = 0;
    if (naturals == 1 && wilds > 0) {
        for (size_t i = 0; i < 5; ++i) {
            if (held >> i & 1 || IsWild(cards[i])) continue;
            // Two ranks fit one straight when they are at most 4 apart, with the ace taken high or
            // low, whichever is nearer. For a held 5 and a discarded ace, 14 - 5 = 9 but 5 - 1 =
            // 4, so the ace counts.
            const int gap = std::abs(AceHigh(RankOf(cards[i])) - AceHigh(ranks[0]));
            const int gapLow = std::abs(RankOf(cards[i]) - ranks[0]);
            // Discards of the held card's own rank are left out. The cap puts two and more into
            // one class and keeps the value within its two bits.
            if (std::min(gap, gapLow) <= 4 && RankOf(cards[i]) != ranks[0]) near = std::min(near + 1, 2u);
        }
    }
    return wilds | kDistinct << 3 | static_cast<uint32_t>(naturals) << 5 | static_cast<uint32_t>(suited) << 8 |
           static_cast<uint32_t>(royal) << 9 | windows << 10 | high << 13 | single << 16 | low << 25 | penalty << 27 | near << 28;
}

std::string HoldClass::WildsTitle(int dealtWilds) const {
    if (wild_ == Wild::Deuces) return Count(dealtWilds, "deuce", "deuces");
    if (wild_ == Wild::Jokers) return Count(dealtWilds, "joker", "jokers");
    return "";
}

// The key does not hold dealtWilds; it only decides what the suffix says of wild cards thrown
// away, so one key can read differently in two charts.
HoldClass::Label HoldClass::Name(Key key, int dealtWilds) const {
    const int wilds = static_cast<int>(Field(key, 0, 3));
    const uint32_t kind = Field(key, 3, 2);
    const std::string wildWord = wild_ == Wild::Jokers ? "joker" : "deuce";
    std::string suffix;
    // With three deuces dealt and one kept, dropped is 2 and the suffix reads ", discarding two
    // deuces".
    if (wilds < dealtWilds) {
        const int dropped = dealtWilds - wilds;
        suffix = ", discarding " + (dropped == 1 ? "the " + wildWord : Count(dropped, wildWord, wildWord + "s"));
    }
    const auto rankLabel = [&](const std::string& before, int rank, const std::string& after) {
        return Ranked(before + RankPlural(rank) + after + suffix, before + "{R}" + after + suffix, rank, true);
    };

    if (kind == kMade) {
        const auto hand = static_cast<Hand>(Field(key, 5, 6));
        if (hand == Hand::NONE) return Plain("all five cards (no win)" + suffix);
        const bool pat = hand != Hand::JacksOrBetter && hand != Hand::TensOrBetter && hand != Hand::KingsOrBetter &&
                         hand != Hand::TwoPair && hand != Hand::ThreeOfAKind;
        return Plain((pat ? "pat " + HandWords(hand) : HandWords(hand) + ", all five kept") + suffix);
    }

    if (kind == kPaired) {
        const int top = static_cast<int>(Field(key, 5, 3));
        const int topRank = static_cast<int>(Field(key, 8, 4));
        const int second = static_cast<int>(Field(key, 12, 2));
        const bool aces = Field(key, 14, 1) != 0;
        const int kickers = static_cast<int>(Field(key, 15, 2));
        const int highKickers = static_cast<int>(Field(key, 17, 2));
        std::string kicked;
        if (kickers > 0) {
            kicked = kickers == 1 ? " with a kicker" : " with " + std::to_string(kickers) + " kickers";
            if (highFrom_ > 0) kicked += " (" + HighCards(highKickers) + ")";
        }
        std::string made;  // what the wild cards make of the natural group
        if (wilds > 0) {
            static const std::array<const char*, 6> kinds{"", "", "", "three of a kind", "four of a kind",
                                                          "five of a kind"};
            // The natural group and the wild cards add up: a pair of 7s with one deuce is 2 + 1 =
            // 3 and reads "three of a kind (pair of 7s)". The first three entries are blank
            // because a pair with a wild card already makes 3.
            made = top + wilds <= 5 ? std::string(kinds[static_cast<size_t>(top + wilds)]) + " (" : "(";
        }
        const std::string close = wilds > 0 ? ")" : "";
        if (second == 2) return Plain(made + (aces ? "two pair with aces" : "two pair") + close + kicked + suffix);
        static const std::array<const char*, 5> groups{"", "", "pair of ", "three ", "four "};
        return rankLabel(made + groups[static_cast<size_t>(top)], topRank, close + kicked);
    }

    const int naturals = static_cast<int>(Field(key, 5, 3));
    const bool suited = Field(key, 8, 1) != 0;
    const bool royal = Field(key, 9, 1) != 0;
    const int windows = static_cast<int>(Field(key, 10, 3));
    const int high = static_cast<int>(Field(key, 13, 3));
    const int single = static_cast<int>(Field(key, 16, 4));
    const int low = static_cast<int>(Field(key, 25, 2));
    // Each note goes in front of the suffix so far, so the final order is near cards, suit,
    // discarded wild cards.
    if (Field(key, 27, 1) != 0) suffix = ", a card of its suit discarded" + suffix;
    if (const int near = static_cast<int>(Field(key, 28, 2)); near > 0) {
        suffix = ", " + Count(near, "card", "cards") + " near its rank discarded" + suffix;
    }
    const int total = naturals + wilds;
    const std::string highText = highFrom_ > 0 ? ", " + HighCards(high) : "";
    if (naturals == 0) {
        if (wilds == 0) return Plain("draw five new cards" + suffix);
        return Plain(Count(wilds, wildWord, wildWord + "s") + " only" + suffix);
    }
    if (naturals == 1) {
        const std::string with = wilds > 0 ? Count(wilds, wildWord, wildWord + "s") + " and " : "";
        return Ranked(with + "a single " + RankWord(single) + suffix, with + "a single {R}" + suffix, single, false);
    }
    const std::string to = std::to_string(total) + " to a";
    if (royal) {
        std::string cards;
        const uint32_t mask = Field(key, 20, 5);
        for (int rank = 14; rank >= 10; --rank) {
            if (mask >> (rank - 10) & 1) cards += ' ' + RankWord(rank);
        }
        // Entry n is the number of ways to choose n of the five royal ranks, and so of the masks
        // Of can produce: 10 for three cards. Wild cards do not enter into it.
        static const std::array<int, 6> combinations{1, 5, 10, 10, 5, 1};  // royal cards held of five
        HoldClass::Label label = Plain(to + " royal flush:" + cards + suffix);
        label.group = to + " royal flush" + suffix;
        label.part = cards.substr(1);
        label.parts = combinations[static_cast<size_t>(naturals)];
        return label;
    }
    const std::string through = low > 0 ? " (and " + Count(low, "straight", "straights") + " through the deuce)" : "";
    // Windows through the deuce count as well: A 3 4 with a deuce has none from 3 up, only A-5,
    // and is still a straight draw. A suited hold with neither falls through to the plain flush.
    if (suited && windows + low > 0) {
        return Plain(to + " straight flush, " + Shape(naturals, windows) + through + highText + suffix);
    }
    if (suited) return Plain(to + " flush" + highText + suffix);
    if (windows + low > 0) return Plain(to + " straight, " + Shape(naturals, windows) + through + highText + suffix);
    // This count covers the natural cards alone, unlike `total`; the wild cards are named after
    // it.
    return Plain(std::to_string(naturals) + " unsuited cards" + highText + (wilds > 0 ? " and " : "") +
                 (wilds > 0 ? Count(wilds, wildWord, wildWord + "s") : "") + suffix);
}

std::string HoldClass::HandWords(Hand hand) {
    switch (hand) {
        case Hand::NONE: return "no win";
        case Hand::RoyalFlush: return "royal flush";
        case Hand::StraightFlush: return "straight flush";
        case Hand::FourOfAKind: return "four of a kind";
        case Hand::FullHouse: return "full house";
        case Hand::Flush: return "flush";
        case Hand::Straight: return "straight";
        case Hand::ThreeOfAKind: return "three of a kind";
        case Hand::TwoPair: return "two pair";
        case Hand::JacksOrBetter: return "jacks or better";
        case Hand::NaturalRoyalFlush: return "natural royal flush";
        case Hand::FourDeuces: return "four deuces";
        case Hand::RoyalFlushWithWilds: return "wild royal flush";
        case Hand::FiveOfAKind: return "five of a kind";
        case Hand::FourAces: return "four aces";
        case Hand::Four2s3s4s: return "four 2s, 3s or 4s";
        case Hand::Four5sThruKings: return "four 5s to kings";
        case Hand::KingsOrBetter: return "kings or better";
        case Hand::FourAcesPlus2Thru4: return "four aces with a 2, 3 or 4";
        case Hand::Four2Thru4PlusAThru4: return "four 2s, 3s or 4s with an A, 2, 3 or 4";
        case Hand::FourAcesPlus5ThruK: return "four aces with a 5 to K";
        case Hand::Four2Thru4Plus5ThruK: return "four 2s, 3s or 4s with a 5 to K";
        case Hand::FourAcesPlusKQJ: return "four aces with a K, Q or J";
        case Hand::FourKsQsJsWithAKQJ: return "four kings, queens or jacks with an A, K, Q or J";
        case Hand::FourKsQsJs: return "four kings, queens or jacks";
        case Hand::Four2sThru10s: return "four 2s to 10s";
        case Hand::RoyalFlushWithJoker: return "royal flush with the joker";
        case Hand::FiveAces: return "five aces";
        case Hand::Five3s4s5s: return "five 3s, 4s or 5s";
        case Hand::Five6ThruK: return "five 6s to kings";
        case Hand::FourDeucesWithAce: return "four deuces with an ace";
        case Hand::FiveOfAKindWithOneDeuce: return "five of a kind with one deuce";
        case Hand::TensOrBetter: return "tens or better";
        // Catches each value without a case of its own, so a category added to Hand reads this way
        // until it gets one.
        default: return "double-up result";
    }
}

}  // namespace orv
