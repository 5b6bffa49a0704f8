#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace orv::testing {

// Records every log line written while it is alive.
class LogCapture {
public:
    struct Line {
        platform::LogLevel level;
        std::string message;
        std::string stack;
    };

    LogCapture();

    std::vector<Line> Lines() const;
    std::vector<std::string> Messages() const;
    size_t Count(platform::LogLevel level) const;
    // Whether any line's message contains `text`.
    bool Contains(const std::string& text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    platform::Log::Subscription subscription_;
};

}  // namespace orv::testing
