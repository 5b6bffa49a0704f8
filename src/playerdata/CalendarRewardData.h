/*
 * Holds weekly and monthly claim counters plus a list of monthly claims. The cloud merge replaces
 * the whole record, so a cloud copy without progress resets it to the defaults below.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "playerdata/CloudSync.h"
#include "playerdata/MontlyClaimData.h"

namespace orv {

// Calendar reward progress; travels to the cloud as one structured value.
struct CalendarRewardData {
    int32_t LastWeeklyClaimDate = 0;
    // Starts at -1, which keeps a fresh record distinct from one holding 0.
    int32_t CurrentWeeklyClaims = -1;
    int32_t CurrentMonthlyClaims = 0;
    int32_t PreviousMonthCycleClaims = -1;
    std::vector<MontlyClaimData> MonthlyClaimMap;

    bool operator==(const CalendarRewardData&) const = default;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        // The fields are marked No because they do not travel as separate entries of the flat map.
        visit("LastWeeklyClaimDate", self.LastWeeklyClaimDate, CloudSync::No);
        visit("CurrentWeeklyClaims", self.CurrentWeeklyClaims, CloudSync::No);
        visit("CurrentMonthlyClaims", self.CurrentMonthlyClaims, CloudSync::No);
        visit("PreviousMonthCycleClaims", self.PreviousMonthCycleClaims, CloudSync::No);
        visit("MonthlyClaimMap", self.MonthlyClaimMap, CloudSync::No);
    }
};

}  // namespace orv
