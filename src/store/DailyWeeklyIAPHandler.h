#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "platform/runtime/Runtime.h"
#include "playerdata/EventSubscription.h"
#include "playerdata/RCIAPData.h"

namespace orv {

class SingleIAPHandler;

// Which daily and weekly offer the store shows now, and until when. Windows open on the
// configured weekdays at 05:00 UTC; the player's total spend picks the tier; a bought offer
// stays hidden for the rest of its window. Main thread only.
class DailyWeeklyIAPHandler {
public:
    // One offer card as the store should show it.
    struct Card {
        bool eligible = false;
        int64_t endTime = -1;  // unix seconds
        const RCIAPData* data = nullptr;
    };

    // Subscribes to purchases and runs SetupCards.
    DailyWeeklyIAPHandler();
    DailyWeeklyIAPHandler(const DailyWeeklyIAPHandler&) = delete;
    DailyWeeklyIAPHandler& operator=(const DailyWeeklyIAPHandler&) = delete;

    // The entry in force (nullptr when the configuration has none).
    static const RCIAPData* DailyElement();
    static const RCIAPData* WeeklyElement();
    static float UserPPower();

    // That weekday (0 Sunday .. 6 Saturday, 7 also Sunday) of the current Sunday-to-Saturday
    // UTC week, at the start of its calendar day (05:00 UTC), in unix seconds.
    static int64_t GetDateTimeForDayOfWeek(int32_t dayOfWeek);
    // (eligible, window end) for `currentTime`; (false, -1) when no window is open or the
    // offer was bought in the open one.
    static std::pair<bool, int64_t> IsEligibleForDisplay(const RCIAPData& iapData, int64_t lastBought, int64_t currentTime);

    // Evaluates both offers and sets up the cards (dailyIAP, weeklyIAP) that are set.
    void SetupCards();
    // Hides the card when not eligible; otherwise shows it with the bonus percentage, the
    // countdown to `endTime`, the product's price and coins and the crossed-out amount.
    static void SetupIAPCard(SingleIAPHandler& iap, bool eligible, int64_t endTime, const RCIAPData* data);
    // Records a bought offer, then re-evaluates 0.3 s later.
    void OnIAPPurchase(const std::string& ID);

    Card daily;
    Card weekly;
    SingleIAPHandler* dailyIAP = nullptr;
    SingleIAPHandler* weeklyIAP = nullptr;

private:
    EventSubscription purchase_;
    platform::Runtime::Registration refresh_;
};

}  // namespace orv
