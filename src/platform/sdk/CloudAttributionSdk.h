#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/json/Json.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/EventSink.h"

namespace orv::platform {

// The desktop attribution SDK: there is no attribution service, so what the game reports
// (customer id, ad revenue, uninstall token, consent) goes to `sink` as events named
// "sdk_start", "customer_user_id", "ad_revenue", "uninstall_token" (the sink adds its
// prefix). Reports made before StartSDK wait for it, as the real SDK keeps them. There is no
// install attribution: once started it reports the conversion data as unavailable.
class CloudAttributionSdk : public AttributionSdk {
public:
    explicit CloudAttributionSdk(EventSink& sink);

    void InitSDK(const std::string& devKey, const std::string& appId, Callbacks callbacks) override;
    void SetCustomerUserId(const std::string& userId) override;
    void StartPurchaseConnector(const PurchaseConnectorOptions& options) override;
    void EnableTCFDataCollection(bool enabled) override;
    void SetConsentNonGDPR() override;
    void StartSDK() override;
    void LogAdRevenue(const AttributionAdRevenue& revenue,
                      const std::map<std::string, std::string>& additionalParameters) override;
    void UpdateServerUninstallToken(const std::string& token) override;

private:
    void Send(std::string name, Json params);

    EventSink& sink_;
    Callbacks callbacks_;
    std::string appId_;
    std::string customerUserId_;
    Json settings_ = Json::object();
    bool started_ = false;
    std::vector<std::pair<std::string, Json>> waiting_;
};

}  // namespace orv::platform
