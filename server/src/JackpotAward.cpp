/*
 * Adds up the jackpot in coins from the seconds since the last claim, one of two floors chosen by
 * a weekly UTC window, and a paytable term for high denominations.
 */
#include "server/JackpotAward.h"

#include <algorithm>
#include <cstdint>

#include "platform/time/Clock.h"

namespace orv::server {

namespace {
constexpr int64_t kDay = 86400;
}

uint64_t JackpotAward::TimeBasedReward(int64_t now) const {
    const int64_t elapsed = now - lastClaimTime;
    if (elapsed <= 0) return 0;
    const float reward = incrementalReward * static_cast<float>(std::min<int64_t>(elapsed, INT32_MAX));
    // Written as a negation so that NaN also gives 0.
    if (!(reward > 0.0f)) return 0;
    if (reward >= 18446744073709551616.0f) return UINT64_MAX;
    return static_cast<uint64_t>(reward);
}

int64_t JackpotAward::WeekStart(int64_t now) {
    int64_t days = now / kDay;
    // Division rounds toward zero, so second -1 must be moved from day 0 to day -1.
    if (now % kDay < 0) --days;
    const int32_t dayOfWeek = platform::Clock::ToUtc(days * kDay).dayOfWeek;  // 0 = Sunday
    // Monday (1) steps back 0 days, Sunday (0) steps back 6.
    return (days - (dayOfWeek + 6) % 7) * kDay;
}

int64_t JackpotAward::EpicStartTime(int64_t now) const { return WeekStart(now) + epicStartOffset; }

bool JackpotAward::IsEpic(int64_t now) const {
    const int64_t start = EpicStartTime(now);
    return start <= now && now <= start + epicDuration;
}

uint64_t JackpotAward::Amount(int64_t now, uint64_t denomination, uint64_t payTableWin) const {
    uint64_t amount = TimeBasedReward(now) + (IsEpic(now) ? epicFloorReward : floorReward);
    if (denomination >= kPayTableThreshold) {
        // Added before the base is compared and taken off, so a small win lowers the amount
        // without wrapping below zero.
        amount += payTableWin;
        amount = amount > kPayTableBase ? amount - kPayTableBase : 0;
    }
    return amount;
}

}  // namespace orv::server
