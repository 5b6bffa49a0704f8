/*
 * Sorts a five-card hand into a payout category for each game mode and settles the double-up.
 * Evaluate picks an evaluator, which runs one of three ladders: Natural, Deuces or Jokers. Each
 * ladder has Analyse reduce the cards to a Shape and then tests categories in a fixed order, where
 * the first match wins. The wild-card tests near the end match exact totals and lean on that
 * order, so moving a step can change results.
 */
#include "rules/Engine.h"

#include <array>

namespace orv {

namespace {

enum class Wilds { None, Deuces, Jokers };

// The working values of one evaluation.
struct Shape {
    std::array<int32_t, 13> counts{};  // entry r - 1 counts rank r
    int32_t wildCount = 0;
    // Sizes of the largest and second largest groups of equal natural ranks. Both start at 1, so
    // single cards leave them and topRank unchanged; topRank means something once nHany1 is 2 or
    // more.
    int32_t nHany1 = 1;
    int32_t nHany2 = 1;
    int32_t topRank = 1;
    bool flush = false;
    // Five ranks in a row from ace-low up to nine-to-king. Ten-to-ace is kept apart in
    // aceHighStraight because it can be a royal flush. With wild cards both can be true: J Q K and
    // two wilds fit either.
    bool windowStraight = false;
    bool aceHighStraight = false;

    int32_t Count(int32_t rank) const { return counts[static_cast<size_t>(rank - 1)]; }
    bool NaturalAceHighStraight() const { return aceHighStraight && wildCount == 0; }
};

bool IsWildCard(const Card& card, Wilds wilds) {
    switch (wilds) {
        case Wilds::Deuces: return card.CardNumber == 2;
        case Wilds::Jokers: return card.CardNumber >= 14;
        case Wilds::None: break;
    }
    return false;
}

Shape Analyse(Engine::Cards cards, Wilds wilds) {
    Shape s;
    for (const Card& card : cards) {
        if (wilds == Wilds::Jokers && card.CardNumber >= 14) {
            ++s.wildCount;
        } else if (card.CardNumber >= 1 && card.CardNumber <= 13) {
            ++s.counts[static_cast<size_t>(card.CardNumber - 1)];
        }
    }
    // Deuces move from the rank table to the wild count, so none is counted twice. In A 2 3 4 5
    // the ranks A 3 4 5 stay filled and the deuce fills the gap as a wild.
    if (wilds == Wilds::Deuces) {
        s.wildCount = s.counts[1];
        s.counts[1] = 0;
    }

    // For K K 5 5 5 the kings set nHany1 to 2, then the fives push that 2 into nHany2 and set
    // nHany1 to 3 with topRank 5. For K K 5 5 the second pair isn't larger, so it lands in nHany2.
    for (int32_t rank = 13; rank >= 1; --rank) {
        if (wilds == Wilds::Deuces && rank == 2) continue;
        const int32_t v = s.Count(rank);
        if (v > s.nHany1) {
            if (s.nHany1 != 1) s.nHany2 = s.nHany1;
            s.nHany1 = v;
            s.topRank = rank;
        } else if (v > s.nHany2) {
            s.nHany2 = v;
        }
    }

    // Wild cards are skipped, so the natural cards alone must share a suit. A hand with a single
    // natural card therefore counts as a flush.
    s.flush = true;
    const Card* first = nullptr;
    for (const Card& card : cards) {
        if (IsWildCard(card, wilds)) continue;
        if (!first) {
            first = &card;
        } else if (card.CardSuit != first->CardSuit) {
            s.flush = false;
            break;
        }
    }

    // Nine windows of five ranks; the last starts at 9 and ends at the king.
    for (int32_t start = 1; start <= 9 && !s.windowStraight; ++start) {
        s.windowStraight = Engine::isWildStraight(
            std::span<const int32_t, 5>(s.counts.data() + (start - 1), 5), s.wildCount);
    }
    // Gathered by hand because the ace sits in the first entry, away from ten to king at the end.
    const std::array<int32_t, 5> aceHigh{s.Count(1), s.Count(13), s.Count(12), s.Count(11), s.Count(10)};
    s.aceHighStraight = Engine::isWildStraight(aceHigh, s.wildCount);
    return s;
}

// The number of the card that is not part of the four.
int32_t Kicker(Engine::Cards cards, int32_t fourRank) {
    for (const Card& card : cards) {
        // Returns the raw number, so an ace kicker is 1; the functions that grade four of a kind
        // rely on this.
        if (card.CardNumber != fourRank) return card.CardNumber;
    }
    return fourRank;
}

// The ladder without wild cards; `four` and `pair` supply the grading that differs between games.
// Straights can go first because they need five different ranks. A full house must precede three
// of a kind, and two pair must precede a pair, since the later test would accept the earlier hand
// too.
template <typename FourCategory, typename PairCategory>
Hand Natural(Engine::Cards cards, FourCategory four, PairCategory pair) {
    const Shape s = Analyse(cards, Wilds::None);
    if (s.aceHighStraight) return s.flush ? Hand::RoyalFlush : Hand::Straight;
    if (s.windowStraight) return s.flush ? Hand::StraightFlush : Hand::Straight;
    if (s.nHany1 == 4) return four(s.topRank, Kicker(cards, s.topRank));
    if (s.nHany1 == 3 && s.nHany2 == 2) return Hand::FullHouse;
    if (s.flush) return Hand::Flush;
    if (s.nHany1 == 3) return Hand::ThreeOfAKind;
    if (s.nHany1 == 2 && s.nHany2 == 2) return Hand::TwoPair;
    if (s.nHany1 == 2) return pair(s.topRank);
    return Hand::NONE;
}

Hand PlainFour(int32_t, int32_t) { return Hand::FourOfAKind; }

Hand BonusFour(int32_t rank, int32_t) {
    if (rank == 1) return Hand::FourAces;
    // Aces are already gone here; as rank 1 they would otherwise pass this test.
    if (rank <= 4) return Hand::Four2s3s4s;
    return Hand::Four5sThruKings;
}

Hand DoubleDoubleBonusFour(int32_t rank, int32_t kicker) {
    // The ace counts as a low kicker here: 3 3 3 3 A has kicker 1 and gives Four2Thru4PlusAThru4.
    // Four aces can't have an ace kicker, so their own test starts at 2.
    const bool lowKicker = kicker >= 1 && kicker <= 4;
    if (rank == 1) return kicker >= 2 && kicker <= 4 ? Hand::FourAcesPlus2Thru4 : Hand::FourAcesPlus5ThruK;
    if (rank <= 4) return lowKicker ? Hand::Four2Thru4PlusAThru4 : Hand::Four2Thru4Plus5ThruK;
    return Hand::Four5sThruKings;
}

Hand TripleDoubleBonusFour(int32_t rank, int32_t kicker) {
    const bool faceKicker = kicker >= 11 && kicker <= 13;
    if (rank == 1) return faceKicker ? Hand::FourAcesPlusKQJ : Hand::FourAces;
    // An ace kicker is 1 and falls outside the face range, so it is tested separately: four queens
    // with an ace give FourKsQsJsWithAKQJ.
    if (rank >= 11) return faceKicker || kicker == 1 ? Hand::FourKsQsJsWithAKQJ : Hand::FourKsQsJs;
    return Hand::Four2sThru10s;
}

// In the three pair tests the ace needs its own check because its rank of 1 lies below every
// threshold.
Hand JacksPair(int32_t rank) { return rank == 1 || rank >= 11 ? Hand::JacksOrBetter : Hand::NONE; }
Hand TensPair(int32_t rank) { return rank == 1 || rank >= 10 ? Hand::TensOrBetter : Hand::NONE; }
Hand KingsPair(int32_t rank) { return rank == 1 || rank == 13 ? Hand::KingsOrBetter : Hand::NONE; }

enum class DeucesKind { Plain, DoubleBonus, SuperBonus };

// The ladder for games where twos are wild. It has no step for two pair or a single pair, so three
// of a kind is the lowest category.
Hand Deuces(Engine::Cards cards, DeucesKind kind) {
    const Shape s = Analyse(cards, Wilds::Deuces);
    if (s.NaturalAceHighStraight()) return s.flush ? Hand::NaturalRoyalFlush : Hand::Straight;
    // Must come before the general five of a kind test, which also accepts four equal cards and
    // one deuce.
    if (kind == DeucesKind::SuperBonus && s.wildCount == 1 && s.nHany1 == 4) return Hand::FiveOfAKindWithOneDeuce;
    // Has to be settled here: the helpers below reject four wilds, and since the lone natural card
    // counts as a flush the hand would end up as Hand::Flush.
    if (s.wildCount == 4) {
        return kind != DeucesKind::Plain && s.Count(1) == 1 ? Hand::FourDeucesWithAce : Hand::FourDeuces;
    }
    // Comes before the straight flush step, because suited J Q K with two deuces also fits the
    // nine-to-king window.
    if (s.aceHighStraight && s.flush) return Hand::RoyalFlushWithWilds;
    if (Engine::isFiveOfKinds(s.nHany1, s.wildCount)) {
        if (kind != DeucesKind::DoubleBonus) return Hand::FiveOfAKind;
        // All natural cards in five of a kind share one rank, so any count above 0 identifies it.
        if (s.Count(1) > 0) return Hand::FiveAces;
        if (s.Count(3) + s.Count(4) + s.Count(5) > 0) return Hand::Five3s4s5s;
        return Hand::Five6ThruK;
    }
    if (s.windowStraight && s.flush) return Hand::StraightFlush;
    if (Engine::isFourOfKinds(s.nHany1, s.wildCount)) return Hand::FourOfAKind;
    if (Engine::isFullHouse(s.nHany1, s.nHany2, s.wildCount)) return Hand::FullHouse;
    if (s.flush) return Hand::Flush;
    if (s.windowStraight || s.aceHighStraight) return Hand::Straight;
    if (Engine::isThreeOfKinds(s.nHany1, s.nHany2, s.wildCount)) return Hand::ThreeOfAKind;
    return Hand::NONE;
}

// One joker (JokerPoker) or two (DoubleJokerPoker): the two jokers' royal flush is
// tested before five of a kind and they have no kings-or-better step.
Hand Jokers(Engine::Cards cards, bool doubleJoker) {
    const Shape s = Analyse(cards, Wilds::Jokers);
    if (s.NaturalAceHighStraight()) return s.flush ? Hand::NaturalRoyalFlush : Hand::Straight;
    const bool royal = s.aceHighStraight && s.flush;
    if (doubleJoker && royal) return Hand::RoyalFlushWithJoker;
    if (Engine::isFiveOfKinds(s.nHany1, s.wildCount)) return Hand::FiveOfAKind;
    if (royal) return Hand::RoyalFlushWithJoker;
    if (s.windowStraight && s.flush) return Hand::StraightFlush;
    if (Engine::isFourOfKinds(s.nHany1, s.wildCount)) return Hand::FourOfAKind;
    if (Engine::isFullHouse(s.nHany1, s.nHany2, s.wildCount)) return Hand::FullHouse;
    if (s.flush) return Hand::Flush;
    if (s.windowStraight || s.aceHighStraight) return Hand::Straight;
    if (Engine::isThreeOfKinds(s.nHany1, s.nHany2, s.wildCount)) return Hand::ThreeOfAKind;
    if (Engine::isTwoPair(s.nHany1, s.nHany2, s.wildCount)) return Hand::TwoPair;
    // Two pair needs no joker and three of a kind has taken a joker with a pair, so with a joker
    // this step sees four different ranks.
    if (!doubleJoker && Engine::isKingsOrBetter(s.nHany1, s.Count(1), s.Count(13), s.wildCount)) {
        return Hand::KingsOrBetter;
    }
    return Hand::NONE;
}

}  // namespace

// Modes listed together get the same category for the same cards. A value outside the listed modes
// gives NONE.
Hand Engine::Evaluate(GameMode mode, Cards cardSlots) {
    switch (mode) {
        case GameMode::JacksOrBetter:
        case GameMode::AllAmerican: return JacksOrBetter(cardSlots);
        case GameMode::DeucesWild:
        case GameMode::DoubleDeucesWild: return DeucesWild(cardSlots);
        case GameMode::JokerPoker: return JokerPoker(cardSlots);
        case GameMode::TensOrBetter: return TensOrBetter(cardSlots);
        case GameMode::DoubleJokerPoker: return DoubleJokerPoker(cardSlots);
        case GameMode::SuperBonusDeuces: return SuperBonusDeucesWild(cardSlots);
        case GameMode::DoubleBonusDeuces: return DoubleBonusDeucesWild(cardSlots);
        case GameMode::BonusVideoPoker:
        case GameMode::DoubleBonus:
        case GameMode::WhiteHotAces:
        case GameMode::UltraBonus: return BonusPoker(cardSlots);
        case GameMode::TripleBonus: return TripleBonusPoker(cardSlots);
        case GameMode::DoubleDoubleBonus: return DoubleDoubleBonusPoker(cardSlots);
        case GameMode::TripleDoubleBonus: return TripleDoubleBonusPoker(cardSlots);
    }
    return Hand::NONE;
}

// The evaluators below differ in their ladder and in the grading or kind they hand to it; the card
// analysis is shared.
Hand Engine::JacksOrBetter(Cards cardSlots) { return Natural(cardSlots, PlainFour, JacksPair); }
Hand Engine::TensOrBetter(Cards cardSlots) { return Natural(cardSlots, PlainFour, TensPair); }
Hand Engine::BonusPoker(Cards cardSlots) { return Natural(cardSlots, BonusFour, JacksPair); }
Hand Engine::TripleBonusPoker(Cards cardSlots) { return Natural(cardSlots, BonusFour, KingsPair); }
Hand Engine::DoubleDoubleBonusPoker(Cards cardSlots) { return Natural(cardSlots, DoubleDoubleBonusFour, JacksPair); }
Hand Engine::TripleDoubleBonusPoker(Cards cardSlots) { return Natural(cardSlots, TripleDoubleBonusFour, JacksPair); }
Hand Engine::DeucesWild(Cards cardSlots) { return Deuces(cardSlots, DeucesKind::Plain); }
Hand Engine::DoubleBonusDeucesWild(Cards cardSlots) { return Deuces(cardSlots, DeucesKind::DoubleBonus); }
Hand Engine::SuperBonusDeucesWild(Cards cardSlots) { return Deuces(cardSlots, DeucesKind::SuperBonus); }
Hand Engine::JokerPoker(Cards cardSlots) { return Jokers(cardSlots, false); }
Hand Engine::DoubleJokerPoker(Cards cardSlots) { return Jokers(cardSlots, true); }

Hand Engine::DoubleOrNothing(Cards cardSlots, int32_t selected, int32_t DoubleDownsInARow) {
    // Slot 0 is the dealer's card and slots 1 to 4 can be picked. Any other choice returns NONE,
    // the same result as a loss.
    if (selected < 1 || selected > 4) return Hand::NONE;
    const int32_t dealer = cardSlots[0].CardValue();
    const int32_t picked = cardSlots[static_cast<size_t>(selected)].CardValue();
    // Matches a count of exactly 5; 4 or 6 gives the ordinary win or tie.
    const bool fifth = DoubleDownsInARow == 5;
    if (picked > dealer) return fifth ? Hand::DoubleDownWin5Doubles : Hand::DoubleDownWin;
    if (picked == dealer) return fifth ? Hand::DoubleDownTie5Doubles : Hand::DoubleDownTie;
    return Hand::NONE;
}

bool Engine::isWildStraight(std::span<const int32_t, 5> rankCounts, int32_t wildCount) {
    int32_t filled = 0;
    for (const int32_t count : rankCounts) {
        // A rank held twice doesn't count as filled, so a pair spoils the straight: 5 5 6 7 with
        // one wild fills two ranks and needs four.
        if (count == 1) ++filled;
    }
    switch (wildCount) {
        case 0: return filled == 5;
        case 1: return filled >= 4;
        case 2: return filled >= 3;
        case 3: return filled >= 2;
        default: return false;
    }
}

// The natural group and the wilds must add up to exactly 4: a pair of nines with two wilds passes,
// while three nines with two wilds make 5 and belong to isFiveOfKinds.
bool Engine::isFourOfKinds(int32_t nHany1, int32_t wildCount) {
    switch (wildCount) {
        case 0: return nHany1 == 4;
        case 1: return nHany1 == 3;
        case 2: return nHany1 == 2;
        case 3: return nHany1 == 1;
        default: return false;
    }
}

// Here the sum must be 5. Without wilds there is no case, as a rank has four natural cards.
bool Engine::isFiveOfKinds(int32_t nHany1, int32_t wildCount) {
    switch (wildCount) {
        case 1: return nHany1 == 4;
        case 2: return nHany1 == 3;
        case 3: return nHany1 == 2;
        default: return false;
    }
}

bool Engine::isFullHouse(int32_t nHany1, int32_t nHany2, int32_t wildCount) {
    switch (wildCount) {
        case 0: return nHany1 == 3 && nHany2 == 2;
        case 1: return nHany1 == 2 && nHany2 == 2;
        // Two wilds with a pair already make four of a kind, so a full house takes at most one
        // wild.
        default: return false;
    }
}

bool Engine::isThreeOfKinds(int32_t nHany1, int32_t nHany2, int32_t wildCount) {
    switch (wildCount) {
        // Doesn't look at nHany2, so a full house passes too; the ladders test isFullHouse first.
        case 0: return nHany1 == 3;
        // A second pair is ruled out because two pairs and one wild make a full house.
        case 1: return nHany1 == 2 && nHany2 == 1;
        case 2: return nHany1 == 1;
        default: return false;
    }
}

bool Engine::isTwoPair(int32_t nHany1, int32_t nHany2, int32_t wildCount) {
    return wildCount == 0 && nHany1 == 2 && nHany2 == 2;
}

bool Engine::isKingsOrBetter(int32_t nHany1, int32_t ace, int32_t king, int32_t wildCount) {
    switch (wildCount) {
        case 0: return nHany1 == 2 && (king == 2 || ace == 2);
        // One wild pairs up with a lone king or ace: K 9 6 3 and a joker count as a pair of kings.
        case 1: return nHany1 == 1 && (king == 1 || ace == 1);
        default: return false;
    }
}

}  // namespace orv
