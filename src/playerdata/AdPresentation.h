/*
 * Holds the pacing state that the data manager reads and merges, and lists it once in VisitFields
 * so that storage code can walk it. The cloud merge treats the fields in three ways: purchase
 * times are copied from the cloud, most other times keep the higher value, and the two WriteOnly
 * fields keep the device's value.
 */
#pragma once
#include <cstdint>

#include "playerdata/CloudSync.h"

namespace orv {

// Unix-second timestamps (0 = never) and flags that pace popups, offers, grants and bonuses.
struct AdPresentation {
    // HourlyBonusClaimTime adds the bonus interval to this, so at 0 the claim time is long past
    // and a new player can claim at once.
    int64_t LastRewardTime = 0;
    int64_t LastAdShownTime = 0;
    int64_t LastSalePopupShownTime = 0;
    int64_t LastCollectReminderTime = 0;
    int64_t SecondDayCoinClaimTime = 0;
    int64_t LapsedPlayerCoinClaimTime = 0;
    int64_t JackpotAnouncmentRewardClaimTime = 0;
    // Copied from the cloud even when lower: a live 900 becomes 10 if the cloud holds 10.
    int64_t LastDailyBoughtTime = 0;
    int64_t LastWeeklyBoughtTime = 0;
    int64_t LastEpicJackpotAnouncmentPresented = 0;
    bool WasCalendarAnnouncementPresented = false;

    bool operator==(const AdPresentation&) const = default;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("LastRewardTime", self.LastRewardTime, CloudSync::Yes);
        visit("LastAdShownTime", self.LastAdShownTime, CloudSync::Yes);
        visit("LastSalePopupShownTime", self.LastSalePopupShownTime, CloudSync::Yes);
        visit("LastCollectReminderTime", self.LastCollectReminderTime, CloudSync::Yes);
        visit("SecondDayCoinClaimTime", self.SecondDayCoinClaimTime, CloudSync::Yes);
        visit("LapsedPlayerCoinClaimTime", self.LapsedPlayerCoinClaimTime, CloudSync::Yes);
        visit("JackpotAnouncmentRewardClaimTime", self.JackpotAnouncmentRewardClaimTime, CloudSync::Yes);
        visit("LastDailyBoughtTime", self.LastDailyBoughtTime, CloudSync::Yes);
        visit("LastWeeklyBoughtTime", self.LastWeeklyBoughtTime, CloudSync::Yes);
        visit("LastEpicJackpotAnouncmentPresented", self.LastEpicJackpotAnouncmentPresented, CloudSync::WriteOnly);
        visit("WasCalendarAnnouncementPresented", self.WasCalendarAnnouncementPresented, CloudSync::WriteOnly);
    }
};

}  // namespace orv
