#pragma once
#include <functional>
#include <map>
#include <string>

namespace orv::platform {

// One full-screen ad's revenue as the attribution service records it.
struct AttributionAdRevenue {
    std::string monetizationNetwork;
    std::string mediationNetwork;
    std::string currency;
    double revenue = 0;
};

struct PurchaseConnectorOptions {
    std::string store;
    bool logSubscriptions = false;
    bool logInAppPurchases = false;
    bool validationCallbacks = false;
};

// The attribution SDK: install attribution, ad and purchase revenue, the customer user id and
// the uninstall-tracking token. Each callback gets a text: the data or the error.
class AttributionSdk {
public:
    struct Callbacks {
        std::function<void(const std::string&)> conversionDataSuccess;
        std::function<void(const std::string&)> conversionDataFail;
        std::function<void(const std::string&)> appOpenAttribution;
        std::function<void(const std::string&)> appOpenAttributionFailure;
        std::function<void(const std::string&)> revenueValidation;
    };

    virtual ~AttributionSdk() = default;
    virtual void InitSDK(const std::string& devKey, const std::string& appId, Callbacks callbacks) = 0;
    virtual void SetCustomerUserId(const std::string& userId) = 0;
    // Builds the purchase connector and starts observing store transactions.
    virtual void StartPurchaseConnector(const PurchaseConnectorOptions& options) = 0;
    virtual void EnableTCFDataCollection(bool enabled) = 0;
    // The player is not subject to GDPR consent.
    virtual void SetConsentNonGDPR() = 0;
    virtual void StartSDK() = 0;
    virtual void LogAdRevenue(const AttributionAdRevenue& revenue,
                              const std::map<std::string, std::string>& additionalParameters) = 0;
    virtual void UpdateServerUninstallToken(const std::string& token) = 0;
};

}  // namespace orv::platform
