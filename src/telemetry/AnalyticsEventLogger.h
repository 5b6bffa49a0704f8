#pragma once
#include <cstdint>
#include <string>

#include "rules/GameMode.h"

namespace orv {

namespace platform {
class EventSink;
}

// What the ad-mediation SDK tells about an ad that was shown.
struct AdViewInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    // US dollars.
    double revenue = 0;
};

// One operation per analytics event. Each sends its record to the cloud analytics service
// (sink 1) and its event to the push-messaging SDK's analytics (sink 2), in that order, and
// some write a log line. Coin amounts go to sink 1 as 32-bit floats. Fire-and-forget; main
// thread. Before SetSinks (or with a null sink) the sends of that sink are skipped.
class AnalyticsEventLogger {
public:
    static constexpr const char* EVENT_AD_REQUEST_FAILED = "ad_request_failed";
    static constexpr const char* EVENT_BONUS_COLLECT = "bonus_collect";
    static constexpr const char* EVENT_DENOMINATION_CHANGED = "denomination_changed";
    static constexpr const char* EVENT_PURCHASE_UNSUCCESSFUL = "purchase_unsuccessful";
    static constexpr const char* EVENT_ADD_TO_CART = "add_to_cart";
    static constexpr const char* EVENT_TAP_SALE_BUTTON = "tap_sale_button";
    static constexpr const char* EVENT_OUT_OF_COINS = "out_of_coins";
    static constexpr const char* EVENT_AD_VIEW = "ad_view";
    static constexpr const char* EVENT_AD_VIEW_START = "ad_view_start";
    static constexpr const char* EVENT_GAME_MODE_ENTERED = "gameModeEntered";
    static constexpr const char* EVENT_GAME_ROUND_STARTED = "gameRoundStarted";
    static constexpr const char* EVENT_GAME_ROUND_COMPLETED = "gameRoundCompleted";
    static constexpr const char* EVENT_DOUBLE_UP_STARTED = "doubleUpStarted";
    static constexpr const char* EVENT_DOUBLE_UP_COMPLETED = "doubleUpCompleted";
    static constexpr const char* EVENT_IAP_FIRST_TIME_PURCHASE = "iapFirstConversion";

    // The standard ad-impression events of the two sinks.
    static constexpr const char* kServiceAdImpression = "adImpression";
    static constexpr const char* kMessagingAdImpression = "ad_impression";

    static void SetSinks(platform::EventSink* analyticsService, platform::EventSink* messagingAnalytics);
    // The build setting ORV_AD_MEDIATION_PROVIDER: the ad-mediation provider as the sinks name it.
    static std::string MediationProvider();

    static void LogFirstTimeIAPPurchase(const std::string& productID, double usdPrice);
    static void LogAdRequestFailed(const std::string& adType);
    static void LogBonusCollectTapped();
    static void LogGameModeEntered(GameMode gameMode);
    static void LogGameRoundStarted(GameMode gameMode, uint64_t denomination, int32_t betLevel, uint64_t totalBet);
    // gameResult: the paytable value of the final hand at the bet level.
    static void LogGameRoundCompleted(GameMode gameMode, uint64_t denomination, int32_t betLevel, uint64_t totalBet,
                                      int64_t gameResult, uint64_t coinsWon);
    static void LogDoubleUpStarted(uint64_t denomination, int32_t betLevel, uint64_t totalBet);
    // gameResult: the description text of the double-up's hand category.
    static void LogDoubleUpCompleted(uint64_t denomination, int32_t betLevel, uint64_t totalBet,
                                     const std::string& gameResult, uint64_t coinsWon);
    static void LogDenominationChanged(uint64_t denomination);
    static void LogPurchaseUnsuccessful(const std::string& reason);
    static void LogAddToCart();
    static void LogSaleButtonTapped();
    static void LogOutOfCoins();
    static void LogAdShowStart(bool isRV);
    static void LogAdView(const AdViewInfo& adInfo, bool isRV);
};

}  // namespace orv
