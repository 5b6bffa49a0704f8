/*
 * Connects push messaging to the attribution service. `Initialize` checks the dependencies, and
 * only when they are available subscribes the token and message handlers and then asks for
 * permission.
 */
#include "telemetry/PushMessagingHandler.h"

#include "platform/log/Log.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/PushMessaging.h"

namespace orv {

PushMessagingHandler* PushMessagingHandler::Instance = nullptr;

PushMessagingHandler::PushMessagingHandler(platform::PushMessaging& messaging, platform::AttributionSdk& attribution)
    : messaging_(messaging), attribution_(attribution) {
    // The latest handler takes over `Instance`; destroying an older one leaves it in place.
    Instance = this;
}

PushMessagingHandler::~PushMessagingHandler() {
    if (Instance == this) Instance = nullptr;
}

void PushMessagingHandler::Initialize() {
    messaging_.SetLogLevelErrorsOnly();
    // The callbacks capture `this`, so the handler must be alive whenever they run.
    messaging_.CheckDependencies([this](bool available, const std::string& status) {
        if (!available) {
            platform::Log::Error("[PushMessagingHandler] Could not resolve all push-messaging dependencies: " + status);
            return;
        }
        messaging_.Subscribe([this](const std::string& token) { OnTokenReceived(token); },
                             [this](const std::string& message) { OnMessageReceived(message); });
        messaging_.RequestPermission();
    });
}

// Passes the token on for uninstall tracking; the log line leaves its text out.
void PushMessagingHandler::OnTokenReceived(const std::string& token) {
    attribution_.UpdateServerUninstallToken(token);
    platform::Log::Line("Received Registration Token");
}

void PushMessagingHandler::OnMessageReceived(const std::string&) { platform::Log::Line("Received a new message"); }

}  // namespace orv
