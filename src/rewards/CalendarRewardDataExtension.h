#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "playerdata/CalendarRewardData.h"
#include "playerdata/RCCalendarRewardData.h"
#include "rewards/CalendarGiftState.h"

namespace orv {

// The calendar's rules over the live player record and the remote configuration. A
// calendar day starts at 00:00 UTC-5 (05:00 UTC) whatever the device's zone and holds the
// moments from its first second to the next day's start; a monthly claim holds from its
// moment for MonthlyClaimValiditySeconds. The monthly cycle advances with daily claims, not
// with the calendar; once every gift of a cycle is claimed they stay claimed for the rest of
// its 30 claims (PreviousMonthCycleClaims then points at the next cycle's start). Main
// thread only.
class CalendarRewardDataExtension {
public:
    static constexpr int32_t UtcOffsetInHours = -5;
    static constexpr int32_t MonthCycleDays = 30;
    // How long a monthly claim counts as claimed.
    static constexpr int32_t MonthlyClaimValiditySeconds = 2592000;

    // The player's calendar record; null (with a log line) without a data manager.
    static CalendarRewardData* Data();
    // The configured calendar; null (with a log line) when none is configured.
    static const RCCalendarRewardData* RcData();

    // Unix seconds at which the next calendar day starts.
    static int64_t NextResetTime();
    static bool WasClaimedToday(int64_t timestamp);
    static bool WasWeeklyClaimedToday(const CalendarRewardData& value);
    // The streak position; a streak whose last claim is before yesterday is reset to 0
    // and the record saved with a cloud push.
    static int32_t GetWeekDay(CalendarRewardData& value);
    // The cycle day, 0 to 30.
    static int32_t CurrentMonthModuloDay();
    static std::optional<MontlyClaimData> GetClaimDateFor(int32_t day);
    static CalendarGiftState CanClaimMonthly(int32_t dayInMonth, int32_t currentDay);
    // The configured gift days that can be claimed now, in configuration order.
    static std::vector<int32_t> MonthlyClaimableDays();
    // Every configured gift day claimed within the validity (true for none configured).
    static bool AllMonthlyClaimed();
    // The index of the gift on today's cycle day, or -1.
    static int32_t MonthlyPossibleTodaysRewardIndex();
    // Records a monthly claim; once every gift is claimed the map is emptied.
    static void SetMonthlyClaimDate(int32_t day, int32_t ts);
    // Today's strip card or a monthly gift can be claimed.
    static bool isClaimableNow();
};

}  // namespace orv
