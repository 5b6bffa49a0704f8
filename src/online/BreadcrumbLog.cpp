/*
 * Sends each message to the engine log first, then to the crash reporter; only the log
 * distinguishes errors from ordinary lines.
 */
#include "online/BreadcrumbLog.h"

#include "platform/log/Log.h"
#include "platform/sdk/CrashReporter.h"

namespace orv {

void BreadcrumbLog::Line(std::string_view message) {
    platform::Log::Line(message);
    platform::CrashReporter::AddBreadcrumb(message);
}

void BreadcrumbLog::Error(std::string_view message) {
    platform::Log::Error(message);
    platform::CrashReporter::AddBreadcrumb(message);
}

}  // namespace orv
