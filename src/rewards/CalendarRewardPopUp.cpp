/*
 * Carries out the daily and monthly claims and tells the view what to show. Both start with
 * RecordForClaim, check the configuration, pay through Reward, update the record, save it and
 * refresh the calendar button. The popup closes itself after a delay once nothing is left to
 * claim. Calls to the view sit between changes to the record, so their order matters.
 */
#include "rewards/CalendarRewardPopUp.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameManager.h"
#include "rewards/CalendarRewardDataExtension.h"

namespace orv {

using platform::Clock;
using platform::Log;
using Calendar = CalendarRewardDataExtension;

CalendarRewardPopUp::CalendarRewardPopUp(ICalendarRewardView& view, std::function<bool()> checkConnection)
    : view_(view), checkConnection_(std::move(checkConnection)) {}

CalendarRewardData* CalendarRewardPopUp::RecordForClaim() const {
    // A missing connection check counts as offline.
    if (!checkConnection_ || !checkConnection_()) return nullptr;
    CalendarRewardData* data = Calendar::Data();
    if (data == nullptr) Log::Line("User data is null");
    return data;
}

void CalendarRewardPopUp::ClaimWeekly() {
    CalendarRewardData* data = RecordForClaim();
    if (data == nullptr) return;
    // The streak as of now: a popup left open past a missed day starts again at card 0.
    const int32_t index = Calendar::GetWeekDay(*data);
    const RCCalendarRewardData* rc = Calendar::RcData();
    if (rc == nullptr || index < 0 || static_cast<size_t>(index) >= rc->dailyRewardAmounts.size()) {
        Log::Line("rcData.dailyRewardAmounts is null or index out of range.");
        return;
    }
    Reward(rc->dailyRewardAmounts[static_cast<size_t>(index)]);
    // Passes the cycle day from before this claim; CurrentMonthlyClaims rises only below.
    view_.AnimateMonthlyProgress(Calendar::CurrentMonthModuloDay());
    data->LastWeeklyClaimDate = Clock::CurrentUnixTime();
    data->CurrentWeeklyClaims += 1;
    view_.DrawWeekly();
    // Wrapped after drawing: on the seventh claim the record holds 7 while the view draws, and
    // only then returns to 0.
    data->CurrentWeeklyClaims %= 7;
    data->CurrentMonthlyClaims += 1;
    // Must follow the increment, which can bring the cycle day up to a gift.
    if (Calendar::MonthlyClaimableDays().empty())
        ClosePopUpAfterDelay(WeeklyCloseDelay);
    else
        view_.PresentClaimToolTipIfPossible(true);
    DataManager::Instance().SaveGameInfo(true, true);
    view_.RefreshCalendarButton();
}

void CalendarRewardPopUp::ClaimMontly() {
    CalendarRewardData* data = RecordForClaim();
    if (data == nullptr) return;
    const int32_t index = view_.SelectedGiftIndex();
    const RCCalendarRewardData* rc = Calendar::RcData();
    const auto at = static_cast<size_t>(index);
    if (rc == nullptr || index < 0 || at >= rc->calendarRewardingDays.size()) {
        Log::Line("rcData.calendarRewardAmounts is null or index out of range.");
        return;
    }
    const int32_t dayInMonth = rc->calendarRewardingDays[at];
    // Asked again at the moment of payment, so a second tap on a gift already claimed pays
    // nothing.
    if (Calendar::CanClaimMonthly(dayInMonth, Calendar::CurrentMonthModuloDay()) != CalendarGiftState::Awailable) return;
    if (at >= rc->calendarRewardAmounts.size()) {
        Log::Line("rcData.calendarRewardAmounts is null or index out of range.");
        return;
    }
    Reward(rc->calendarRewardAmounts[at]);
    view_.PlayExitAnimFor(index);
    Calendar::SetMonthlyClaimDate(dayInMonth, Clock::CurrentUnixTime());

    bool close = false;
    // An entry was just written, so an empty map means SetMonthlyClaimDate found every gift
    // claimed and cleared it.
    const bool completed = data->MonthlyClaimMap.empty();
    if (!completed && !Calendar::MonthlyClaimableDays().empty()) {
        if (Calendar::WasWeeklyClaimedToday(*data)) view_.PresentClaimToolTipIfPossible(true);
    } else {
        // Nothing more can be claimed now: the cycle runs from the last multiple of 30 claims.
        // A completed one keeps its gifts claimed until the next multiple of 30.
        const int32_t claims = data->CurrentMonthlyClaims;
        const int32_t start = claims - claims % Calendar::MonthCycleDays;
        // Completed at 28 claims, start is 0 and the mark becomes 30, so the gifts stay claimed at
        // 28 and 29. Completed at exactly 30, start equals the count, the mark is 30 and a new
        // cycle begins at once. The max keeps the mark from moving back.
        data->PreviousMonthCycleClaims = completed && start < claims ? start + Calendar::MonthCycleDays
                                                                     : std::max(data->PreviousMonthCycleClaims, start);
        close = true;
    }
    DataManager::Instance().SaveGameInfo(true, true);
    view_.RefreshCalendarButton();
    // While today's card is still unclaimed the popup stays open for it.
    if (close && Calendar::WasWeeklyClaimedToday(*data)) ClosePopUpAfterDelay(MonthlyCloseDelay);
}

void CalendarRewardPopUp::Reward(uint64_t reward) {
    GameManager::AddCoins(reward, "CALENDAR_REWARD", true);
    EventManager::CoinsHaveBeenAdded(reward, DataManager::Instance().Data.backend.userData.TotalCoins - reward);
}

void CalendarRewardPopUp::ClosePopUpAfterDelay(float delay) {
    platform::Runtime* runtime = platform::Runtime::Current();
    // Without a runtime there is no timer to wait on, so the view is hidden at once.
    if (runtime == nullptr) {
        view_.Hide();
        return;
    }
    closeTimer_ = runtime->After(delay, [this] { view_.Hide(); });
}

}  // namespace orv
