/*
 * Turns the week day of the player's record into a state, an amount and an optional countdown for
 * the daily cards. The short DrawWeekly reads the record and passes its values to the long one,
 * which shifts the day after a claim and sets up the cards in order. UpdateTimers only refreshes
 * cards already drawn.
 */
#include "rewards/CalendarWeeklyComponent.h"

#include "platform/log/Log.h"
#include "rewards/CalendarRewardDataExtension.h"

namespace orv {

using platform::Log;
using Calendar = CalendarRewardDataExtension;

void CalendarWeeklyComponent::DrawWeekly(const std::function<void()>& ClaimWeekly) {
    CalendarRewardData* data = Calendar::Data();
    if (data == nullptr) {
        Log::Line("User calendar reward data is null");
        return;
    }
    const int32_t s = Calendar::GetWeekDay(*data);
    const bool c = Calendar::WasWeeklyClaimedToday(*data);
    // A day of 0 with today's claim already made means the strip has wrapped round after its last
    // card, so -1 stands for a finished strip.
    DrawWeekly(c && s == 0 ? -1 : s, c, ClaimWeekly);
}

void CalendarWeeklyComponent::DrawWeekly(int32_t weekDay, bool claimedToday, const std::function<void()>& ClaimWeekly) {
    if (cards.empty()) {
        Log::Line("Cards list is null or empty");
        return;
    }
    const bool completedToday = weekDay == -1;
    if (completedToday) {
        // With day -1 every index is greater, so GetStateFromWeekDay gives NotClaimable and card 0
        // alone gets the countdown.
        claimedToday = false;
    } else if (claimedToday) {
        // The record already points at the next day. With 3 and a claim today the day becomes 2:
        // cards 0 and 1 are Claimed, 2 is ClaimedToday and 3 counts down.
        weekDay -= 1;
    }
    const RCCalendarRewardData* rc = Calendar::RcData();
    int32_t i = 0;
    for (const auto& card : cards) {
        if (!card) {
            Log::Line("Encountered a null DailyBonusCard in cards list.");
            continue;
        }
        const DailyBonusCardState state = GetStateFromWeekDay(i, weekDay, claimedToday);
        if (rc == nullptr || rc->dailyRewardAmounts.size() < static_cast<size_t>(i) + 1) {
            Log::Line("rcData.dailyRewardAmounts is null or index out of range.");
            ++i;
            continue;
        }
        const bool countdown = (completedToday && i == 0) || (claimedToday && i == weekDay + 1);
        const int64_t endTime = countdown ? Calendar::NextResetTime() : -1;
        card->initialized = false;
        card->Setup(state, i + 1, rc->dailyRewardAmounts[static_cast<size_t>(i)], endTime,
                    static_cast<size_t>(i) + 1 == cards.size(), ClaimWeekly);
        ++i;
    }
}

CalendarWeeklyComponent::DailyBonusCardState CalendarWeeklyComponent::GetStateFromWeekDay(int32_t i, int32_t weekDay,
                                                                                          bool claimedToday) {
    if (i == weekDay) return claimedToday ? DailyBonusCardState::ClaimedToday : DailyBonusCardState::Claimable;
    return i > weekDay ? DailyBonusCardState::NotClaimable : DailyBonusCardState::Claimed;
}

void CalendarWeeklyComponent::UpdateTimers() {
    for (const auto& card : cards)
        if (card) card->UpdateTimer();
}

}  // namespace orv
