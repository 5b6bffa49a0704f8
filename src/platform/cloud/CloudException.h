#pragma once
#include <stdexcept>
#include <string>

namespace orv::platform {

// What kind of cloud failure a call met.
enum class CloudFailureKind {
    CloudStorage,    // player storage, shared collections or player files refused or failed
    ServerFunction,  // a server function refused the call or is unknown
    Authentication,  // sign-in refused, or the session is not (or no longer) valid
    Request,         // the request did not get through (no connectivity, timeout) or was refused
    Conflict,        // a player-items write based on a version that is no longer the stored one
    Other,           // anything else, e.g. an unreadable response
};

// "cloud-storage", "server-function", "authentication", "request", "conflict", "other".
const char* CloudFailureKindName(CloudFailureKind kind);

// Which family of call failed; decides the kind of a refusal the service gives no own kind.
enum class CloudOperation { SignIn, Storage, Function, Other };

// The one failure every cloud call throws (the awaited task rethrows it on the main thread).
// ErrorCode() is 2 (no connection) or 3 (timed out) for connectivity failures, the HTTP-style
// status of a refusal otherwise (400 malformed, 401 not signed in or unknown session,
// 403, 404, 409 stale write, 413 too large, 422 server function refused, 500 storage fault),
// 1 when unknown.
class CloudException : public std::runtime_error {
public:
    static constexpr int kUnknownErrorCode = 1;
    static constexpr int kNoConnectionErrorCode = 2;
    static constexpr int kTimeoutErrorCode = 3;

    CloudException(CloudFailureKind kind, const std::string& message, int errorCode = kUnknownErrorCode);

    // Request failures the device's connectivity explains.
    static CloudException NoConnection(const std::string& message);
    static CloudException TimedOut(const std::string& message);
    // The service refused an `operation` with `status`: 422 is a server-function failure,
    // 500 a storage failure, 401 an authentication failure, 409 a conflict; any other status takes the
    // operation's own kind (storage, server function, authentication, or request).
    static CloudException Refused(CloudOperation operation, int status, const std::string& message);

    CloudFailureKind Kind() const { return kind_; }
    int ErrorCode() const { return errorCode_; }
    bool IsConnectivityFailure() const;

private:
    CloudFailureKind kind_;
    int errorCode_;
};

}  // namespace orv::platform
