/*
 * Collects log lines in memory through a log subscription so that a test can query them. The
 * callback and the queries all take mutex_, so lines may arrive from other threads during a read,
 * and the queries return copies or plain values, not references into lines_.
 */
#include "testing/LogCapture.h"

namespace orv::testing {

// subscription_ is the last member, so the mutex and the list exist before the callback can run.
LogCapture::LogCapture()
    : subscription_(platform::Log::Subscribe(
          [this](platform::LogLevel level, const std::string& message, const std::string& stack) {
              std::lock_guard lock(mutex_);
              lines_.push_back({level, message, stack});
          })) {}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Messages() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_) out.push_back(l.message);
    return out;
}

size_t LogCapture::Count(platform::LogLevel level) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& l : lines_) n += l.level == level;
    return n;
}

bool LogCapture::Contains(const std::string& text) const {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_)
        if (l.message.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace orv::testing
