/*
 * Keeps recent breadcrumbs in static storage and turns a fatal signal into a text file that a
 * later start picks up. Install first moves a crash file left behind to a pending name, then arms
 * the handler. On a signal, the handler builds the file from the slots that AddBreadcrumb filled.
 * SendPendingReports later uploads the pending files and deletes the ones that were stored. Normal
 * code and the handler share the slots, the write counter and the crash path, so a change to how
 * one side uses them must be matched on the other.
 */
#include "platform/sdk/CrashReporter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

#include "platform/cloud/CloudService.h"
#include "platform/files/Assets.h"
#include "platform/log/Log.h"

namespace orv::platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "[CrashReporter] ";
constexpr const char* kPendingPrefix = "CrashReport-";

struct Slot {
    std::atomic<uint32_t> length{0};
    char text[CrashReporter::kBreadcrumbBytes];
};

// Fixed storage only: the signal handler reads it without allocating or locking.
Slot g_slots[CrashReporter::kBreadcrumbCount];
// Counts the breadcrumbs ever added, not the slots in use. The index modulo kBreadcrumbCount picks
// the slot, so index 70 lands in slot 6.
std::atomic<uint64_t> g_written{0};
// Filled by Install before it sets the handlers, so the handler has no path to build.
char g_crashPath[4096];
std::atomic<bool> g_installed{false};

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Entry i holds the action that was in force for kSignals[i], so Install and Uninstall must walk
// both arrays in the same order.
struct sigaction g_previous[std::size(kSignals)];
// A separate stack for the handler, so that a crash from an exhausted main stack can still be
// recorded.
alignas(16) char g_altStack[64 * 1024];

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGABRT: return "SIGABRT";
        default: return "signal";
    }
}

// write may accept only part of the data, so the loop goes on from where it stopped. An error or a
// zero result gives up, and the report then simply ends early.
void WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void WriteText(int fd, const char* text) { WriteAll(fd, text, std::strlen(text)); }

// Digits come out lowest first and are then reversed: 120 is collected as 0, 2, 1. The do loop
// makes zero print as one digit, and 24 bytes hold the 20 digits of the largest uint64_t.
void WriteNumber(int fd, uint64_t value) {
    char digits[24];
    size_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    char text[24];
    for (size_t i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
    WriteAll(fd, text, n);
}

// Async-signal-safe: open, write, close, time, sigaction and raise only.
void OnFatalSignal(int signal) {
    const int fd = ::open(g_crashPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        WriteText(fd, "Fatal signal ");
        WriteNumber(fd, static_cast<uint64_t>(signal));
        WriteText(fd, " (");
        WriteText(fd, SignalName(signal));
        WriteText(fd, ") at Unix time ");
        WriteNumber(fd, static_cast<uint64_t>(::time(nullptr)));
        WriteText(fd, "\nBreadcrumbs, oldest first:\n");
        const uint64_t end = g_written.load(std::memory_order_acquire);
        // With 71 breadcrumbs written, begin is 7 and the loop covers indices 7 to 70; with 64 or
        // fewer it starts at 0.
        const uint64_t begin = end > CrashReporter::kBreadcrumbCount ? end - CrashReporter::kBreadcrumbCount : 0;
        for (uint64_t i = begin; i < end; ++i) {
            const Slot& slot = g_slots[i % CrashReporter::kBreadcrumbCount];
            // The clamp keeps the write inside the slot's text array whatever length is read.
            const uint32_t length = std::min<uint32_t>(slot.length.load(std::memory_order_acquire),
                                                       CrashReporter::kBreadcrumbBytes);
            WriteAll(fd, slot.text, length);
            WriteText(fd, "\n");
        }
        ::close(fd);
    }
    // The handler was installed with SA_RESETHAND: the signal now ends the process as usual.
    struct sigaction fallback {};
    // The signal is blocked while its own handler runs, so the raise below stays pending and takes
    // effect when the handler returns.
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

}  // namespace

void CrashReporter::AddBreadcrumb(std::string_view text) {
    // A slot being filled reads as empty (length 0) until its text is complete.
    const uint64_t index = g_written.fetch_add(1, std::memory_order_acq_rel);
    Slot& slot = g_slots[index % kBreadcrumbCount];
    // No terminator is stored, so readers must take exactly this many bytes.
    const size_t length = std::min(text.size(), kBreadcrumbBytes);
    slot.length.store(0, std::memory_order_release);
    std::memcpy(slot.text, text.data(), length);
    slot.length.store(static_cast<uint32_t>(length), std::memory_order_release);
}

// Walks the same window as the signal handler but copies into strings. A slot with length 0 gives
// an empty string and is not skipped.
std::vector<std::string> CrashReporter::Breadcrumbs() {
    std::vector<std::string> crumbs;
    const uint64_t end = g_written.load(std::memory_order_acquire);
    const uint64_t begin = end > kBreadcrumbCount ? end - kBreadcrumbCount : 0;
    for (uint64_t i = begin; i < end; ++i) {
        const Slot& slot = g_slots[i % kBreadcrumbCount];
        crumbs.emplace_back(slot.text, std::min<size_t>(slot.length.load(std::memory_order_acquire), kBreadcrumbBytes));
    }
    return crumbs;
}

void CrashReporter::Install(const fs::path& dataDirectory) {
    std::error_code error;
    fs::create_directories(dataDirectory, error);
    const fs::path crashFile = dataDirectory / kCrashFileName;
    // The old file must be moved before the handlers are set, because the handler opens the same
    // path with O_TRUNC and would wipe it.
    if (fs::exists(crashFile, error)) {
        const std::string report = ReadFileTail(crashFile, kMaxReportBytes).value_or("(unreadable)");
        // The file's modification time stands for the time of the crash and gives the pending
        // name, for example CrashReport-1700000000.txt.
        const auto written = fs::last_write_time(crashFile, error);
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::file_clock::to_sys(written).time_since_epoch())
                                 .count();
        const fs::path pending = dataDirectory / (kPendingPrefix + std::to_string(seconds) + ".txt");
        fs::rename(crashFile, pending, error);
        Log::Error(std::string(kTag) + "The previous run crashed:\n" + report);
        // At this point error holds the outcome of the rename alone. The report text has been
        // logged either way.
        if (error) Log::Error(std::string(kTag) + "Cannot keep the crash report: " + error.message());
    }
    const std::string path = crashFile.string();
    // The comparison leaves room for the terminating zero, so the longest accepted path has 4095
    // bytes.
    if (path.size() >= sizeof g_crashPath) {
        Log::Error(std::string(kTag) + "Data folder path too long; crashes are not recorded");
        return;
    }
    // On a repeated Install the earlier actions are put back first; otherwise g_previous would
    // record our own handler as the one to restore.
    if (g_installed.exchange(true)) Uninstall();
    g_installed = true;
    std::memcpy(g_crashPath, path.c_str(), path.size() + 1);

    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &g_previous[i]);
}

void CrashReporter::Uninstall() {
    // Without a matching Install, g_previous holds nothing to restore, so the call does nothing.
    if (!g_installed.exchange(false)) return;
    for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &g_previous[i], nullptr);
}

std::vector<fs::path> CrashReporter::PendingReports(const fs::path& dataDirectory) {
    std::vector<fs::path> reports;
    std::error_code error;
    // A missing or unreadable folder sets error and ends the loop, which gives an empty or shorter
    // list instead of an exception.
    for (fs::directory_iterator it(dataDirectory, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(error) && name.starts_with(kPendingPrefix) && name.ends_with(".txt")) {
            reports.push_back(it->path());
        }
    }
    // Name order equals time order as long as the Unix times in the names have the same number of
    // digits.
    std::sort(reports.begin(), reports.end());
    return reports;
}

// The folder path is taken by value so that it lives in the coroutine frame across suspensions;
// cloud is a reference and must outlive the task.
Task<size_t> CrashReporter::SendPendingReports(CloudService& cloud, fs::path dataDirectory) {
    size_t stored = 0;
    for (const fs::path& report : PendingReports(dataDirectory)) {
        const std::string name = report.filename().string();
        auto bytes = ReadFileTail(report, kMaxReportBytes);
        // An unreadable report is left on disk, and the loop goes on with the next one.
        if (!bytes) {
            Log::Warning(std::string(kTag) + "Crash report " + name + " cannot be read");
            continue;
        }
        try {
            auto save = cloud.SavePlayerFile(name, std::move(*bytes));
            co_await std::move(save);
        } catch (const CloudException& failure) {
            // A cloud failure affects this report only: its file stays pending and the others are
            // still tried. Other exception types leave the coroutine.
            Log::Warning(std::string(kTag) + "Crash report " + name + " not stored yet: " + failure.what());
            continue;
        }
        // Reached only after the save has completed, so a report is not deleted before it is
        // stored.
        std::error_code error;
        fs::remove(report, error);
        Log::Line(std::string(kTag) + "Crash report " + name + " stored in the player's files");
        ++stored;
    }
    co_return stored;
}

}  // namespace orv::platform
