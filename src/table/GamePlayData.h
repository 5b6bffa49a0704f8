#pragma once
#include <cstdint>

namespace orv {

// One table visit's round record; a fresh one replaces it each time the table opens.
struct GamePlayData {
    bool IsDoubleDownNow = false;     // a double-up has been played since the last deal
    int32_t DoubleDownsInARow = 0;    // doubles of the current series, the running one included
    uint64_t savedDenomination = 0;   // taken at the deal; the round and its doubles pay with it
    int32_t currentCardIndex = -1;    // the picked double-up position, -1 when none
    uint64_t coinWinCount = 0;        // won by the last result: the stake of the next double
    bool didWonJackpot = false;       // the last result claimed the jackpot
};

}  // namespace orv
