#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "playerdata/CalendarRewardData.h"
#include "playerdata/CloudSync.h"
#include "playerdata/GameStats.h"
#include "playerdata/Review.h"

namespace orv {

// Identity, balance, pending grants, review state, statistics, calendar progress.
struct UserData {
    // The largest coin amount a record holds: what every store of the record (the save, the
    // cloud's signed 64-bit columns and JSON) keeps exactly. A larger one read from outside
    // is damage, not a balance.
    static constexpr uint64_t kMaxCoins = 9'223'372'036'854'775'807ULL;

    Review review;
    GameStats gameStats;
    CalendarRewardData calendarRewardData;
    uint32_t LegacyUserId = 0;
    std::optional<std::string> DisplayName;
    std::optional<std::string> UserId;
    uint64_t TotalCoins = 0;
    uint64_t SupportCoinGrant = 0;
    uint64_t AdjoeCoinReward = 0;  // has its own cloud key, never in the flat map

    // Sets the balance, nothing else.
    void SetCoins(uint64_t amount);

    bool operator==(const UserData&) const = default;

    // Self is deduced, so the same list serves a const record and one being written. The list is
    // kept by hand: a new member stays unknown to visitors until it gets a line here.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("review", self.review, CloudSync::No);
        visit("gameStats", self.gameStats, CloudSync::No);
        visit("calendarRewardData", self.calendarRewardData, CloudSync::No);
        visit("LegacyUserId", self.LegacyUserId, CloudSync::Yes);
        visit("DisplayName", self.DisplayName, CloudSync::Yes);
        visit("UserId", self.UserId, CloudSync::Yes);
        visit("TotalCoins", self.TotalCoins, CloudSync::Yes);
        visit("SupportCoinGrant", self.SupportCoinGrant, CloudSync::Yes);
        visit("AdjoeCoinReward", self.AdjoeCoinReward, CloudSync::No);
    }
};

}  // namespace orv
