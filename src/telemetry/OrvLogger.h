#pragma once
#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/log/Log.h"
#include "platform/runtime/Task.h"
#include "telemetry/BackgroundWorker.h"

namespace orv {

// Keeps two records of the engine log: one text file per local calendar day in "Logs" under
// the data folder, and the debug console's text with colour markup. Only lines logged on the
// thread that created the logger (the main thread) are recorded. The newest logger is
// `Instance()`; creating one stops the previous one listening.
class OrvLogger {
public:
    static constexpr const char* folderName = "Logs";
    // The console text keeps its newest entries within this many bytes.
    static constexpr size_t kConsoleTextCap = 256 * 1024;

    // Creates the log folder if missing and starts listening (enabled).
    explicit OrvLogger(std::filesystem::path dataDirectory);
    ~OrvLogger();
    OrvLogger(const OrvLogger&) = delete;
    OrvLogger& operator=(const OrvLogger&) = delete;

    static OrvLogger* Instance();

    void Enable();
    void Disable();
    bool IsEnabled() const { return subscription_.has_value(); }

    // Appends the console entry for `type`, then the file line.
    void OnLogMessageReceived(const std::string& message, const std::string& stackTrace, platform::LogLevel type);
    // Appends "[HH:mm:ss] [Level] message\n" (and the stack trace for Error and Exception) to
    // today's file. A failure is reported once on the engine log and never written back here.
    void LogCallback(const std::string& message, const std::string& stackTrace, platform::LogLevel type);

    // Console entries only.
    void Log(const std::string& message);
    void LogWarning(const std::string& message);
    void LogError(const std::string& message, const std::string& stack);
    void Log(const std::string& message, const std::string& color);

    // The console text (rich-text markup) and clearing it.
    const std::string& logString() const { return logString_; }
    void ClearLogString();

    // A fresh archive of the newest seven daily files, as bytes. Throws std::runtime_error
    // when no archive could be built (the reason is on the engine log). Blocks on file I/O:
    // callers on the main thread run it through a worker.
    std::string ArchiveLogs() const;
    // The same on the logger's worker thread; empty when no archive could be built.
    platform::Task<std::optional<std::string>> ArchiveLogsAsync();
    // Deletes "ArchivedLogs.zip" if it exists.
    void DeleteArchivedLogs() const;

    const std::filesystem::path& logDirectoryPath() const { return logDirectoryPath_; }
    const std::filesystem::path& zipLocation() const { return zipLocation_; }
    const std::filesystem::path& currentLogFilePath() const { return currentLogFilePath_; }

private:
    static std::string BuildArchive(const std::filesystem::path& dataDirectory, const std::filesystem::path& logDirectory,
                                    const std::filesystem::path& zipLocation);
    void AppendEntry(std::string entry);

    std::filesystem::path dataDirectory_;
    std::filesystem::path logDirectoryPath_;
    std::filesystem::path zipLocation_;
    std::filesystem::path currentLogFilePath_;
    // The local date ("yyyy-MM-dd") `currentLogFilePath_` is named by.
    std::string currentDate_;
    std::string logString_;
    // Byte lengths of the console entries, oldest first, for dropping whole entries.
    std::deque<size_t> entryLengths_;
    std::thread::id mainThread_;
    std::optional<platform::Log::Subscription> subscription_;
    bool reportingFailure_ = false;
    bool failureReported_ = false;
    // Last member: destroyed first, so a queued archive job finishes while the rest exists.
    BackgroundWorker worker_;
};

}  // namespace orv
