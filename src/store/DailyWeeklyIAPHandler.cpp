/*
 * Decides which daily and weekly offer is on sale and fills the store cards. SetupCards picks each
 * offer's tier by spend, tests its weekday windows against the clock and the last purchase time,
 * stores the result and passes it to the attached cards. A purchase event writes the purchase time
 * first and evaluates again afterwards, which is what hides the bought offer. The configuration
 * and purchase times live in DataManager; the card records point into that configuration.
 */
#include "store/DailyWeeklyIAPHandler.h"

#include <algorithm>

#include "platform/time/Clock.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "rewards/CalendarRewardDataExtension.h"
#include "store/IAPTimer.h"
#include "store/SingleIAPHandler.h"

namespace orv {

namespace {
constexpr int64_t kDay = 86400;
constexpr int64_t kWeek = 7 * kDay;

// Rounds towards negative infinity, where plain division rounds towards zero: -1 second belongs to
// day -1, not day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The higher tier starts exactly at its threshold. Below it the lower entry applies, and without
// one there is no offer, even if a higher entry exists.
const RCIAPData* Tier(const std::optional<RCIAPData>& lower, const std::optional<RCIAPData>& higher) {
    if (higher && DailyWeeklyIAPHandler::UserPPower() >= static_cast<float>(higher->UserPPower)) return &*higher;
    return lower ? &*lower : nullptr;
}

bool Sells(const std::optional<RCIAPData>& entry, const std::string& id) { return entry && entry->ProductID == id; }
}  // namespace

DailyWeeklyIAPHandler::DailyWeeklyIAPHandler() {
    purchase_ = EventManager::OnIAPPurchase.Subscribe(this, [this](const std::string& id) { OnIAPPurchase(id); });
    // No card is attached yet, so this fills only `daily` and `weekly`; after setting dailyIAP or
    // weeklyIAP the owner must call SetupCards again.
    SetupCards();
}

float DailyWeeklyIAPHandler::UserPPower() {
    return DataManager::Instance().Data.backend.userData.gameStats.IapTotalPurchaseAmount;
}

const RCIAPData* DailyWeeklyIAPHandler::DailyElement() {
    const auto& rc = DataManager::Instance().Data.remoteConfigData.dailyWeeklyIAPData;
    return rc ? Tier(rc->DailyIAP_Lower, rc->DailyIAP_Higher) : nullptr;
}

const RCIAPData* DailyWeeklyIAPHandler::WeeklyElement() {
    const auto& rc = DataManager::Instance().Data.remoteConfigData.dailyWeeklyIAPData;
    return rc ? Tier(rc->WeeklySpecialIAP_Lower, rc->WeeklySpecialIAP_Higher) : nullptr;
}

int64_t DailyWeeklyIAPHandler::GetDateTimeForDayOfWeek(int32_t dayOfWeek) {
    const int64_t today = FloorDiv(platform::Clock::NowUnixSeconds(), kDay);
    // Day 0 gives 4, Thursday, counting from Sunday as 0. The second modulo keeps days before 1970
    // in 0 to 6.
    const int64_t weekday = ((today + 4) % 7 + 7) % 7;  // 1970-01-01 was a Thursday
    const int64_t date = today + (((dayOfWeek % 7) + 7) % 7 - weekday);
    const int64_t offset = int64_t{CalendarRewardDataExtension::UtcOffsetInHours} * 3600;
    // Moves the date into the offset's zone, cuts it to a whole day, takes the next midnight there
    // and converts back. With an offset of -5 hours, UTC midnight falls on the previous local day,
    // so the result is 05:00 UTC on the requested date.
    return FloorDiv(date * kDay + offset, kDay) * kDay + kDay - offset;
}

std::pair<bool, int64_t> DailyWeeklyIAPHandler::IsEligibleForDisplay(const RCIAPData& iapData, int64_t lastBought,
                                                                     int64_t currentTime) {
    // The computed window belongs to the current calendar week, so it may have to move by one week
    // to reach the occurrence around `currentTime`. On Sunday 27 December 2026 at 02:00, Saturday
    // resolves to 2 January; moving back a week gives the window from 26 December 05:00 to 27
    // December 05:00, which is still open.
    for (int32_t w : iapData.ResetWeekdays) {
        int64_t start = GetDateTimeForDayOfWeek(w);
        int64_t end = start + iapData.Duration;
        if (end < currentTime) {
            start += kWeek;
            end += kWeek;
        } else if (end - kWeek > currentTime) {
            start -= kWeek;
            end -= kWeek;
        }
        // Both ends of the window count as open. A purchase at or after the start blocks this
        // window but not the next, whose start is later.
        if (start > lastBought && start <= currentTime && end >= currentTime) return {true, end};
    }
    return {false, -1};
}

void DailyWeeklyIAPHandler::SetupCards() {
    const int64_t now = platform::Clock::NowUnixSeconds();
    const AdPresentation& ads = DataManager::Instance().Data.backend.adPresentation;
    const auto evaluate = [now](const RCIAPData* data, int64_t lastBought) {
        if (!data) return Card{};
        const auto [eligible, end] = IsEligibleForDisplay(*data, lastBought, now);
        // `data` is kept even when the offer is not eligible. It points into the remote
        // configuration, so it is valid only until that is replaced.
        return Card{eligible, end, data};
    };
    daily = evaluate(DailyElement(), ads.LastDailyBoughtTime);
    weekly = evaluate(WeeklyElement(), ads.LastWeeklyBoughtTime);
    if (dailyIAP) SetupIAPCard(*dailyIAP, daily.eligible, daily.endTime, daily.data);
    if (weeklyIAP) SetupIAPCard(*weeklyIAP, weekly.eligible, weekly.endTime, weekly.data);
}

void DailyWeeklyIAPHandler::SetupIAPCard(SingleIAPHandler& iap, bool eligible, int64_t endTime, const RCIAPData* data) {
    if (!eligible || !data) {
        iap.active = false;
        return;
    }
    iap.active = true;
    if (iap.percentageLabel) iap.percentageLabel->SetText("+" + std::to_string(data->Bonus) + "%\nBONUS");
    if (iap.timer) {
        iap.timer->timerIsActive = true;
        iap.timer->SetEndTime(endTime);
    }
    // Clamped first, because a negative amount would wrap to a huge unsigned number.
    iap.fakeAmount = static_cast<uint64_t>(std::max(data->StrikethroughAmount, 0));
    iap.Setup(data->ProductID.value_or(""));
}

void DailyWeeklyIAPHandler::OnIAPPurchase(const std::string& ID) {
    DataManager& data = DataManager::Instance();
    const auto& rc = data.Data.remoteConfigData.dailyWeeklyIAPData;
    const int64_t now = platform::Clock::NowUnixSeconds();
    // Both tiers are compared, whichever is in force, so the match does not depend on the player's
    // current spend. The daily check below is separate: an id used by both offers marks both.
    if (rc && (Sells(rc->WeeklySpecialIAP_Lower, ID) || Sells(rc->WeeklySpecialIAP_Higher, ID))) {
        data.Data.backend.adPresentation.LastWeeklyBoughtTime = now;
        data.SaveGameInfo(true, true);
    }
    if (rc && (Sells(rc->DailyIAP_Lower, ID) || Sells(rc->DailyIAP_Higher, ID))) {
        data.Data.backend.adPresentation.LastDailyBoughtTime = now;
        data.SaveGameInfo(true, true);
    }
    // Any purchase leads here, even one that matches no offer. Without a current runtime there is
    // nothing to delay on, so the cards are evaluated at once.
    if (platform::Runtime* runtime = platform::Runtime::Current())
        refresh_ = runtime->After(0.3, [this] { SetupCards(); });
    else
        SetupCards();
}

}  // namespace orv
