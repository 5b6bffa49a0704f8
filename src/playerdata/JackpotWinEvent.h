#pragma once
#include <cstdint>
#include <string>

#include "playerdata/CloudSync.h"

namespace orv {

// One entry of the shared jackpot winners list; field names are the JSON keys.
struct JackpotWinEvent {
    int32_t timestamp = 0;  // Unix seconds of the win
    std::string displayName;
    std::string userId;
    uint64_t winAmount = 0;
    int32_t gameMode = 0;  // a GameMode value

    bool operator==(const JackpotWinEvent&) const = default;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("timestamp", self.timestamp, CloudSync::No);
        visit("displayName", self.displayName, CloudSync::No);
        visit("userId", self.userId, CloudSync::No);
        visit("winAmount", self.winAmount, CloudSync::No);
        visit("gameMode", self.gameMode, CloudSync::No);
    }
};

}  // namespace orv
