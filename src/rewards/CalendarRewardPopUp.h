#pragma once
#include <cstdint>
#include <functional>

#include "platform/runtime/Runtime.h"
#include "playerdata/CalendarRewardData.h"
#include "rewards/ICalendarRewardView.h"

namespace orv {

// The calendar popup's claims: today's strip card and the monthly gift of the open
// tooltip. Claims need a connection; coins go through the coin ledger with the reason
// "CALENDAR_REWARD" and the record is saved with a cloud push. Main thread only.
class CalendarRewardPopUp {
public:
    static constexpr float WeeklyCloseDelay = 1.0f;
    static constexpr float MonthlyCloseDelay = 0.9f;

    // `checkConnection` is the manual connection check (ConnectivityManager's
    // CheckInternetConnectionManualy): it refreshes and announces the state and says
    // whether the device is online.
    CalendarRewardPopUp(ICalendarRewardView& view, std::function<bool()> checkConnection);

    void ClaimWeekly();
    void ClaimMontly();
    // Credits `reward` and announces it for the balance animation.
    void Reward(uint64_t reward);
    // Hides the popup `delay` seconds from now (on the current runtime).
    void ClosePopUpAfterDelay(float delay);

private:
    // The record to claim on: null when offline or without a record.
    CalendarRewardData* RecordForClaim() const;

    ICalendarRewardView& view_;
    std::function<bool()> checkConnection_;
    platform::Runtime::Registration closeTimer_;
};

}  // namespace orv
