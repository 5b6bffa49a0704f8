/*
 * Sets up the attribution SDK and passes ad revenue on to it. The handler registers itself in a
 * static pointer, through which the static LogAd finds the SDK, so ad code needs no reference to
 * the handler. Init does the whole start in one run: callbacks and keys first, then the player id
 * and settings, and the start of the SDK last.
 */
#include "telemetry/AttributionHandler.h"

#include <map>

#include "platform/log/Log.h"
#include "platform/sdk/AttributionSdk.h"
#include "telemetry/AnalyticsEventLogger.h"
#include "telemetry/Utils.h"

namespace orv {

AttributionHandler* AttributionHandler::instance = nullptr;

AttributionHandler::AttributionHandler(platform::AttributionSdk& sdk, std::function<std::string()> userId)
    : sdk_(sdk), userId_(std::move(userId)) {
    // The handler created last wins; LogAd reports through that one.
    instance = this;
}

AttributionHandler::~AttributionHandler() {
    // Clears the pointer only if it still refers to this object, so destroying an older handler
    // does not disconnect a newer one.
    if (instance == this) instance = nullptr;
}

std::string AttributionHandler::DevKey() { return ORV_ATTRIBUTION_DEV_KEY; }

void AttributionHandler::Init() {
    platform::Log::Line("[AttributionHandler] Starting the attribution SDK");
    // The callbacks capture nothing and just log, so they do not depend on this handler still
    // being alive when the SDK calls them.
    platform::AttributionSdk::Callbacks callbacks;
    callbacks.conversionDataSuccess = [](const std::string& data) { Utils::ComboLog("onConversionDataSuccess: " + data); };
    callbacks.conversionDataFail = [](const std::string& error) { Utils::ComboLogError("onConversionDataFail: " + error); };
    callbacks.appOpenAttribution = [](const std::string& data) { Utils::ComboLog("onAppOpenAttribution: " + data); };
    callbacks.appOpenAttributionFailure = [](const std::string& error) {
        Utils::ComboLogError("onAppOpenAttributionFailure: " + error);
    };
    callbacks.revenueValidation = [](const std::string& text) {
        platform::Log::Line("[AttributionHandler] Revenue validation: " + text);
    };
    sdk_.InitSDK(DevKey(), kAppId, std::move(callbacks));
    // The id is asked for here and not in the constructor, so the player has to be signed in
    // before Init. Without a userId function the id is an empty string.
    sdk_.SetCustomerUserId(userId_ ? userId_() : std::string());
    sdk_.StartPurchaseConnector({.store = "Google Play",
                                 .logSubscriptions = true,
                                 .logInAppPurchases = true,
                                 .validationCallbacks = true});
    sdk_.EnableTCFDataCollection(true);
    sdk_.SetConsentNonGDPR();
    // Comes last so that the id, the purchase connector and the consent settings are in place when
    // the SDK starts.
    sdk_.StartSDK();
    platform::Log::Line("[AttributionHandler] Attribution SDK started");
}

void AttributionHandler::LogAd(bool isRewarded, const std::string& country, const std::string& adUnit,
                               const std::string& network, double revenue) {
    if (instance == nullptr) {
        platform::Log::Warning("[AttributionHandler] No attribution handler; ad revenue not reported");
        return;
    }
    const std::map<std::string, std::string> parameters{{"country", country},
                                                        {"ad_unit", adUnit},
                                                        {"ad_type", isRewarded ? "Rewarded" : "Interstitial"},
                                                        {"placement", "FullScreen"}};
    instance->sdk_.LogAdRevenue({.monetizationNetwork = network,
                                 .mediationNetwork = AnalyticsEventLogger::MediationProvider(),
                                 .currency = "USD",
                                 .revenue = revenue},
                                parameters);
}

}  // namespace orv
