#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/cloud/CloudException.h"
#include "platform/runtime/Task.h"
#include "playerdata/ILoginProviderStore.h"

namespace orv::platform {
class CloudService;
class Preferences;
}  // namespace orv::platform

namespace orv {

enum class LoginProvider : int32_t { Anon = 1, GameCenter = 2 };

// "Anonymous", "Game Center".
const char* LoginProviderDescription(LoginProvider provider);

// Signs the player in anonymously, retrying with growing waits, and remembers the
// provider in the device preferences. Main thread only.
class LoginManager : public ILoginProviderStore {
public:
    // (success, failure): the failure is the cloud's when it was one.
    using Completion = std::function<void(bool, std::optional<platform::CloudException>)>;

    static constexpr const char* loginProviderKey = "LoginProvider";

    LoginManager(platform::CloudService& cloud, platform::Preferences& preferences);

    // Calls `completion` once: after a sign-in, or after the last retry failed. Waits
    // 2^n seconds before retry n.
    platform::Task<void> Login(Completion completion);

    int32_t GetLoginProvider() override;
    void SetLoginProvider(LoginProvider provider);

    int32_t retryCount = 5;
    int32_t attemptedRetries = 0;

private:
    platform::CloudService& cloud_;
    platform::Preferences& preferences_;
};

}  // namespace orv
