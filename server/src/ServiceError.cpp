/*
 * Maps each error kind to a stable name and an HTTP status, and builds the exception that carries
 * the kind.
 */
#include "server/ServiceError.h"

namespace orv::server {

// The switch has no default, so a compiler can warn when a new kind is missing here.
const char* ErrorKindName(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::Malformed: return "malformed";
        case ErrorKind::Unauthorized: return "unauthorized";
        case ErrorKind::Forbidden: return "forbidden";
        case ErrorKind::NotFound: return "not-found";
        case ErrorKind::TooLarge: return "too-large";
        case ErrorKind::Conflict: return "conflict";
        case ErrorKind::ServerFunction: return "server-function";
        case ErrorKind::RateLimited: return "rate-limited";
        case ErrorKind::CloudStorage: return "cloud-storage";
    }
    // Reached only by a value outside the enumerators; it is reported as a storage failure,
    // matching the 500 below.
    return "cloud-storage";
}

// Must stay in step with ErrorKindName: a new kind needs a case in both.
int ErrorKindStatus(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::Malformed: return 400;
        case ErrorKind::Unauthorized: return 401;
        case ErrorKind::Forbidden: return 403;
        case ErrorKind::NotFound: return 404;
        case ErrorKind::TooLarge: return 413;
        case ErrorKind::Conflict: return 409;
        case ErrorKind::ServerFunction: return 422;
        case ErrorKind::RateLimited: return 429;
        case ErrorKind::CloudStorage: return 500;
    }
    return 500;
}

// The message becomes what(); `retryAfter` is stored unchecked.
ServiceError::ServiceError(ErrorKind kind, const std::string& message, int retryAfter)
    : std::runtime_error(message), kind_(kind), retryAfter_(retryAfter) {}

}  // namespace orv::server
