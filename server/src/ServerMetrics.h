#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

namespace orv::server {

// What the HTTP transport knows of itself at this moment; it fills these for the metrics.
class TransportGauges {
public:
    virtual ~TransportGauges() = default;
    virtual int64_t OpenConnections() const = 0;
    // Announced lengths of the request bodies being read, and answers being written.
    virtual int64_t BodyBytes() const = 0;
    virtual int64_t AnswerBytes() const = 0;
};

// The server's counters in the Prometheus text format: requests by route and status, their
// latency, rate-limit refusals, claims, storage time and the transport's gauges. Routes are
// counted by their pattern ("/v1/collections/{name}"), so a client cannot grow the set of
// series. Thread-safe.
class ServerMetrics {
public:
    // Upper bounds (seconds) of the latency histogram's buckets.
    static constexpr std::array<double, 12> kBuckets{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                     0.05,   0.1,   0.25,   0.5,   1.0,  5.0};

    void Request(std::string_view method, std::string_view path, int status, std::chrono::nanoseconds duration);
    void SetTransport(const TransportGauges* transport);
    // The exposition text (text/plain; version=0.0.4).
    std::string Text() const;

    // The route pattern of a decoded path; "other" for no route of the server.
    static std::string RouteLabel(std::string_view path);
    // Time spent in storage statements, by every service of the process.
    static void AddStorageTime(std::chrono::nanoseconds duration);

private:
    struct Latency {
        std::array<uint64_t, kBuckets.size()> buckets{};
        uint64_t count = 0;
        double sum = 0;
    };

    mutable std::mutex mutex_;
    std::map<std::tuple<std::string, std::string, int>, uint64_t> requests_;  // method, route, status
    std::map<std::string, Latency> latency_;                                  // by route
    std::map<std::string, uint64_t> rateLimited_;                             // by route
    std::map<std::pair<std::string, int>, uint64_t> claims_;                  // function, status
    std::atomic<const TransportGauges*> transport_{nullptr};
};

}  // namespace orv::server
