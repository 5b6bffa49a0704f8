#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace orv::platform {

enum class LogLevel { Log, Warning, Error, Assert, Exception };

// "Log", "Warning", "Error", "Assert", "Exception".
const char* LogLevelName(LogLevel level);

// The engine log. Lines go to standard error (unless switched off) and to every
// subscriber. Safe to call from any thread; subscribers run on the caller's thread.
class Log {
public:
    using Handler = std::function<void(LogLevel level, const std::string& message, const std::string& stack)>;

    // Keeps a subscriber registered while alive.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();
        void Reset();

    private:
        friend class Log;
        explicit Subscription(uint64_t id) : id_(id) {}
        uint64_t id_ = 0;
    };

    static void Line(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message, std::source_location where = std::source_location::current());
    static void Assert(std::string_view message);
    static void Exception(const std::exception& error, std::source_location where = std::source_location::current());
    static void Write(LogLevel level, std::string_view message, std::string_view stack);

    [[nodiscard]] static Subscription Subscribe(Handler handler);
    static void SetStderrEnabled(bool enabled);
};

}  // namespace orv::platform
