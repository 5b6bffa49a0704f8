#include "telemetry/OrvLogger.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "platform/log/TextEscape.h"
#include "platform/time/Clock.h"
#include "telemetry/FileArchiver.h"

namespace orv {

using platform::LogLevel;

namespace {

// The newest logger, not owned. A logger's destructor clears it only while it still points to that
// logger.
OrvLogger* g_instance = nullptr;

// Pads with a zero, so 7 gives "07". The remainder keeps the text within the four byte buffer,
// even for a negative value.
std::string TwoDigits(int32_t value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(value % 100));
    return text;
}

// Gives "2025-01-07" for 7 January 2025. The text names the daily file and is compared to detect a
// new day, so both uses depend on this format.
std::string DateText(const platform::DateTime& local) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(local.year), static_cast<int>(local.month),
                  static_cast<int>(local.day));
    return text;
}

}  // namespace

OrvLogger::OrvLogger(std::filesystem::path dataDirectory)
    : dataDirectory_(std::move(dataDirectory)),
      logDirectoryPath_(dataDirectory_ / folderName),
      zipLocation_(dataDirectory_ / "ArchivedLogs.zip"),
      mainThread_(std::this_thread::get_id()) {
    // Two listening loggers would write the same line to the file twice, so the previous one stops
    // first.
    if (g_instance != nullptr) g_instance->Disable();
    g_instance = this;
    std::error_code ignored;
    std::filesystem::create_directories(logDirectoryPath_, ignored);
    currentDate_ = DateText(platform::Clock::ToLocal(platform::Clock::NowUnixSeconds()));
    currentLogFilePath_ = logDirectoryPath_ / (currentDate_ + ".txt");
    // Listening starts last, because a line may arrive as soon as the subscription exists and
    // needs the date and path set above.
    Enable();
}

OrvLogger::~OrvLogger() {
    Disable();
    if (g_instance == this) g_instance = nullptr;
}

OrvLogger* OrvLogger::Instance() { return g_instance; }

void OrvLogger::Enable() {
    if (subscription_) return;
    subscription_ = platform::Log::Subscribe(
        [this](LogLevel level, const std::string& message, const std::string& stack) {
            // The console text and file state have no lock, so lines from other threads are
            // dropped before they touch either.
            if (std::this_thread::get_id() != mainThread_) return;
            OnLogMessageReceived(message, stack, level);
        });
}

void OrvLogger::Disable() { subscription_.reset(); }

// Assert shares the error entry on the console, stack trace included, while its file line is
// written without the trace.
void OrvLogger::OnLogMessageReceived(const std::string& message, const std::string& stackTrace, LogLevel type) {
    switch (type) {
        case LogLevel::Log: Log(message); break;
        case LogLevel::Warning: LogWarning(message); break;
        case LogLevel::Error:
        case LogLevel::Assert:
        case LogLevel::Exception: LogError(message, stackTrace); break;
    }
    // The report of a failed write reaches the console but not the file it failed to write.
    if (!reportingFailure_) LogCallback(message, stackTrace, type);
}

void OrvLogger::LogCallback(const std::string& message, const std::string& stackTrace, LogLevel type) {
    const int64_t now = platform::Clock::NowUnixSeconds();
    const platform::DateTime local = platform::Clock::ToLocal(now);
    // A new local date starts a new file; a file deleted meanwhile is created again by the
    // append below.
    const std::string today = DateText(local);
    if (today != currentDate_) {
        currentDate_ = today;
        currentLogFilePath_ = logDirectoryPath_ / (today + ".txt");
    }
    std::string line = "[" + TwoDigits(local.hour) + ":" + TwoDigits(local.minute) + ":" + TwoDigits(local.second) +
                       "] [" + platform::LogLevelName(type) + "] " + platform::EscapeText(message, true) + "\n";
    if (type == LogLevel::Error || type == LogLevel::Exception) {
        line += "Stack Trace: " + platform::EscapeText(stackTrace, true) + "\n";
    }

    const char* failure = nullptr;
    int code = 0;
    if (FILE* file = std::fopen(currentLogFilePath_.c_str(), "ab")) {
        const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
        code = errno;
        if (std::fclose(file) != 0 || !written) failure = "write failed";
        if (!written && code == 0) code = EIO;
    } else {
        code = errno;
        failure = "cannot open file";
    }
    if (failure == nullptr) {
        failureReported_ = false;
        return;
    }
    // One report per run of failures: a disk that refuses writes would otherwise fill the
    // console with a report for every line.
    if (failureReported_) return;
    failureReported_ = true;
    reportingFailure_ = true;
    platform::Log::Error(std::string("Failed to log message to file: ") + failure + ": " + std::strerror(code) + " (" +
                         currentLogFilePath_.string() + ")");
    reportingFailure_ = false;
}

// Adds an entry with its leading newline counted in its length, so `entryLengths_` sums to the
// size of `logString_`. Trimming relies on that sum to cut exactly between entries.
void OrvLogger::AppendEntry(std::string entry) {
    entry.insert(entry.begin(), '\n');
    entryLengths_.push_back(entry.size());
    logString_ += entry;
    if (logString_.size() <= kConsoleTextCap) return;
    // Drop the oldest entries down to three quarters of the cap, so trimming is rare; the
    // newest entry stays even when it is larger than the cap on its own.
    size_t drop = 0;
    while (entryLengths_.size() > 1 && logString_.size() - drop > kConsoleTextCap * 3 / 4) {
        drop += entryLengths_.front();
        entryLengths_.pop_front();
    }
    // The lengths are added up first and erased in one go, so the remaining text is moved only
    // once.
    logString_.erase(0, drop);
}

void OrvLogger::Log(const std::string& message) { AppendEntry("<color=white>" + message + "</color>"); }

void OrvLogger::LogWarning(const std::string& message) {
    AppendEntry("<color=yellow><b>Warning: </b>" + message + "</color>");
}

// Message and stack trace form a single entry, so trimming drops them together.
void OrvLogger::LogError(const std::string& message, const std::string& stack) {
    AppendEntry("<color=red><b>Error: </b>" + message + "</color>" + "\n<color=orange><b>Error: </b>" + stack +
                "</color>");
}

void OrvLogger::Log(const std::string& message, const std::string& color) {
    AppendEntry("<color=" + color + ">" + message + "</color>");
}

// Text and lengths must be emptied together, or later trimming would cut at the wrong places. The
// files are untouched.
void OrvLogger::ClearLogString() {
    logString_.clear();
    entryLengths_.clear();
}

std::string OrvLogger::BuildArchive(const std::filesystem::path& dataDirectory,
                                    const std::filesystem::path& logDirectory,
                                    const std::filesystem::path& zipLocation) {
    std::error_code ignored;
    // With the old zip removed, a run that produces none ends in the exception below instead of
    // returning the earlier archive.
    std::filesystem::remove(zipLocation, ignored);
    FileArchiver::ProcessFolder(logDirectory, dataDirectory / "Temp", zipLocation);
    std::ifstream in(zipLocation, std::ios::binary);
    if (!in) throw std::runtime_error("No log archive at " + zipLocation.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string OrvLogger::ArchiveLogs() const { return BuildArchive(dataDirectory_, logDirectoryPath_, zipLocation_); }

platform::Task<std::optional<std::string>> OrvLogger::ArchiveLogsAsync() {
    // The job gets copies of the paths and calls a static function, so it reads no logger member
    // on the worker thread.
    auto job = worker_.Run<std::optional<std::string>>(
        [data = dataDirectory_, logs = logDirectoryPath_, zip = zipLocation_]() -> std::optional<std::string> {
            try {
                return BuildArchive(data, logs, zip);
            } catch (const std::exception&) {
                // ProcessFolder has logged why.
                return std::nullopt;
            }
        });
    co_return co_await std::move(job);
}

void OrvLogger::DeleteArchivedLogs() const {
    std::error_code ignored;
    std::filesystem::remove(zipLocation_, ignored);
}

}  // namespace orv
