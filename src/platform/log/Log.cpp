/*
 * Delivers log messages to stderr and to subscribed handlers. The level-specific calls all end in
 * Write, with errors and exceptions adding a source location as the stack text. Subscribers sit in
 * one process-wide hub whose list is not edited in place: subscribing and unsubscribing copy it,
 * change the copy and swap the pointer under the mutex, so Write can walk its snapshot without a
 * lock.
 */
#include "platform/log/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/log/TextEscape.h"

namespace orv::platform {

namespace {

struct Entry {
    uint64_t id;
    Log::Handler handler;
};
using EntryList = std::vector<Entry>;

struct Hub {
    std::mutex mutex;
    std::shared_ptr<const EntryList> entries = std::make_shared<EntryList>();
    // Starts at 1 because id 0 marks a Subscription that holds nothing.
    uint64_t nextId = 1;
    std::atomic<bool> toStderr{true};
};

// Built on first use, so logging also works while other static objects are still being
// constructed.
Hub& TheHub() {
    static Hub hub;
    return hub;
}

std::string StackOf(const std::source_location& where) {
    return std::string("at ") + where.function_name() + " (" + where.file_name() + ":" +
           std::to_string(where.line()) + ")";
}

// A Write that took its snapshot earlier can still call the removed handler after this returns.
void Unsubscribe(uint64_t id) {
    Hub& hub = TheHub();
    std::lock_guard lock(hub.mutex);
    auto next = std::make_shared<EntryList>(*hub.entries);
    std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
    hub.entries = std::move(next);
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log: return "Log";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Assert: return "Assert";
        case LogLevel::Exception: return "Exception";
    }
    return "Log";
}

void Log::Write(LogLevel level, std::string_view message, std::string_view stack) {
    Hub& hub = TheHub();
    std::shared_ptr<const EntryList> entries;
    {
        // Held just long enough to copy the pointer, so a handler may itself log or subscribe
        // without deadlock; a new subscriber joins from the next Write.
        std::lock_guard lock(hub.mutex);
        entries = hub.entries;
    }
    const std::string text(message);
    const std::string stackText(stack);
    if (hub.toStderr.load(std::memory_order_relaxed)) {
        // Only stderr gets the escaped form; handlers receive the message unchanged.
        const std::string shown = EscapeText(text, true);
        std::string line = level == LogLevel::Log ? shown : std::string(LogLevelName(level)) + ": " + shown;
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // Handlers run on the logging thread, in the order they subscribed.
    for (const Entry& e : *entries) e.handler(level, text, stackText);
}

void Log::Line(std::string_view message) { Write(LogLevel::Log, message, {}); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message, {}); }
void Log::Assert(std::string_view message) { Write(LogLevel::Assert, message, {}); }

void Log::Error(std::string_view message, std::source_location where) {
    Write(LogLevel::Error, message, StackOf(where));
}

void Log::Exception(const std::exception& error, std::source_location where) {
    Write(LogLevel::Exception, error.what(), StackOf(where));
}

Log::Subscription Log::Subscribe(Handler handler) {
    Hub& hub = TheHub();
    std::lock_guard lock(hub.mutex);
    const uint64_t id = hub.nextId++;
    auto next = std::make_shared<EntryList>(*hub.entries);
    next->push_back({id, std::move(handler)});
    hub.entries = std::move(next);
    return Subscription(id);
}

void Log::SetStderrEnabled(bool enabled) { TheHub().toStderr = enabled; }

// Zeroing the source keeps its destructor from ending the subscription that has moved here.
Log::Subscription::Subscription(Subscription&& other) noexcept : id_(other.id_) { other.id_ = 0; }

Log::Subscription& Log::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Ends the subscription held so far; without the self-check, a self-move would unsubscribe
        // itself.
        Reset();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

Log::Subscription::~Subscription() { Reset(); }

void Log::Subscription::Reset() {
    if (id_ != 0) Unsubscribe(id_);
    // Makes a repeated Reset, or the destructor after one, do nothing.
    id_ = 0;
}

}  // namespace orv::platform
