/*
 * Runs the sign-in as a coroutine loop over the cloud service and reports the outcome through the
 * caller's completion. A session that is already signed in ends at once and leaves the stored
 * provider alone; a new sign-in stores it before the completion runs. The retry count is a member,
 * so it carries across the loop's passes.
 */
#include "online/LoginManager.h"

#include <cmath>
#include <string>

#include "online/BreadcrumbLog.h"
#include "platform/cloud/CloudService.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/WaitAwaiter.h"

namespace orv {

using platform::CloudException;
using platform::CloudFailureKind;

// Every value other than GameCenter reads as "Anonymous".
const char* LoginProviderDescription(LoginProvider provider) {
    return provider == LoginProvider::GameCenter ? "Game Center" : "Anonymous";
}

LoginManager::LoginManager(platform::CloudService& cloud, platform::Preferences& preferences)
    : cloud_(cloud), preferences_(preferences) {}

platform::Task<void> LoginManager::Login(Completion completion) {
    BreadcrumbLog::Line("[LoginManager] Login");
    if (cloud_.IsSignedIn()) {
        BreadcrumbLog::Line("[LoginManager] Already signed in.");
        completion(true, std::nullopt);
        co_return;
    }
    while (true) {
        // Declared outside the try because a coroutine cannot await inside a catch handler: the
        // handlers only record, and the retry wait follows them. It stays empty for failures that
        // are not the cloud's.
        std::optional<CloudException> failure;
        try {
            auto signIn = cloud_.SignInAnonymously();
            co_await std::move(signIn);
            SetLoginProvider(LoginProvider::Anon);
            completion(true, std::nullopt);
            co_return;
        } catch (const CloudException& error) {
            const bool authentication = error.Kind() == CloudFailureKind::Authentication;
            BreadcrumbLog::Line(std::string("[LoginManager] Login ") +
                                (authentication ? "AuthenticationException: " : "RequestFailedException: ") +
                                error.what() + ", ErrorCode: " + std::to_string(error.ErrorCode()));
            BreadcrumbLog::Error(error.what());
            failure = error;
        } catch (const std::exception& error) {
            BreadcrumbLog::Line(std::string("[LoginManager] Login Exception: ") + error.what());
            BreadcrumbLog::Error(error.what());
        }
        if (attemptedRetries >= retryCount) {
            completion(false, failure);
            co_return;
        }
        ++attemptedRetries;
        BreadcrumbLog::Line("[LoginManager] Retry attempt " + std::to_string(attemptedRetries) + "...");
        // With the default of 5 retries and a count starting at 0, the waits are 2, 4, 8, 16 and
        // 32 seconds, so the completion reports failure after the sixth attempt.
        co_await platform::Wait(std::ldexp(1.0, attemptedRetries));
    }
}

int32_t LoginManager::GetLoginProvider() {
    // The first read on a device stores the default, so the key exists afterwards.
    if (!preferences_.HasKey(loginProviderKey)) SetLoginProvider(LoginProvider::Anon);
    return preferences_.GetInt(loginProviderKey, static_cast<int32_t>(LoginProvider::Anon));
}

void LoginManager::SetLoginProvider(LoginProvider provider) {
    BreadcrumbLog::Line(std::string("[LoginManager] SetLoginProvider ") + LoginProviderDescription(provider));
    preferences_.SetInt(loginProviderKey, static_cast<int32_t>(provider));
    preferences_.Save();
}

}  // namespace orv
