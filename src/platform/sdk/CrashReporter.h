#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Task.h"

namespace orv::platform {

class CloudService;

// Our own crash reporting: breadcrumbs in a bounded ring buffer and, once installed, handlers
// for the fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) that write the signal and
// the breadcrumbs to "Crash.txt" in the data folder with async-signal-safe calls only, then
// let the signal end the process as it would have. The next start finds that file, logs it,
// keeps it as "CrashReport-UNIXTIME.txt" until it is stored in the player's cloud files.
class CrashReporter {
public:
    static constexpr size_t kBreadcrumbCount = 64;
    // Longer breadcrumbs are cut to this many bytes.
    static constexpr size_t kBreadcrumbBytes = 256;
    static constexpr const char* kCrashFileName = "Crash.txt";
    // A report is logged and stored as its last this many bytes at most (a whole report of
    // this reporter is far shorter).
    static constexpr size_t kMaxReportBytes = 64 * 1024;

    // Any thread.
    static void AddBreadcrumb(std::string_view text);
    // The breadcrumbs kept, oldest first.
    static std::vector<std::string> Breadcrumbs();

    // Takes over a crash file of the previous run (logged as an error and kept as a pending
    // report), then installs the signal handlers for crashes of this run. Main thread; once.
    static void Install(const std::filesystem::path& dataDirectory);
    // Restores the previous signal handlers.
    static void Uninstall();

    // Pending reports in `dataDirectory`, oldest first.
    static std::vector<std::filesystem::path> PendingReports(const std::filesystem::path& dataDirectory);
    // Stores each pending report in the player's cloud files under its file name and removes
    // it once stored; a failed store keeps it for the next run. Needs a signed-in service.
    // The result is the number of reports stored.
    static Task<size_t> SendPendingReports(CloudService& cloud, std::filesystem::path dataDirectory);
};

}  // namespace orv::platform
