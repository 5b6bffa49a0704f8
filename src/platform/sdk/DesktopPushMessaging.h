#pragma once
#include "platform/sdk/PushMessaging.h"

namespace orv::platform {

// A desktop has no push-messaging service: the dependency check reports it unavailable, so no
// token or message ever arrives.
class DesktopPushMessaging : public PushMessaging {
public:
    static constexpr const char* kStatus = "Unavailable: no push-messaging service on this platform";

    void SetLogLevelErrorsOnly() override {}
    void CheckDependencies(DependencyHandler done) override { done(false, kStatus); }
    void Subscribe(TokenHandler, MessageHandler) override {}
    void RequestPermission() override {}
};

}  // namespace orv::platform
