/*
 * Turns the rules' enumeration values into text and variant names back into values. Each
 * enumeration has a constant table of number, name and description, and the overloads differ only
 * in the table and the text field they hand to the shared lookup Text. ParseGameMode searches the
 * variants' table in the other direction, by name. The tables are built at compile time and
 * nothing here changes afterwards, so calls need no order or locking.
 */
#include "rules/EnumExtensions.h"

#include <array>
#include <cstdint>

namespace orv {

namespace {

// Holds the value as a plain integer so that one row type and one lookup serve all four
// enumerations. The views point at string literals, which live as long as the program.
struct Member {
    int32_t value;
    std::string_view name;
    std::string_view description;
};

// Rows are found by value, not by position, so their order does not matter. The joker's suit has
// no row and therefore shows as its number, 5.
constexpr std::array kSuits{
    Member{1, "Spades", "Spades"},
    Member{3, "Clubs", "Clubs"},
    Member{2, "Hearts", "Hearts"},
    Member{4, "Diamonds", "Diamonds"},
};

// Names and descriptions differ here: 15 is "WildTwo" by name and "wild two" in the description.
// The numbers must match CardNumber, since nothing in the table refers to the enumerators.
constexpr std::array kCardNumbers{
    Member{1, "Ace", "ace"},         Member{2, "Two", "two"},       Member{3, "Three", "three"},
    Member{4, "Four", "four"},       Member{5, "Five", "five"},     Member{6, "Six", "six"},
    Member{7, "Seven", "seven"},     Member{8, "Eight", "eight"},   Member{9, "Nine", "nine"},
    Member{10, "Ten", "ten"},        Member{11, "Jack", "jack"},    Member{12, "Queen", "queen"},
    Member{13, "King", "king"},      Member{14, "Joker", "joker"},  Member{15, "WildTwo", "wild two"},
    Member{16, "WildAce", "wild ace"},
};

// The names are also the keys of ParseGameMode, so renaming one changes which text is accepted.
// They must stay distinct because the first match wins.
constexpr std::array kGameModes{
    Member{0, "JacksOrBetter", "JACKS OR BETTER"},
    Member{1, "DeucesWild", "DEUCES WILD"},
    Member{2, "JokerPoker", "JOKER POKER"},
    Member{3, "TensOrBetter", "TENS OR BETTER"},
    Member{4, "DoubleDeucesWild", "DOUBLE DEUCES WILD"},
    Member{5, "DoubleJokerPoker", "DOUBLE JOKER POKER"},
    Member{6, "SuperBonusDeuces", "SUPER BONUS DEUCES"},
    Member{7, "DoubleBonusDeuces", "DOUBLE BONUS DEUCES"},
    Member{8, "BonusVideoPoker", "BONUS VIDEO POKER"},
    Member{9, "DoubleBonus", "DOUBLE BONUS"},
    Member{10, "WhiteHotAces", "WHITE HOT ACES"},
    Member{11, "TripleBonus", "TRIPLE BONUS"},
    Member{12, "UltraBonus", "ULTRA BONUS"},
    Member{13, "AllAmerican", "ALL AMERICAN"},
    Member{14, "DoubleDoubleBonus", "DOUBLE DOUBLE BONUS"},
    Member{15, "TripleDoubleBonus", "TRIPLE DOUBLE BONUS"},
};

// The array's size is deduced from its rows, so a new hand needs just its row. Without one, the
// lookup would return the hand's number instead of its text.
constexpr std::array kHands{
    Member{0, "NONE", "NONE"},
    Member{1, "RoyalFlush", "ROYAL FLUSH"},
    Member{2, "StraightFlush", "STRAIGHT FLUSH"},
    Member{3, "FourOfAKind", "FOUR OF A KIND"},
    Member{4, "FullHouse", "FULL HOUSE"},
    Member{5, "Flush", "FLUSH"},
    Member{6, "Straight", "STRAIGHT"},
    Member{7, "ThreeOfAKind", "THREE OF A KIND"},
    Member{8, "TwoPair", "TWO PAIR"},
    Member{9, "JacksOrBetter", "JACKS OR BETTER"},
    Member{10, "NaturalRoyalFlush", "NATURAL ROYAL FLUSH"},
    Member{11, "FourDeuces", "FOUR DEUCES"},
    Member{12, "RoyalFlushWithWilds", "ROYAL FLUSH WITH WILDS"},
    Member{13, "FiveOfAKind", "FIVE OF A KIND"},
    Member{14, "FourAces", "FOUR ACES"},
    Member{15, "Four2s3s4s", "FOUR 2s, 3s, 4s"},
    Member{16, "Four5sThruKings", "FOUR 5s THRU KINGS"},
    Member{17, "KingsOrBetter", "KINGS OR BETTER"},
    Member{18, "FourAcesPlus2Thru4", "FOUR ACES + 2 THRU 4"},
    Member{19, "Four2Thru4PlusAThru4", "FOUR 2s THRU 4s + A THRU 4"},
    Member{20, "FourAcesPlus5ThruK", "FOUR ACES + 5 THRU KING"},
    Member{21, "Four2Thru4Plus5ThruK", "FOUR 2s THRU 4s + 5 THRU KING"},
    Member{22, "FourAcesPlusKQJ", "FOUR ACES PLUS K, Q, J"},
    Member{23, "FourKsQsJsWithAKQJ", "FOUR Ks, Qs, Js WITH A, K, Q, J"},
    Member{24, "FourKsQsJs", "FOUR Ks, Qs, Js"},
    Member{25, "Four2sThru10s", "FOUR 2s THRU 10s"},
    Member{26, "RoyalFlushWithJoker", "ROYAL FLUSH WITH JOKER"},
    Member{27, "FiveAces", "FIVE ACES"},
    Member{28, "Five3s4s5s", "FIVE 3s, 4s, 5s"},
    Member{29, "Five6ThruK", "FIVE 6s THRU KINGS"},
    Member{30, "FourDeucesWithAce", "FOUR DEUCES WITH ACE"},
    Member{31, "FiveOfAKindWithOneDeuce", "FIVE OF A KIND WITH ONE DEUCE"},
    Member{32, "TensOrBetter", "TENS OR BETTER"},
    Member{33, "DoubleDownWin", "YOU WIN"},
    Member{34, "DoubleDownWin5Doubles", "YOU WIN - 5 DOUBLES PLAYED"},
    Member{35, "DoubleDownTie", "YOU TIE"},
    Member{36, "DoubleDownTie5Doubles", "YOU TIE - 5 DOUBLES PLAYED"},
};

// The member's text field, or the value's number when it is no member.
template <typename E, size_t N>
std::string Text(const std::array<Member, N>& members, E value, std::string_view Member::*field) {
    // The comparison is done on integers, so a value cast from outside the enumeration is still a
    // valid input.
    const int32_t number = static_cast<int32_t>(value);
    for (const Member& member : members) {
        // The pointer to member picks name or description, and the view is copied into a string
        // the caller owns.
        if (member.value == number) return std::string(member.*field);
    }
    // Covers values on either side of the table: Hand 37 gives "37" and GameMode -1 gives "-1".
    return std::to_string(number);
}

}  // namespace

// The argument's type chooses the table, which matters because the numbers overlap: 1 is Spades,
// Ace, DeucesWild or RoyalFlush.
std::string EnumExtensions::GetDescription(Suit value) { return Text(kSuits, value, &Member::description); }
std::string EnumExtensions::GetDescription(CardNumber value) { return Text(kCardNumbers, value, &Member::description); }
std::string EnumExtensions::GetDescription(GameMode value) { return Text(kGameModes, value, &Member::description); }
std::string EnumExtensions::GetDescription(Hand value) { return Text(kHands, value, &Member::description); }

std::string EnumExtensions::GetName(Suit value) { return Text(kSuits, value, &Member::name); }
std::string EnumExtensions::GetName(CardNumber value) { return Text(kCardNumbers, value, &Member::name); }
std::string EnumExtensions::GetName(GameMode value) { return Text(kGameModes, value, &Member::name); }
std::string EnumExtensions::GetName(Hand value) { return Text(kHands, value, &Member::name); }

// Reverses GetName for the listed variants. The number text that GetName returns for other values
// is not accepted, and neither is a description such as "DEUCES WILD".
std::optional<GameMode> EnumExtensions::ParseGameMode(std::string_view name) {
    for (const Member& member : kGameModes) {
        // Comparison is case-sensitive and covers the whole name. The cast yields a listed variant
        // because the number comes from the table.
        if (member.name == name) return static_cast<GameMode>(member.value);
    }
    return std::nullopt;
}

}  // namespace orv
