/*
 * Holds counters and purchase totals that start at zero, compares them member by member and lists
 * them for a visitor. VisitFields passes each field by reference with its name and cloud mode, so
 * the visitor decides what is done with it.
 */
#pragma once
#include <cstdint>

#include "playerdata/CloudSync.h"

namespace orv {

// Lifetime counters.
struct GameStats {
    uint64_t TotalJackpotWin = 0;
    int32_t DrawCount = 0;
    int32_t VideoViews = 0;
    int32_t IapPurchases = 0;
    int32_t SessionsTotal = 0;
    int32_t SessionsSinceLastUpdate = 0;
    float IapTotalPurchaseAmount = 0;  // US dollars
    float IapHighestPurchasePoint = 0;  // US dollars
    float AdRevenue = 0;

    bool operator==(const GameStats&) const = default;

    // Self is deduced, so the same list serves a const record for reading and a mutable one for
    // filling in.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("TotalJackpotWin", self.TotalJackpotWin, CloudSync::Yes);
        visit("DrawCount", self.DrawCount, CloudSync::Yes);
        visit("VideoViews", self.VideoViews, CloudSync::Yes);
        visit("IapPurchases", self.IapPurchases, CloudSync::Yes);
        visit("SessionsTotal", self.SessionsTotal, CloudSync::Yes);
        visit("SessionsSinceLastUpdate", self.SessionsSinceLastUpdate, CloudSync::Yes);
        visit("IapTotalPurchaseAmount", self.IapTotalPurchaseAmount, CloudSync::Yes);
        visit("IapHighestPurchasePoint", self.IapHighestPurchasePoint, CloudSync::Yes);
        // The one field here not marked Yes; keep its mode when reordering or copying these lines.
        visit("AdRevenue", self.AdRevenue, CloudSync::WriteOnly);
    }
};

}  // namespace orv
