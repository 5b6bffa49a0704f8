#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "playerdata/CloudSync.h"

namespace orv {

// One special offer: its weekly windows, product and card texts.
struct RCIAPData {
    std::vector<int32_t> ResetWeekdays;  // 0 Sunday .. 6 Saturday (7 also Sunday)
    int32_t Duration = 0;                // seconds the offer stays open
    std::optional<std::string> ProductID;
    int32_t Bonus = 0;                   // percentage shown as bonus
    int32_t UserPPower = 0;              // purchase-power threshold
    int32_t StrikethroughAmount = 0;

    bool operator==(const RCIAPData&) const = default;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("ResetWeekdays", self.ResetWeekdays, CloudSync::No);
        visit("Duration", self.Duration, CloudSync::No);
        visit("ProductID", self.ProductID, CloudSync::No);
        visit("Bonus", self.Bonus, CloudSync::No);
        visit("UserPPower", self.UserPPower, CloudSync::No);
        visit("StrikethroughAmount", self.StrikethroughAmount, CloudSync::No);
    }
};

}  // namespace orv
