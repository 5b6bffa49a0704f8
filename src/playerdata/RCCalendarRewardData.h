/*
 * Holds three lists of calendar settings on top of RCFeatureData, compares them and hands them to
 * a visitor, each marked as not synced to the cloud.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "playerdata/CloudSync.h"
#include "playerdata/RCFeatureData.h"

namespace orv {

// Calendar configuration: monthly milestone days with their coins, and the daily strip.
struct RCCalendarRewardData : RCFeatureData {
    std::vector<int32_t> calendarRewardingDays;
    std::vector<uint64_t> calendarRewardAmounts;
    std::vector<uint64_t> dailyRewardAmounts;

    // The defaulted comparison includes the RCFeatureData base, so records with equal lists still
    // differ when their base parts do.
    bool operator==(const RCCalendarRewardData&) const = default;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("calendarRewardingDays", self.calendarRewardingDays, CloudSync::No);
        visit("calendarRewardAmounts", self.calendarRewardAmounts, CloudSync::No);
        visit("dailyRewardAmounts", self.dailyRewardAmounts, CloudSync::No);
    }
};

}  // namespace orv
