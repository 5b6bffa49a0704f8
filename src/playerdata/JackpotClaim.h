#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rules/Card.h"

namespace orv {

// How a jackpot claim ended: the server paid it, refused it (nothing was paid there), or
// gave no answer however often it was asked (it may have paid).
enum class JackpotClaimOutcome { Paid, Refused, Unanswered };

// A round seed the server signed for this player ("GetJackpotRoundSeeds"): a round at the
// jackpot stake is shuffled from it, and its claim carries it back.
struct JackpotRoundSeed {
    std::string seed;  // 32 hex digits
    int64_t issuedAt = 0;
    std::string signature;
};

// What a jackpot claim tells the server: the stake, the round's seed and holds (from which the
// server replays the deal and the draw), the tester's stacked cards if any, the round's number
// of hands and the one holding the royal, and an id that stays the same when a claim whose
// answer was lost is asked again.
struct JackpotClaim {
    std::string claimId;
    JackpotRoundSeed seed;
    std::vector<int32_t> held;        // slot positions 0-4
    std::vector<Card> stackedCards;   // in the order they were put on the deck
    int32_t handIndex = 0;            // 0: the main hand (see MultiHand)
    int32_t handCount = 1;
    uint64_t denomination = 0;
    int32_t betLevel = 0;
    int32_t gameMode = 0;
    uint64_t payTableWin = 0;
    std::string userName;
};

}  // namespace orv
