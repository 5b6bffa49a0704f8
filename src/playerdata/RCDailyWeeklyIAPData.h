/*
 * Holds four offers that may each be absent and lists them by name for a visitor. RecordJson uses
 * that list to read the offers from JSON and to write them back.
 */
#pragma once
#include <optional>

#include "playerdata/CloudSync.h"
#include "playerdata/RCFeatureData.h"
#include "playerdata/RCIAPData.h"

namespace orv {

// The daily and weekly special offers, each in a lower and a higher tier.
struct RCDailyWeeklyIAPData : RCFeatureData {
    std::optional<RCIAPData> DailyIAP_Lower;
    std::optional<RCIAPData> DailyIAP_Higher;
    std::optional<RCIAPData> WeeklySpecialIAP_Lower;
    std::optional<RCIAPData> WeeklySpecialIAP_Higher;

    bool operator==(const RCDailyWeeklyIAPData&) const = default;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        // These strings are the JSON member names, so after a rename an offer stored under the old
        // name is skipped and stays absent.
        visit("DailyIAP_Lower", self.DailyIAP_Lower, CloudSync::No);
        visit("DailyIAP_Higher", self.DailyIAP_Higher, CloudSync::No);
        visit("WeeklySpecialIAP_Lower", self.WeeklySpecialIAP_Lower, CloudSync::No);
        visit("WeeklySpecialIAP_Higher", self.WeeklySpecialIAP_Higher, CloudSync::No);
    }
};

}  // namespace orv
