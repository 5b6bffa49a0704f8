#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "playerdata/JackpotClaim.h"
#include "rules/Card.h"

namespace orv {

// One table visit's round record; a fresh one replaces it each time the table opens.
struct GamePlayData {
    bool IsDoubleDownNow = false;     // a double-up has been played since the last deal
    int32_t DoubleDownsInARow = 0;    // doubles of the current series, the running one included
    uint64_t savedDenomination = 0;   // taken at the deal; the round and its doubles pay with it
    int32_t currentCardIndex = -1;    // the picked double-up position, -1 when none
    uint64_t coinWinCount = 0;        // won by the last result: the stake of the next double
    bool didWonJackpot = false;       // the last result claimed the jackpot
    // A round at the jackpot stake: the server's seed its deck was shuffled from, the tester's
    // cards stacked on that deck, and the id its jackpot claim keeps when it is asked again.
    std::optional<JackpotRoundSeed> roundSeed;
    std::vector<Card> roundStack;
    std::string jackpotClaimId;
};

}  // namespace orv
