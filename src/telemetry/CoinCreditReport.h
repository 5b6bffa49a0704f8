#pragma once
#include <cstdint>
#include <string>

namespace orv {

namespace platform {
class EventSink;
struct StoreProduct;
}  // namespace platform

// Reports the coins the device credits itself to the game's own service as "coins_credited"
// events ({"source", "coins"}; a purchase adds "productID", "price", "currency" and
// "revenueUSD"), so its operator sees every source of coins. Apart from the analytics
// facade and its sinks: the facade's events stay exactly as the dashboards declare them.
// Round wins are not reported here (the round events carry them). Main thread.
class CoinCreditReport {
public:
    static constexpr const char* EVENT_COINS_CREDITED = "coins_credited";
    static constexpr const char* kCalendar = "calendar";
    static constexpr const char* kPurchase = "purchase";
    static constexpr const char* kRewardedVideo = "rewarded_video";
    static constexpr const char* kWelcomeGrant = "welcome_grant";
    static constexpr const char* kAnnouncementReward = "announcement_reward";

    // Starts reporting to `sink` (the game service's analytics events) and listens to the
    // coin ledger; null stops both.
    static void SetSink(platform::EventSink* sink);
    // A ledger credit: reported when `reason` names a source above (purchases are reported
    // by Purchased, with their price).
    static void Credited(uint64_t coins, const std::string& reason);
    // The coins of one purchase of `product`; `usdPrice` its price as the game converts it.
    static void Purchased(const platform::StoreProduct& product, uint64_t coins, double usdPrice);
};

}  // namespace orv
