#pragma once
#include <cstdint>

#include "playerdata/CloudSync.h"

namespace orv {

// One claimed monthly calendar milestone.
struct MontlyClaimData {
    MontlyClaimData(int32_t day, int32_t date) : day(day), date(date) {}

    int32_t day = 0;   // milestone day number
    int32_t date = 0;  // Unix seconds of the claim

    bool operator==(const MontlyClaimData&) const = default;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("day", self.day, CloudSync::No);
        visit("date", self.date, CloudSync::No);
    }
};

}  // namespace orv
