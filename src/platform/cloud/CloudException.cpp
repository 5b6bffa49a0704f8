/*
 * Turns the outcome of a cloud call into one exception type carrying a kind and a number.
 * Connectivity failures get the Request kind with a reserved small code, while refusals keep the
 * status they came with as their code. Callers can therefore branch on the kind and use the code
 * for detail.
 */
#include "platform/cloud/CloudException.h"

namespace orv::platform {

const char* CloudFailureKindName(CloudFailureKind kind) {
    switch (kind) {
        case CloudFailureKind::CloudStorage: return "cloud-storage";
        case CloudFailureKind::ServerFunction: return "server-function";
        case CloudFailureKind::Authentication: return "authentication";
        case CloudFailureKind::Request: return "request";
        case CloudFailureKind::Conflict: return "conflict";
        case CloudFailureKind::Other: break;
    }
    // Outside the switch, so a value that matches no case also gets a name.
    return "other";
}

CloudException::CloudException(CloudFailureKind kind, const std::string& message, int errorCode)
    : std::runtime_error(message), kind_(kind), errorCode_(errorCode) {}

CloudException CloudException::NoConnection(const std::string& message) {
    return CloudException(CloudFailureKind::Request, message, kNoConnectionErrorCode);
}

CloudException CloudException::TimedOut(const std::string& message) {
    return CloudException(CloudFailureKind::Request, message, kTimeoutErrorCode);
}

CloudException CloudException::Refused(CloudOperation operation, int status, const std::string& message) {
    // These four statuses decide the kind before the operation is looked at: a 409 is a Conflict
    // whichever call met it. Other statuses depend on the operation, so a 404 is CloudStorage for
    // Storage but ServerFunction for Function.
    if (status == 422) return CloudException(CloudFailureKind::ServerFunction, message, status);
    if (status == 500) return CloudException(CloudFailureKind::CloudStorage, message, status);
    if (status == 401) return CloudException(CloudFailureKind::Authentication, message, status);
    if (status == 409) return CloudException(CloudFailureKind::Conflict, message, status);
    switch (operation) {
        case CloudOperation::SignIn: return CloudException(CloudFailureKind::Authentication, message, status);
        case CloudOperation::Storage: return CloudException(CloudFailureKind::CloudStorage, message, status);
        case CloudOperation::Function: return CloudException(CloudFailureKind::ServerFunction, message, status);
        case CloudOperation::Other: break;
    }
    return CloudException(CloudFailureKind::Request, message, status);
}

// Both parts are needed: a Request refused with 403 has the right kind but did reach the service.
bool CloudException::IsConnectivityFailure() const {
    return kind_ == CloudFailureKind::Request &&
           (errorCode_ == kNoConnectionErrorCode || errorCode_ == kTimeoutErrorCode);
}

}  // namespace orv::platform
