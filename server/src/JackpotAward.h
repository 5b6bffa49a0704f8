#pragma once
#include <cstdint>

namespace orv::server {

// The progressive jackpot's amount on the server's clock and shared record.
struct JackpotAward {
    // Tunables of the remote configuration.
    float incrementalReward = 30;  // coins per second since the last claim
    uint64_t floorReward = 400000;
    uint64_t epicFloorReward = 1200000;
    // The shared record.
    int64_t lastClaimTime = 0;
    int32_t epicStartOffset = 432000;  // from 00:00 UTC of the week's Monday
    int32_t epicDuration = 172800;

    static constexpr uint64_t kPayTableThreshold = 200;  // denomination from which the royal's win counts
    static constexpr uint64_t kPayTableBase = 400000;     // the five-credit royal at one dollar

    // rate x elapsed seconds (a 32-bit count, held at its maximum; single precision),
    // truncated; 0 when the last claim lies in the future.
    uint64_t TimeBasedReward(int64_t now) const;
    // 00:00 UTC of the Monday that begins the week of `now`.
    static int64_t WeekStart(int64_t now);
    int64_t EpicStartTime(int64_t now) const;
    bool IsEpic(int64_t now) const;
    // Time-based part + regular or epic floor; from denomination 200 also the royal's
    // paytable win less 400000 (never below zero).
    uint64_t Amount(int64_t now, uint64_t denomination, uint64_t payTableWin) const;
};

}  // namespace orv::server
