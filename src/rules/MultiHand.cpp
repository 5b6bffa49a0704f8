/*
 * Draws the extra hands of a round and works out what all hands pay. ExtraHandsFinalCards rebuilds
 * the cards left after the deal and gives each hand its own copy, shuffled in index order from one
 * random stream. FinalCards replays a single hand, relying on SeededRound for hand 0 and for the
 * deal. Pay and TotalWin then work on finished hands and need neither seed nor deck.
 */
#include "rules/MultiHand.h"

#include <algorithm>
#include <limits>

#include "platform/random/SeedRandom.h"
#include "rules/Deck.h"
#include "rules/Engine.h"
#include "rules/SeededRound.h"
#include "rules/Utils.h"

namespace orv {

namespace {

constexpr size_t kDealt = 5;
// The round seed's stream that shuffles the extra hands' copies, one after the other.
constexpr uint32_t kExtraHandsStream = 1;

}  // namespace

std::vector<std::array<Card, 5>> MultiHand::ExtraHandsFinalCards(GameMode mode, std::string_view seed,
                                                                 std::span<const Card> stacked,
                                                                 const std::array<bool, 5>& held,
                                                                 const std::array<Card, 5>& dealt, int handCount) {
    std::vector<std::array<Card, 5>> hands;
    if (handCount < 2 || handCount > kHandCounts.back()) return hands;
    auto random = platform::SeedRandom::FromHex(seed, kExtraHandsStream);
    if (!random) return hands;
    // The dealing deck below its stacked cards (they replace their equals), less the cards dealt
    // from there; the stacked cards beneath the five dealt stay on top.
    std::vector<Card> rest = Deck::OrderedCards(Utils::JokerCount(mode));
    for (const Card& card : stacked) std::erase(rest, card);
    // With 7 stacked cards the whole deal came from the stack and 2 remain; with 3, slots 3 and 4
    // came from the shuffled part.
    const size_t dealtFromStack = std::min(stacked.size(), kDealt);
    for (size_t slot = dealtFromStack; slot < kDealt; ++slot) {
        const auto found = std::find(rest.begin(), rest.end(), dealt[slot]);
        // Erases one copy only, so a dealt joker leaves the second one of a two-joker deck in
        // place.
        if (found != rest.end()) rest.erase(found);
    }
    // The stack is dealt from its end, so its undealt cards are the first ones.
    const std::span<const Card> top = stacked.first(stacked.size() - dealtFromStack);

    hands.reserve(static_cast<size_t>(handCount - 1));
    Deck deck;
    for (int index = 1; index < handCount; ++index) {
        deck.cards = rest;
        // The generator runs on from hand to hand while the cards restart from the same order, so
        // skipping or reordering a shuffle would change every later hand.
        deck.ShuffleWith(*random);
        // Added after the shuffle, at the end that is drawn first.
        deck.cards.insert(deck.cards.end(), top.begin(), top.end());
        std::array<Card, 5>& cards = hands.emplace_back(dealt);
        for (size_t slot = 0; slot < cards.size(); ++slot) {
            if (!held[slot]) cards[slot] = *deck.Draw();
        }
    }
    return hands;
}

std::optional<std::array<Card, 5>> MultiHand::FinalCards(GameMode mode, std::string_view seed,
                                                         std::span<const Card> stacked,
                                                         const std::array<bool, 5>& held, int handIndex) {
    // Must come before handIndex + 1 is formed, which would overflow for the largest int.
    if (handIndex < 0 || handIndex >= kHandCounts.back()) return std::nullopt;
    if (handIndex == 0) return SeededRound::FinalCards(mode, seed, stacked, held);
    const auto dealt = SeededRound::DealtCards(mode, seed, stacked);
    if (!dealt) return std::nullopt;
    // Hand 3 needs the shuffles of hands 1 and 2 first, so all three are built and the last is
    // taken.
    const auto hands = ExtraHandsFinalCards(mode, seed, stacked, held, *dealt, handIndex + 1);
    return hands.back();
}

std::vector<MultiHand::HandWin> MultiHand::Pay(const GameModePayout& paytable,
                                               std::span<const std::array<Card, 5>> hands, int32_t betLevel,
                                               uint64_t denomination) {
    std::vector<HandWin> wins;
    wins.reserve(hands.size());
    for (const auto& cards : hands) {
        const Hand hand = Engine::Evaluate(paytable.gameId, cards);
        wins.push_back({hand, paytable.CalculateWin(hand, betLevel, denomination)});
    }
    return wins;
}

uint64_t MultiHand::TotalWin(std::span<const HandWin> wins) {
    uint64_t total = 0;
    for (const HandWin& hand : wins) {
        // Compares with the room left, because the sum itself would wrap around.
        total = hand.win > std::numeric_limits<uint64_t>::max() - total ? std::numeric_limits<uint64_t>::max()
                                                                         : total + hand.win;
    }
    return total;
}

}  // namespace orv
