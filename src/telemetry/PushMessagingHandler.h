#pragma once
#include <string>

namespace orv {

namespace platform {
class AttributionSdk;
class PushMessaging;
}  // namespace platform

// Starts the push-messaging SDK and forwards each registration token to the attribution SDK
// for uninstall tracking.
class PushMessagingHandler {
public:
    // Becomes `Instance`.
    PushMessagingHandler(platform::PushMessaging& messaging, platform::AttributionSdk& attribution);
    ~PushMessagingHandler();
    PushMessagingHandler(const PushMessagingHandler&) = delete;
    PushMessagingHandler& operator=(const PushMessagingHandler&) = delete;

    static PushMessagingHandler* Instance;

    void Initialize();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& message);

private:
    platform::PushMessaging& messaging_;
    platform::AttributionSdk& attribution_;
};

}  // namespace orv
