#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace orv::server {

// One line per HTTP request: UTC time, method, path (never the query, which may carry a
// signature), status, duration and player id, e.g.
//   2026-12-24T03:50:01.123Z GET /v1/player/items 200 0.42ms player=3f2a...
// Lines are collected in memory and written by a thread of their own every 200 ms, so a
// request never waits for the log; beyond 4 MiB waiting, lines are dropped and counted.
class AccessLog {
public:
    using Sink = std::function<void(std::string_view text)>;

    // An empty sink writes to standard error.
    explicit AccessLog(Sink sink = {});
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    void Record(std::string_view method, std::string_view path, int status, std::chrono::nanoseconds duration,
                std::string_view playerId);
    // Writes what is waiting now.
    void Flush();

private:
    void Run();

    Sink sink_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string pending_;
    uint64_t dropped_ = 0;
    bool stopping_ = false;
    std::mutex writeMutex_;
    std::thread writer_;
};

}  // namespace orv::server
