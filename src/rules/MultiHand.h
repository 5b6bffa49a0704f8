#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "rules/Card.h"
#include "rules/GameMode.h"
#include "rules/GameModePayout.h"
#include "rules/Hand.h"

namespace orv {

// The numbers of hands a round may play.
inline constexpr std::array<int, 4> kHandCounts{1, 3, 5, 10};

// A round of several hands from one deal. Hand 0 is the main hand, dealt and drawn as a single
// hand (SeededRound). Every other hand keeps the held cards and replaces the others, left to
// right, from its own copy of the cards left after the deal: the tester's stacked cards not yet
// dealt stay on top, the rest is shuffled by a stream of the round seed (platform::SeedRandom)
// that shuffles hand 1's copy first, then hand 2's, and so on. Each hand follows from the seed
// and its index alone, so the server replays any hand.
class MultiHand {
public:
    struct HandWin {
        Hand hand = Hand::NONE;
        uint64_t win = 0;
    };

    // Hands 1 to handCount - 1 after the draw, `dealt` being the round's deal (SeededRound::
    // DealtCards); none when `seed` is no seed or handCount is below 2 or above the largest of
    // kHandCounts.
    static std::vector<std::array<Card, 5>> ExtraHandsFinalCards(GameMode mode, std::string_view seed,
                                                                 std::span<const Card> stacked,
                                                                 const std::array<bool, 5>& held,
                                                                 const std::array<Card, 5>& dealt, int handCount);
    // Hand `handIndex` (0 the main hand) of the round after the draw; nothing when `seed` is no
    // seed or handIndex is no hand of the largest round.
    static std::optional<std::array<Card, 5>> FinalCards(GameMode mode, std::string_view seed,
                                                         std::span<const Card> stacked,
                                                         const std::array<bool, 5>& held, int handIndex);

    // Each hand's category in the paytable's variant and its coins at a bet level (1 to 5) and
    // denomination.
    static std::vector<HandWin> Pay(const GameModePayout& paytable, std::span<const std::array<Card, 5>> hands,
                                    int32_t betLevel, uint64_t denomination);
    // The round's win: the sum of its hands' wins (the largest coin count when it does not fit).
    static uint64_t TotalWin(std::span<const HandWin> wins);
};

}  // namespace orv
