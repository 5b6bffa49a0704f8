#pragma once
#include <functional>
#include <string>

namespace orv::platform {

// The push-messaging SDK: a dependency check, then registration tokens and messages.
class PushMessaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const std::string& message)>;
    // `available` false names why in `status`.
    using DependencyHandler = std::function<void(bool available, const std::string& status)>;

    virtual ~PushMessaging() = default;
    virtual void SetLogLevelErrorsOnly() = 0;
    // `done` may run on any thread.
    virtual void CheckDependencies(DependencyHandler done) = 0;
    virtual void Subscribe(TokenHandler onToken, MessageHandler onMessage) = 0;
    // The answer is not reported.
    virtual void RequestPermission() = 0;
};

}  // namespace orv::platform
