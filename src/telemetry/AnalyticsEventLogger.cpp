/*
 * Sends game, shop and ad events to two optional sinks. Public methods build the parameters
 * separately for each sink, because names and detail differ, and pass them to Service and
 * Messaging, which drop an event while their sink is null. SetSinks must therefore run before the
 * first event that is meant to arrive. Several methods also write a log line, which does not
 * depend on the sinks.
 */
#include "telemetry/AnalyticsEventLogger.h"

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/sdk/EventSink.h"
#include "rules/EnumExtensions.h"

namespace orv {

using platform::Json;

namespace {

// Both pointers are borrowed: nothing here deletes them, so a sink has to live until SetSinks
// replaces it or sets it to null.
platform::EventSink* g_service = nullptr;
platform::EventSink* g_messaging = nullptr;

// An event without parameters is sent with an empty JSON object, so the sink gets an object from
// these calls too.
void Service(const std::string& name, Json params = Json::object()) {
    if (g_service != nullptr) g_service->Send(name, std::move(params));
}

void Messaging(const std::string& name, Json params = Json::object()) {
    if (g_messaging != nullptr) g_messaging->Send(name, std::move(params));
}

// The service's "float" parameters are 32-bit: amounts above 2^24 lose their last digits.
Json Float(double value) { return Json(static_cast<double>(static_cast<float>(value))); }

// The records of sink 1: event name and parameters as the analytics dashboard declares them.
Json GameRoundStartedEvent(GameMode gameMode, uint64_t denomination, int32_t betLevel, uint64_t totalBet) {
    // Shared by the started and completed events, so a change to a key or type here affects both.
    // The bet level stays an integer; the two amounts go through Float.
    return Json{{"gameModeName", EnumExtensions::GetDescription(gameMode)},
                {"gameRoundCoinDenomination", Float(static_cast<double>(denomination))},
                {"gameRoundBetLevel", betLevel},
                {"gameRoundTotalBet", Float(static_cast<double>(totalBet))}};
}

// The double-up counterpart, also used for both start and completion. Its keys have their own
// prefix and it carries no game mode.
Json DoubleUpStartedEvent(uint64_t denomination, int32_t betLevel, uint64_t totalBet) {
    return Json{{"doubleUpCoinDenomination", Float(static_cast<double>(denomination))},
                {"doubleUpBetLevel", betLevel},
                {"doubleUpTotalBet", Float(static_cast<double>(totalBet))}};
}

// The messaging sink learns only the mode of a round, under a key that differs from the service's
// gameModeName.
Json GameModeParameter(GameMode gameMode) { return Json{{"GameMode", EnumExtensions::GetDescription(gameMode)}}; }

}  // namespace

// Replaces both sinks at once; passing null for one silences that sink and leaves the other
// working.
void AnalyticsEventLogger::SetSinks(platform::EventSink* analyticsService, platform::EventSink* messagingAnalytics) {
    g_service = analyticsService;
    g_messaging = messagingAnalytics;
}

std::string AnalyticsEventLogger::MediationProvider() { return ORV_AD_MEDIATION_PROVIDER; }

// Nothing here checks that the purchase is the first one, so the caller has to make sure of that.
// Product and price go to the service only; messaging receives the bare event.
void AnalyticsEventLogger::LogFirstTimeIAPPurchase(const std::string& productID, double usdPrice) {
    Service("iapFirstConversion", Json{{"productID", productID}, {"revenueUSD", Float(usdPrice)}});
    Messaging(EVENT_IAP_FIRST_TIME_PURCHASE);
}

void AnalyticsEventLogger::LogAdRequestFailed(const std::string& adType) {
    // The same ad type travels under two keys, "adType" for the service and "type" for messaging,
    // so the two calls cannot share one parameter object.
    Service("ad_request_failed", Json{{"adType", adType}});
    Messaging(EVENT_AD_REQUEST_FAILED, Json{{"type", adType}});
    platform::Log::Line("Ad request failed: " + adType);
}

void AnalyticsEventLogger::LogBonusCollectTapped() {
    Service(EVENT_BONUS_COLLECT);
    Messaging(EVENT_BONUS_COLLECT);
    platform::Log::Line("Bonus Collect tapped.");
}

void AnalyticsEventLogger::LogGameModeEntered(GameMode gameMode) {
    Service("gameModeEntered", Json{{"gameModeEnteredName", EnumExtensions::GetDescription(gameMode)}});
    Messaging(EVENT_GAME_MODE_ENTERED, GameModeParameter(gameMode));
}

void AnalyticsEventLogger::LogGameRoundStarted(GameMode gameMode, uint64_t denomination, int32_t betLevel,
                                               uint64_t totalBet) {
    Service("gameRoundStarted", GameRoundStartedEvent(gameMode, denomination, betLevel, totalBet));
    Messaging(EVENT_GAME_ROUND_STARTED, GameModeParameter(gameMode));
}

void AnalyticsEventLogger::LogGameRoundCompleted(GameMode gameMode, uint64_t denomination, int32_t betLevel,
                                                 uint64_t totalBet, int64_t gameResult, uint64_t coinsWon) {
    // Starts from the parameters of the started event and adds the outcome, so both records of a
    // round describe the bet in the same way.
    Json params = GameRoundStartedEvent(gameMode, denomination, betLevel, totalBet);
    // The result is signed, so a negative value keeps its sign through the conversion. Float may
    // round large amounts: 16777217 is sent as 16777216.
    params["gameRoundResult"] = Float(static_cast<double>(gameResult));
    params["gameRoundCoinsWon"] = Float(static_cast<double>(coinsWon));
    Service("gameRoundCompleted", std::move(params));
    Messaging(EVENT_GAME_ROUND_COMPLETED, GameModeParameter(gameMode));
}

void AnalyticsEventLogger::LogDoubleUpStarted(uint64_t denomination, int32_t betLevel, uint64_t totalBet) {
    Service("doubleUpStartedEvent", DoubleUpStartedEvent(denomination, betLevel, totalBet));
    Messaging(EVENT_DOUBLE_UP_STARTED);
}

void AnalyticsEventLogger::LogDoubleUpCompleted(uint64_t denomination, int32_t betLevel, uint64_t totalBet,
                                                const std::string& gameResult, uint64_t coinsWon) {
    Json params = DoubleUpStartedEvent(denomination, betLevel, totalBet);
    // This outcome is sent as the caller's text, unlike the numeric gameRoundResult of a normal
    // round.
    params["doubleUpRoundResultStr"] = gameResult;
    params["doubleUpCoinsWon"] = Float(static_cast<double>(coinsWon));
    Service("doubleUpCompletedEvent", std::move(params));
    Messaging(EVENT_DOUBLE_UP_COMPLETED);
}

void AnalyticsEventLogger::LogDenominationChanged(uint64_t denomination) {
    Service(EVENT_DENOMINATION_CHANGED);
    // The denomination reaches messaging as a double without passing through Float, so whole
    // numbers stay exact up to 2^53. The service is told only that a change happened.
    Messaging(EVENT_DENOMINATION_CHANGED, Json{{"denomination", static_cast<double>(denomination)}});
    platform::Log::Line("Denomination changed to: " + std::to_string(denomination));
}

void AnalyticsEventLogger::LogPurchaseUnsuccessful(const std::string& reason) {
    Service(EVENT_PURCHASE_UNSUCCESSFUL);
    // The reason goes to messaging and the log, while the service event carries no parameters.
    Messaging(EVENT_PURCHASE_UNSUCCESSFUL, Json{{"reason", reason}});
    platform::Log::Line("Purchase unsuccessful. Reason: " + reason);
}

void AnalyticsEventLogger::LogAddToCart() {
    Service(EVENT_ADD_TO_CART);
    Messaging(EVENT_ADD_TO_CART);
    platform::Log::Line("Item added to cart.");
}

void AnalyticsEventLogger::LogSaleButtonTapped() {
    Service(EVENT_TAP_SALE_BUTTON);
    Messaging(EVENT_TAP_SALE_BUTTON);
    platform::Log::Line("Sale button tapped.");
}

void AnalyticsEventLogger::LogOutOfCoins() {
    Service(EVENT_OUT_OF_COINS);
    Messaging(EVENT_OUT_OF_COINS);
    platform::Log::Line("User ran out of coins.");
}

void AnalyticsEventLogger::LogAdShowStart(bool isRV) {
    // Goes to messaging alone, and the flag is sent as the text "True" or "False", not as a JSON
    // boolean.
    Messaging(EVENT_AD_VIEW_START, Json{{"isRV", isRV ? "True" : "False"}});
}

// Reports one ad view as four events, two for each sink: a general view record and an ad
// impression record. The isRV flag affects only the placement type in the service's impression.
void AnalyticsEventLogger::LogAdView(const AdViewInfo& adInfo, bool isRV) {
    // Narrowed once so that both service events start from the same 32-bit revenue. The messaging
    // impression below uses the unrounded adInfo.revenue.
    const float revenue = static_cast<float>(adInfo.revenue);
    Service("ad_view", Json{{"adUnitIdentifier", adInfo.adUnitIdentifier},
                            {"adFormat", adInfo.adFormat},
                            {"networkName", adInfo.networkName},
                            {"revenueUSD", static_cast<double>(revenue)}});
    // The eCPM is the revenue of a thousand such views, so 0.0125 dollars becomes about 12.5. An
    // empty ad unit identifier is sent as the word "null" in placement_name, while the other three
    // events pass the empty string on unchanged.
    Service(kServiceAdImpression,
            Json{{"ad_provider", MediationProvider()},
                 {"ad_completion_status", "COMPLETED"},
                 {"ad_ecpm_usd", static_cast<double>(revenue * 1000.0f)},
                 {"placement_id", adInfo.networkPlacement},
                 {"placement_name", adInfo.adUnitIdentifier.empty() ? "null" : adInfo.adUnitIdentifier},
                 {"placement_type", isRV ? "REWARDED" : "INTERSTITIAL"},
                 {"ad_store_dst_id", "Google Play"}});
    // The value is in dollars for a single view, not per thousand, and is paired with its currency
    // code.
    Messaging(kMessagingAdImpression, Json{{"ad_platform", MediationProvider()},
                                           {"ad_source", adInfo.networkName},
                                           {"ad_format", adInfo.adFormat},
                                           {"ad_unit_name", adInfo.adUnitIdentifier},
                                           {"currency", "USD"},
                                           {"value", adInfo.revenue}});
    Messaging(EVENT_AD_VIEW, Json{{"AdUnitIdentifier", adInfo.adUnitIdentifier}});
}

}  // namespace orv
