/*
 * Numbers the hand categories shared by the paytables, the win calculation and the jackpot test.
 * Paytable reading casts stored integers straight to this type, so renumbering a member would
 * attach existing rows to another category.
 */
#pragma once
#include <cstdint>

namespace orv {

// Hand categories. Values are fixed: paytable documents store them as numbers.
enum class Hand : int32_t {
    // The default of a new paytable row; a lookup for it returns 0 without logging.
    NONE = 0,
    RoyalFlush = 1,
    StraightFlush = 2,
    FourOfAKind = 3,
    FullHouse = 4,
    Flush = 5,
    Straight = 6,
    ThreeOfAKind = 7,
    TwoPair = 8,
    JacksOrBetter = 9,
    NaturalRoyalFlush = 10,
    FourDeuces = 11,
    RoyalFlushWithWilds = 12,
    FiveOfAKind = 13,
    FourAces = 14,
    Four2s3s4s = 15,
    Four5sThruKings = 16,
    KingsOrBetter = 17,
    FourAcesPlus2Thru4 = 18,
    Four2Thru4PlusAThru4 = 19,
    FourAcesPlus5ThruK = 20,
    Four2Thru4Plus5ThruK = 21,
    FourAcesPlusKQJ = 22,
    FourKsQsJsWithAKQJ = 23,
    FourKsQsJs = 24,
    Four2sThru10s = 25,
    RoyalFlushWithJoker = 26,
    FiveAces = 27,
    Five3s4s5s = 28,
    Five6ThruK = 29,
    FourDeucesWithAce = 30,
    FiveOfAKindWithOneDeuce = 31,
    TensOrBetter = 32,
    DoubleDownWin = 33,
    DoubleDownWin5Doubles = 34,
    DoubleDownTie = 35,
    DoubleDownTie5Doubles = 36,
};

// One more than the highest value, 36, as the values run from 0 without gaps.
inline constexpr int32_t HandCount = 37;

}  // namespace orv
