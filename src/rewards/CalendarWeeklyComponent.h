#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "rewards/CalendarRewardCard.h"

namespace orv {

// The calendar's daily strip of reward cards, drawn from the calendar record.
class CalendarWeeklyComponent {
public:
    using DailyBonusCardState = CalendarRewardCard::DailyBonusCardState;

    // Draws from the player's record: weekDay -1 when today's claim completed the strip.
    void DrawWeekly(const std::function<void()>& ClaimWeekly);
    void DrawWeekly(int32_t weekDay, bool claimedToday, const std::function<void()>& ClaimWeekly);
    static DailyBonusCardState GetStateFromWeekDay(int32_t i, int32_t weekDay, bool claimedToday);
    void UpdateTimers();

    std::vector<std::unique_ptr<CalendarRewardCard>> cards;
};

}  // namespace orv
