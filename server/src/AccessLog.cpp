/*
 * Builds each request's line on the calling thread and appends it to `pending_` under `mutex_`;
 * the writer thread started by the constructor then empties that buffer in Flush and passes the
 * text to the sink. Two locks keep the sides apart: `mutex_` covers the buffer, drop count and
 * stop flag, `writeMutex_` covers the sink call.
 */
#include "server/AccessLog.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace orv::server {

namespace {

constexpr size_t kMaxPending = 4 * 1024 * 1024;
constexpr size_t kMaxPathShown = 160;

void WriteStderr(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        // An error ends the attempt and the rest of this text is lost; a short write just loops
        // for the remainder.
        if (written <= 0) return;
        text.remove_prefix(static_cast<size_t>(written));
    }
}

// Text from the request, safe on one log line.
void AppendShown(std::string& line, std::string_view text) {
    if (text.empty()) text = "-";
    for (size_t i = 0; i < text.size() && i < kMaxPathShown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A space becomes '?' too, because spaces separate the fields of a line.
        line.push_back(c > 0x20 && c < 0x7f ? static_cast<char>(c) : '?');
    }
    if (text.size() > kMaxPathShown) line += "...";
}

}  // namespace

// `writer_` is the last member declared, so the mutexes, buffer and sink exist before Run can
// touch them.
AccessLog::AccessLog(Sink sink) : sink_(sink ? std::move(sink) : Sink(WriteStderr)), writer_([this] { Run(); }) {}

AccessLog::~AccessLog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
    // Picks up lines recorded after the writer's last pass.
    Flush();
}

void AccessLog::Record(std::string_view method, std::string_view path, int status,
                       std::chrono::nanoseconds duration, std::string_view playerId) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    char figures[64];
    std::snprintf(figures, sizeof figures, " %d %.2fms ", status,
                  std::chrono::duration<double, std::milli>(duration).count());

    std::string line;
    line.reserve(128);
    line += stamp;
    AppendShown(line, method);
    line.push_back(' ');
    AppendShown(line, path);
    line += figures;
    line += "player=";
    AppendShown(line, playerId);
    line.push_back('\n');

    std::lock_guard lock(mutex_);
    // The whole line is dropped, so the buffer never holds part of one.
    if (pending_.size() + line.size() > kMaxPending) {
        ++dropped_;
        return;
    }
    pending_ += line;
}

void AccessLog::Flush() {
    std::string text;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short: Record can append to the emptied buffer while the sink is
        // still writing.
        text.swap(pending_);
        if (dropped_ > 0) {
            text += "access log: " + std::to_string(dropped_) + " lines dropped\n";
            dropped_ = 0;
        }
    }
    if (text.empty()) return;
    std::lock_guard lock(writeMutex_);
    sink_(text);
}

void AccessLog::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, std::chrono::milliseconds(200));
        // Flush locks `mutex_` itself, so holding it here would deadlock.
        lock.unlock();
        Flush();
        lock.lock();
    }
}

}  // namespace orv::server
