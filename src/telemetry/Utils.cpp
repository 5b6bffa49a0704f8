/*
 * Sends each message to two places, the crash reporter first and the engine log second; the
 * functions differ in which log call they make and in whether they take text or an exception.
 */
#include "telemetry/Utils.h"

#include "platform/log/Log.h"
#include "platform/sdk/CrashReporter.h"

namespace orv::Utils {

void ComboLog(const std::string& text) {
    platform::CrashReporter::AddBreadcrumb(text);
    platform::Log::Line(text);
}

void ComboLogError(const std::string& text) {
    platform::CrashReporter::AddBreadcrumb(text);
    platform::Log::Error(text);
}

void ComboLogException(const std::exception& exception) {
    platform::CrashReporter::AddBreadcrumb(exception.what());
    platform::Log::Exception(exception);
}

}  // namespace orv::Utils
