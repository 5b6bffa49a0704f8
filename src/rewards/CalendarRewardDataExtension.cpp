/*
 * Answers what the player can claim, from the saved record, the remote configuration and the
 * clock. Daily questions compare a timestamp with the start of the calendar day, derived from
 * NextResetTime. Monthly ones turn the running claim count into a cycle day with
 * CurrentMonthModuloDay and pass it to CanClaimMonthly, which also weighs the claim map and the
 * completed-cycle mark. GetWeekDay and SetMonthlyClaimDate can change the record; the other rules
 * only read it.
 */
#include "rewards/CalendarRewardDataExtension.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "playerdata/DataManager.h"

namespace orv {

using platform::Clock;
using platform::Log;

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kOffsetSeconds = int64_t{CalendarRewardDataExtension::UtcOffsetInHours} * 3600;

// Rounds down rather than toward zero: -1 / 86400 gives -1, where plain division gives 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int64_t StartOfToday() { return CalendarRewardDataExtension::NextResetTime() - kSecondsPerDay; }

// A moment belongs to the calendar day that starts at or before it: a claim at 05:00:00 UTC
// is the new day's.
bool SinceDayStart(int64_t timestamp, int64_t dayStart) { return timestamp >= dayStart; }

// A monthly claim counts as claimed for MonthlyClaimValiditySeconds from its moment, the
// moment itself included.
bool StillClaimed(const MontlyClaimData& claim) {
    // The bound is exclusive: an age of 2591999 seconds still counts, 2592000 does not.
    return Clock::NowUnixSeconds() - claim.date < CalendarRewardDataExtension::MonthlyClaimValiditySeconds;
}

// After a completed cycle, the rest of its 30 daily claims: every gift stays claimed.
bool InCompletedCycle(const CalendarRewardData& data) {
    // ClaimMontly puts the mark ahead of the count when a cycle is completed early: with a mark of
    // 30, counts 28 and 29 still belong to the finished cycle and 30 starts a new one.
    return data.CurrentMonthlyClaims < data.PreviousMonthCycleClaims;
}

const std::vector<int32_t>& RewardingDays() {
    // Static, so the returned reference stays valid without a configuration; callers then see an
    // empty list instead of a null.
    static const std::vector<int32_t> none;
    const RCCalendarRewardData* rc = CalendarRewardDataExtension::RcData();
    return rc ? rc->calendarRewardingDays : none;
}

}  // namespace

CalendarRewardData* CalendarRewardDataExtension::Data() {
    if (!DataManager::HasInstance()) {
        Log::Line("DataManager or backend userData is null");
        return nullptr;
    }
    return &DataManager::Instance().Data.backend.userData.calendarRewardData;
}

const RCCalendarRewardData* CalendarRewardDataExtension::RcData() {
    if (!DataManager::HasInstance() || !DataManager::Instance().Data.remoteConfigData.calendarRewardData) {
        Log::Line("DataManager or remoteConfigData is null");
        return nullptr;
    }
    return &*DataManager::Instance().Data.remoteConfigData.calendarRewardData;
}

int64_t CalendarRewardDataExtension::NextResetTime() {
    // Shifts to calendar time, rounds down to the day, steps one day on and shifts back. At 17999
    // the shifted time is -1, its day is -1 and the result is 18000; at 18000 the result is
    // 104400, so the boundary second already belongs to the new day.
    const int64_t zoned = Clock::NowUnixSeconds() + kOffsetSeconds;
    return (FloorDiv(zoned, kSecondsPerDay) + 1) * kSecondsPerDay - kOffsetSeconds;
}

bool CalendarRewardDataExtension::WasClaimedToday(int64_t timestamp) { return SinceDayStart(timestamp, StartOfToday()); }

bool CalendarRewardDataExtension::WasWeeklyClaimedToday(const CalendarRewardData& value) {
    return WasClaimedToday(value.LastWeeklyClaimDate);
}

int32_t CalendarRewardDataExtension::GetWeekDay(CalendarRewardData& value) {
    const int64_t startOfYesterday = StartOfToday() - kSecondsPerDay;
    // A last claim yesterday or today keeps the streak, so after a claim at any hour the whole
    // next day remains to continue it.
    if (SinceDayStart(value.LastWeeklyClaimDate, startOfYesterday)) return value.CurrentWeeklyClaims;
    value.CurrentWeeklyClaims = 0;
    DataManager::Instance().SaveGameInfo(true, true);
    return 0;
}

int32_t CalendarRewardDataExtension::CurrentMonthModuloDay() {
    const CalendarRewardData* data = Data();
    if (data == nullptr) {
        Log::Line("User calendar reward data is null");
        return 0;
    }
    const int64_t cycleEnd = int64_t{data->PreviousMonthCycleClaims} + MonthCycleDays;
    // A cycle with gifts left holds at day 30: with a mark of 0 and 30 claims, 30 < 30 fails and
    // the result is 30, not 30 % 30 = 0, which would put the unclaimed gifts back in the future.
    if (data->CurrentMonthlyClaims < cycleEnd || AllMonthlyClaimed()) return data->CurrentMonthlyClaims % MonthCycleDays;
    return MonthCycleDays;
}

std::optional<MontlyClaimData> CalendarRewardDataExtension::GetClaimDateFor(int32_t day) {
    const CalendarRewardData* data = Data();
    if (data == nullptr) return std::nullopt;
    const auto& map = data->MonthlyClaimMap;
    const auto found = std::find_if(map.begin(), map.end(), [day](const MontlyClaimData& c) { return c.day == day; });
    if (found == map.end()) return std::nullopt;
    return *found;
}

CalendarGiftState CalendarRewardDataExtension::CanClaimMonthly(int32_t dayInMonth, int32_t currentDay) {
    if (currentDay < dayInMonth) return CalendarGiftState::Future;
    const CalendarRewardData* data = Data();
    // Must come before the map lookup: the map is emptied on completion, so without this the
    // finished cycle's gifts would look available again.
    if (data != nullptr && InCompletedCycle(*data)) return CalendarGiftState::Claimed;
    // An entry past its validity makes the gift available again.
    if (const auto claim = GetClaimDateFor(dayInMonth))
        return StillClaimed(*claim) ? CalendarGiftState::Claimed : CalendarGiftState::Awailable;
    const auto& days = RewardingDays();
    return std::find(days.begin(), days.end(), dayInMonth) != days.end() ? CalendarGiftState::Awailable
                                                                         : CalendarGiftState::NotClaimable;
}

std::vector<int32_t> CalendarRewardDataExtension::MonthlyClaimableDays() {
    std::vector<int32_t> claimable;
    const auto& days = RewardingDays();
    if (days.empty()) return claimable;
    const int32_t today = CurrentMonthModuloDay();
    for (int32_t day : days) {
        if (CanClaimMonthly(day, today) == CalendarGiftState::Awailable) claimable.push_back(day);
    }
    return claimable;
}

bool CalendarRewardDataExtension::AllMonthlyClaimed() {
    const auto& days = RewardingDays();
    const CalendarRewardData* data = Data();
    if (data != nullptr && InCompletedCycle(*data)) return true;
    const auto claimed = std::count_if(days.begin(), days.end(), [&](int32_t day) {
        if (data == nullptr) return false;
        return std::any_of(data->MonthlyClaimMap.begin(), data->MonthlyClaimMap.end(),
                           [&](const MontlyClaimData& c) { return c.day == day && StillClaimed(c); });
    });
    // With no gift days configured 0 == 0 gives true; with days but no record the count stays 0
    // and the answer is false.
    return static_cast<size_t>(claimed) == days.size();
}

int32_t CalendarRewardDataExtension::MonthlyPossibleTodaysRewardIndex() {
    const auto& days = RewardingDays();
    const int32_t today = CurrentMonthModuloDay();
    for (size_t i = 0; i < days.size(); ++i) {
        if (days[i] % MonthCycleDays == today) return static_cast<int32_t>(i);
    }
    return -1;
}

void CalendarRewardDataExtension::SetMonthlyClaimDate(int32_t day, int32_t ts) {
    CalendarRewardData* data = Data();
    if (data == nullptr) return;
    auto& map = data->MonthlyClaimMap;
    // Overwriting an existing entry keeps one per day, which matters because GetClaimDateFor
    // returns the first match.
    const auto found = std::find_if(map.begin(), map.end(), [day](const MontlyClaimData& c) { return c.day == day; });
    if (found != map.end())
        found->date = ts;
    else
        map.emplace_back(day, ts);
    // Tested after the write so that the new claim counts. ClaimMontly reads the empty map as the
    // sign of a completed cycle.
    if (AllMonthlyClaimed()) map.clear();
}

bool CalendarRewardDataExtension::isClaimableNow() {
    const CalendarRewardData* data = Data();
    if (data != nullptr && !WasWeeklyClaimedToday(*data)) return true;
    return !MonthlyClaimableDays().empty();
}

}  // namespace orv
