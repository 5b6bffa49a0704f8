/*
 * Turns calls of the attribution interface into events for a sink, with StartSDK as the gate.
 * Reports pass through Send, which queues them until started_ is set; options and consent only
 * collect in settings_ and travel as one snapshot in the start event. InitSDK has to come before
 * StartSDK, which reads the app id and callbacks it stores.
 */
#include "platform/sdk/CloudAttributionSdk.h"

namespace orv::platform {

CloudAttributionSdk::CloudAttributionSdk(EventSink& sink) : sink_(sink) {}

void CloudAttributionSdk::InitSDK(const std::string& devKey, const std::string& appId, Callbacks callbacks) {
    appId_ = appId;
    callbacks_ = std::move(callbacks);
    // Only the presence of the key is reported, not the key.
    settings_["devKeySet"] = !devKey.empty();
}

void CloudAttributionSdk::SetCustomerUserId(const std::string& userId) {
    customerUserId_ = userId;
    Send("customer_user_id", Json{{"customerUserId", userId}});
}

void CloudAttributionSdk::StartPurchaseConnector(const PurchaseConnectorOptions& options) {
    settings_["purchaseStore"] = options.store;
    settings_["logSubscriptions"] = options.logSubscriptions;
    settings_["logInAppPurchases"] = options.logInAppPurchases;
    settings_["validationCallbacks"] = options.validationCallbacks;
}

void CloudAttributionSdk::EnableTCFDataCollection(bool enabled) { settings_["tcfDataCollection"] = enabled; }

void CloudAttributionSdk::SetConsentNonGDPR() { settings_["gdprApplies"] = false; }

void CloudAttributionSdk::StartSDK() {
    if (started_) return;
    started_ = true;
    // The start event goes out first, then the waiting reports in the order they were made.
    // Settings changed after this point are kept but not sent.
    Json start = settings_;
    start["appId"] = appId_;
    sink_.Send("sdk_start", std::move(start));
    for (auto& [name, params] : waiting_) sink_.Send(name, std::move(params));
    waiting_.clear();
    if (callbacks_.conversionDataFail) {
        callbacks_.conversionDataFail("no attribution service on this platform; conversion data unavailable");
    }
}

void CloudAttributionSdk::LogAdRevenue(const AttributionAdRevenue& revenue,
                                       const std::map<std::string, std::string>& additionalParameters) {
    Json params{{"monetizationNetwork", revenue.monetizationNetwork},
                {"mediationNetwork", revenue.mediationNetwork},
                {"currency", revenue.currency},
                {"revenue", revenue.revenue}};
    // An additional parameter with the same name as one of the four above, such as "currency",
    // replaces it.
    for (const auto& [key, value] : additionalParameters) params[key] = value;
    Send("ad_revenue", std::move(params));
}

void CloudAttributionSdk::UpdateServerUninstallToken(const std::string& token) {
    Send("uninstall_token", Json{{"token", token}});
}

void CloudAttributionSdk::Send(std::string name, Json params) {
    if (started_) {
        sink_.Send(name, std::move(params));
    } else {
        waiting_.emplace_back(std::move(name), std::move(params));
    }
}

}  // namespace orv::platform
