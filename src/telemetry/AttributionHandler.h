#pragma once
#include <functional>
#include <string>

namespace orv {

namespace platform {
class AttributionSdk;
}

// Starts the attribution SDK once per launch and reports full-screen ad revenue to it.
class AttributionHandler {
public:
    static constexpr const char* kAppId = "com.quillon.orvanta";

    // `userId` gives the signed-in player's id when Init runs. Becomes `instance`.
    AttributionHandler(platform::AttributionSdk& sdk, std::function<std::string()> userId);
    ~AttributionHandler();
    AttributionHandler(const AttributionHandler&) = delete;
    AttributionHandler& operator=(const AttributionHandler&) = delete;

    static AttributionHandler* instance;

    // The build setting ORV_ATTRIBUTION_DEV_KEY.
    static std::string DevKey();

    void Init();
    // Through `instance`; dropped with a warning when there is none.
    static void LogAd(bool isRewarded, const std::string& country, const std::string& adUnit,
                      const std::string& network, double revenue);

private:
    platform::AttributionSdk& sdk_;
    std::function<std::string()> userId_;
};

}  // namespace orv
