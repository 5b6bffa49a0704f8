/*
 * Checks a table of analytics calls: what exactly reaches sink 1 and sink 2, and what is logged.
 * Two recording sinks turn what they receive into text; the loop empties them, makes one call and
 * compares the recorded texts with the expected ones. The logger keeps its sinks in static state,
 * so they are set before the loop and taken away again at the end.
 */
#include "telemetry/AnalyticsEventLogger.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/sdk/EventSink.h"
#include "testing/LogCapture.h"

namespace orv {
namespace {

using platform::Json;

// Keeps what it is sent as text, in order of arrival, so that a whole send can be compared as one
// string.
class RecordingSink : public platform::EventSink {
public:
    // The expected texts list their keys alphabetically, the order in which dump() writes them
    // here, so the order in which the logger fills in its parameters does not show. A send without
    // parameters has to arrive as an empty object, as in "bonus_collect {}".
    void Send(const std::string& name, Json params) override { sent.push_back(name + " " + params.dump()); }
    std::vector<std::string> sent;
};

// One row of the table. An empty list means that the sink must receive nothing, and a null logLine
// that nothing may be logged.
struct Case {
    const char* operation;
    // Stored rather than run while the table is built, because the call has to happen after
    // SetSinks and while the log capture of its row exists.
    std::function<void()> call;
    // "name {params as JSON}"; floats print with a decimal point, integers without.
    std::vector<std::string> service;
    std::vector<std::string> messaging;
    const char* logLine;
};

// "$P" stands for the ad-mediation provider (a build setting).
std::string WithProvider(std::string text) {
    // Searches again from the start after each replacement and stops when no "$P" is left, so the
    // provider name must not contain "$P" itself. The text is a copy; the row in the table keeps
    // its placeholder.
    for (size_t at; (at = text.find("$P")) != std::string::npos;) {
        text.replace(at, 2, AnalyticsEventLogger::MediationProvider());
    }
    return text;
}

TEST(AnalyticsEventLoggerTest, EveryOperationSendsItsRecordAndEventToBothSinks) {
    using A = AnalyticsEventLogger;
    // In the LogAdView rows ad_ecpm_usd is the revenue times 1000: 0.1 gives 100.0 and 0.5 gives
    // 500.0. Sink 1 gets the revenue as a float, so 0.1 prints as 0.10000000149011612, while sink
    // 2 gets the double and prints 0.1; 0.5 is exact in both. An empty ad unit becomes the text
    // "null" in placement_name but stays empty in the other fields. The double-up records carry
    // the suffix "Event" in sink 1 but not in sink 2, and LogAdShowStart sends nothing to sink 1.
    const std::vector<Case> cases = {
        {"LogFirstTimeIAPPurchase", [] { A::LogFirstTimeIAPPurchase("coins_1", 4.5); },
         {R"(iapFirstConversion {"productID":"coins_1","revenueUSD":4.5})"}, {"iapFirstConversion {}"}, nullptr},
        {"LogAdRequestFailed", [] { A::LogAdRequestFailed("interstitial"); },
         {R"(ad_request_failed {"adType":"interstitial"})"}, {R"(ad_request_failed {"type":"interstitial"})"},
         "Ad request failed: interstitial"},
        {"LogBonusCollectTapped", [] { A::LogBonusCollectTapped(); }, {"bonus_collect {}"}, {"bonus_collect {}"},
         "Bonus Collect tapped."},
        {"LogGameModeEntered", [] { A::LogGameModeEntered(GameMode::DeucesWild); },
         {R"(gameModeEntered {"gameModeEnteredName":"DEUCES WILD"})"},
         {R"(gameModeEntered {"GameMode":"DEUCES WILD"})"}, nullptr},
        {"LogGameRoundStarted", [] { A::LogGameRoundStarted(GameMode::JacksOrBetter, 25, 5, 125); },
         {R"(gameRoundStarted {"gameModeName":"JACKS OR BETTER","gameRoundBetLevel":5,)"
          R"("gameRoundCoinDenomination":25.0,"gameRoundTotalBet":125.0})"},
         {R"(gameRoundStarted {"GameMode":"JACKS OR BETTER"})"}, nullptr},
        // 2^24 + 1 coins do not fit a 32-bit float: the last digit is lost, as the service stores it.
        {"LogGameRoundCompleted", [] { A::LogGameRoundCompleted(GameMode::JacksOrBetter, 25, 5, 125, 800, 16777217); },
         {R"(gameRoundCompleted {"gameModeName":"JACKS OR BETTER","gameRoundBetLevel":5,)"
          R"("gameRoundCoinDenomination":25.0,"gameRoundCoinsWon":16777216.0,"gameRoundResult":800.0,)"
          R"("gameRoundTotalBet":125.0})"},
         {R"(gameRoundCompleted {"GameMode":"JACKS OR BETTER"})"}, nullptr},
        {"LogDoubleUpStarted", [] { A::LogDoubleUpStarted(100, 3, 300); },
         {R"(doubleUpStartedEvent {"doubleUpBetLevel":3,"doubleUpCoinDenomination":100.0,"doubleUpTotalBet":300.0})"},
         {"doubleUpStarted {}"}, nullptr},
        {"LogDoubleUpCompleted", [] { A::LogDoubleUpCompleted(100, 3, 300, "YOU WIN", 600); },
         {R"(doubleUpCompletedEvent {"doubleUpBetLevel":3,"doubleUpCoinDenomination":100.0,)"
          R"("doubleUpCoinsWon":600.0,"doubleUpRoundResultStr":"YOU WIN","doubleUpTotalBet":300.0})"},
         {"doubleUpCompleted {}"}, nullptr},
        {"LogDenominationChanged", [] { A::LogDenominationChanged(25); }, {"denomination_changed {}"},
         {R"(denomination_changed {"denomination":25.0})"}, "Denomination changed to: 25"},
        {"LogPurchaseUnsuccessful", [] { A::LogPurchaseUnsuccessful("PaymentDeclined"); },
         {"purchase_unsuccessful {}"}, {R"(purchase_unsuccessful {"reason":"PaymentDeclined"})"},
         "Purchase unsuccessful. Reason: PaymentDeclined"},
        {"LogAddToCart", [] { A::LogAddToCart(); }, {"add_to_cart {}"}, {"add_to_cart {}"}, "Item added to cart."},
        {"LogSaleButtonTapped", [] { A::LogSaleButtonTapped(); }, {"tap_sale_button {}"}, {"tap_sale_button {}"},
         "Sale button tapped."},
        {"LogOutOfCoins", [] { A::LogOutOfCoins(); }, {"out_of_coins {}"}, {"out_of_coins {}"},
         "User ran out of coins."},
        {"LogAdShowStart(true)", [] { A::LogAdShowStart(true); }, {}, {R"(ad_view_start {"isRV":"True"})"}, nullptr},
        {"LogAdShowStart(false)", [] { A::LogAdShowStart(false); }, {}, {R"(ad_view_start {"isRV":"False"})"},
         nullptr},
        // 0.1 dollars become the float 0.1f; eCPM is computed in single precision.
        {"LogAdView(interstitial)",
         [] { A::LogAdView({"unit-7", "INTER", "NetA", "pl-1", 0.1}, false); },
         {R"(ad_view {"adFormat":"INTER","adUnitIdentifier":"unit-7","networkName":"NetA","revenueUSD":0.10000000149011612})",
          R"(adImpression {"ad_completion_status":"COMPLETED","ad_ecpm_usd":100.0,"ad_provider":"$P",)"
          R"("ad_store_dst_id":"Google Play","placement_id":"pl-1","placement_name":"unit-7",)"
          R"("placement_type":"INTERSTITIAL"})"},
         {R"(ad_impression {"ad_format":"INTER","ad_platform":"$P","ad_source":"NetA","ad_unit_name":"unit-7",)"
          R"("currency":"USD","value":0.1})",
          R"(ad_view {"AdUnitIdentifier":"unit-7"})"},
         nullptr},
        {"LogAdView(rewarded, no unit)",
         [] { A::LogAdView({"", "REWARDED", "NetB", "pl-2", 0.5}, true); },
         {R"(ad_view {"adFormat":"REWARDED","adUnitIdentifier":"","networkName":"NetB","revenueUSD":0.5})",
          R"(adImpression {"ad_completion_status":"COMPLETED","ad_ecpm_usd":500.0,"ad_provider":"$P",)"
          R"("ad_store_dst_id":"Google Play","placement_id":"pl-2","placement_name":"null",)"
          R"("placement_type":"REWARDED"})"},
         {R"(ad_impression {"ad_format":"REWARDED","ad_platform":"$P","ad_source":"NetB","ad_unit_name":"",)"
          R"("currency":"USD","value":0.5})",
          R"(ad_view {"AdUnitIdentifier":""})"},
         nullptr},
    };

    platform::Log::SetStderrEnabled(false);
    // The logger is given plain pointers to these locals, so they have to stay alive until
    // SetSinks(nullptr, nullptr) below.
    RecordingSink service;
    RecordingSink messaging;
    AnalyticsEventLogger::SetSinks(&service, &messaging);
    for (const Case& c : cases) {
        // Both sinks serve all rows; without clearing, the sends of earlier rows would count
        // against this one.
        service.sent.clear();
        messaging.sent.clear();
        // Created anew for each row, before the call, so that it holds the messages of this row
        // alone.
        testing::LogCapture capture;
        c.call();
        std::vector<std::string> expectedService;
        for (const auto& s : c.service) expectedService.push_back(WithProvider(s));
        std::vector<std::string> expectedMessaging;
        for (const auto& s : c.messaging) expectedMessaging.push_back(WithProvider(s));
        // Comparing whole vectors checks the number and the order of sends within one sink, for
        // example ad_view before adImpression in sink 1. The order between the two sinks is not
        // seen, since they record separately.
        EXPECT_EQ(service.sent, expectedService) << c.operation;
        EXPECT_EQ(messaging.sent, expectedMessaging) << c.operation;
        // A null logLine becomes an empty list, so a row that expects no message fails if one is
        // logged.
        const std::vector<std::string> expectedLog =
            c.logLine ? std::vector<std::string>{c.logLine} : std::vector<std::string>{};
        EXPECT_EQ(capture.Messages(), expectedLog) << c.operation;
    }
    // Detaches the sinks before they go out of scope; the static pointers would otherwise dangle
    // for later tests in the same process.
    AnalyticsEventLogger::SetSinks(nullptr, nullptr);
    AnalyticsEventLogger::LogOutOfCoins();  // no sinks: nothing to send, no crash
    platform::Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace orv
