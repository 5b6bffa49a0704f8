#pragma once
#include <stdexcept>
#include <string>

namespace orv::server {

// What went wrong, as the transports report it.
enum class ErrorKind {
    Malformed,       // the request is not what the call expects (400)
    Unauthorized,    // no token or an unknown token (401)
    Forbidden,       // a valid caller that may not do this (403)
    NotFound,        // unknown player, collection, module, function or route (404)
    TooLarge,        // a request over the service limits (413)
    Conflict,        // a write based on a version that is no longer the stored one (409)
    ServerFunction,  // a server function refused the call (422)
    RateLimited,     // beyond a quota for now; retry after the error's RetryAfter() seconds (429)
    CloudStorage,    // the storage failed (500)
};

// "malformed", "unauthorized", "forbidden", "not-found", "too-large", "conflict",
// "server-function", "rate-limited", "cloud-storage".
const char* ErrorKindName(ErrorKind kind);
// The HTTP status a transport answers `kind` with (the numbers above).
int ErrorKindStatus(ErrorKind kind);

// The one failure every service call throws.
class ServiceError : public std::runtime_error {
public:
    ServiceError(ErrorKind kind, const std::string& message, int retryAfter = 0);

    ErrorKind Kind() const { return kind_; }
    // Seconds for a Retry-After; 0 for none.
    int RetryAfter() const { return retryAfter_; }

private:
    ErrorKind kind_;
    int retryAfter_;
};

}  // namespace orv::server
