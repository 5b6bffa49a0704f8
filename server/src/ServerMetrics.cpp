/*
 * Counts answered requests and storage time and writes them out in the Prometheus text format.
 * Request reduces the path to a route label and then updates the maps under one mutex; Text takes
 * the same mutex to print them. Storage time lives apart, in process-wide atomics that
 * AddStorageTime raises without a ServerMetrics object. The transport's gauges are not stored but
 * asked for while the text is written.
 */
#include "server/ServerMetrics.h"

#include <cstdio>
#include <vector>

#include "server/BackendFunctions.h"
#include "server/HttpRouter.h"

namespace orv::server {

namespace {

// Shared by the whole process: two ServerMetrics objects would report the same storage totals,
// while their request counts stay separate.
std::atomic<uint64_t> g_storageNanoseconds{0};
std::atomic<uint64_t> g_storageStatements{0};

// Nine significant digits without trailing zeros, so the bucket bounds print as "0.0005" or "5". A
// large sum is rounded: 1234567.891 prints as 1234567.89.
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", seconds);
    return text;
}

// Goes once before the samples of a metric, and `name` must match the name those samples use.
void Header(std::string& out, const char* name, const char* type, const char* help) {
    out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}

}  // namespace

// Text puts the label between quotes without escaping it, so it may return only known strings,
// never a part of the path the client made up.
std::string ServerMetrics::RouteLabel(std::string_view path) {
    static constexpr std::array<std::string_view, 9> kFixed{"/healthz",
                                                            "/v1/remote-config",
                                                            "/v1/auth/anonymous",
                                                            "/v1/player/items",
                                                            "/v1/analytics/events",
                                                            "/v1/offerwall/callback",
                                                            "/play",
                                                            "/play/complete",
                                                            "/metrics"};
    for (std::string_view fixed : kFixed) {
        if (path == fixed) return std::string(fixed);
    }
    const std::vector<std::string> parts = HttpRouter::Segments(path);
    // An empty name in a pattern stands for a segment of any value, as with the collection's name
    // below.
    const auto is = [&](std::initializer_list<std::string_view> names) { return HttpRouter::Matches(parts, names); };
    if (is({"v1", "collections", ""})) return "/v1/collections/{name}";
    if (is({"v1", "player", "files", ""})) return "/v1/player/files/{name}";
    if (is({"v1", "admin", "players", "", "support-grant"})) return "/v1/admin/players/{player}/support-grant";
    if (is({"v1", "functions", "", ""})) {
        // A function gets its own label only if the backend has it. Other names share one label,
        // or a client could open a new series with each name it invents.
        if (parts[2] == BackendFunctions::kModule && BackendFunctions::Has(parts[3])) {
            return "/v1/functions/" + parts[2] + "/" + parts[3];
        }
        return "/v1/functions/{unknown}";
    }
    // Everything below "/admin" counts as one route; the API's admin route starts with "v1" and
    // was handled above.
    if (!parts.empty() && parts[0] == "admin") return "/admin";
    return "other";
}

void ServerMetrics::AddStorageTime(std::chrono::nanoseconds duration) {
    // The cast makes a negative duration a huge number, so callers must pass a time that did not
    // run backwards.
    g_storageNanoseconds += static_cast<uint64_t>(duration.count());
    ++g_storageStatements;
}

void ServerMetrics::Request(std::string_view method, std::string_view path, int status,
                            std::chrono::nanoseconds duration) {
    // The label and the verb are worked out before the lock, which keeps the time under it short.
    const std::string route = RouteLabel(path);
    // The method comes from the client too, so others than these three share one label.
    const std::string verb = method == "GET" || method == "PUT" || method == "POST" ? std::string(method) : "other";
    const double seconds = std::chrono::duration<double>(duration).count();
    // Must agree with BackendFunctions::kModule, which RouteLabel puts into the label; if the
    // module were renamed only there, no claim would be counted.
    constexpr std::string_view kClaim = "/v1/functions/OrvCCMBackend/Claim";
    std::lock_guard lock(mutex_);
    ++requests_[{verb, route, status}];
    Latency& latency = latency_[route];
    // Buckets are cumulative, as the format wants: 0.03 s raises the six from 0.05 to 5.0. A
    // request of 7 s raises none and shows up only in `count`.
    for (size_t i = 0; i < kBuckets.size(); ++i) {
        if (seconds <= kBuckets[i]) ++latency.buckets[i];
    }
    ++latency.count;
    latency.sum += seconds;
    if (status == 429) ++rateLimited_[route];
    // Stepping back five characters, the length of "Claim", keeps the whole function name: a route
    // ending in "/ClaimX" is counted as "ClaimX".
    if (route.rfind(kClaim, 0) == 0) ++claims_[{route.substr(kClaim.size() - 5), status}];
}

// The gauges are not owned. They must outlive any Text call that may still use them; null leaves
// them out of the text.
void ServerMetrics::SetTransport(const TransportGauges* transport) { transport_ = transport; }

std::string ServerMetrics::Text() const {
    std::string out;
    // Held until the text is complete, so the maps agree with each other; requests that finish
    // meanwhile wait to be counted.
    std::lock_guard lock(mutex_);
    Header(out, "orvanta_http_requests_total", "counter", "Requests answered, by method, route and status.");
    for (const auto& [key, count] : requests_) {
        const auto& [method, route, status] = key;
        out += "orvanta_http_requests_total{method=\"" + method + "\",route=\"" + route + "\",status=\"" +
               std::to_string(status) + "\"} " + std::to_string(count) + "\n";
    }
    Header(out, "orvanta_http_request_duration_seconds", "histogram",
           "Time from a parsed request to its answer, by route.");
    for (const auto& [route, latency] : latency_) {
        const std::string labels = "route=\"" + route + "\"";
        for (size_t i = 0; i < kBuckets.size(); ++i) {
            out += "orvanta_http_request_duration_seconds_bucket{" + labels + ",le=\"" + Seconds(kBuckets[i]) + "\"} " +
                   std::to_string(latency.buckets[i]) + "\n";
        }
        // The +Inf bucket has to equal the count, so it is printed from `count` and has no slot in
        // kBuckets.
        out += "orvanta_http_request_duration_seconds_bucket{" + labels + ",le=\"+Inf\"} " +
               std::to_string(latency.count) + "\n";
        out += "orvanta_http_request_duration_seconds_sum{" + labels + "} " + Seconds(latency.sum) + "\n";
        out += "orvanta_http_request_duration_seconds_count{" + labels + "} " + std::to_string(latency.count) + "\n";
    }
    Header(out, "orvanta_rate_limited_total", "counter", "Requests refused by a rate or back-off (429), by route.");
    for (const auto& [route, count] : rateLimited_) {
        out += "orvanta_rate_limited_total{route=\"" + route + "\"} " + std::to_string(count) + "\n";
    }
    Header(out, "orvanta_claims_total", "counter", "Claim functions called, by function and status.");
    for (const auto& [key, count] : claims_) {
        out += "orvanta_claims_total{function=\"" + key.first + "\",status=\"" + std::to_string(key.second) + "\"} " +
               std::to_string(count) + "\n";
    }
    Header(out, "orvanta_storage_seconds_total", "counter", "Time spent running storage statements.");
    // Kept in whole nanoseconds and divided only here, so adding many short statements loses
    // nothing to rounding.
    out += "orvanta_storage_seconds_total " + Seconds(static_cast<double>(g_storageNanoseconds.load()) / 1e9) + "\n";
    Header(out, "orvanta_storage_statements_total", "counter", "Storage statements run.");
    out += "orvanta_storage_statements_total " + std::to_string(g_storageStatements.load()) + "\n";
    // Loaded once, so the check and the calls use the same pointer. The calls run while mutex_ is
    // held: an implementation that called Request or Text from them would deadlock.
    if (const TransportGauges* transport = transport_.load()) {
        Header(out, "orvanta_http_open_connections", "gauge", "Connections open now.");
        out += "orvanta_http_open_connections " + std::to_string(transport->OpenConnections()) + "\n";
        Header(out, "orvanta_http_body_bytes", "gauge", "Announced bytes of the request bodies being read.");
        out += "orvanta_http_body_bytes " + std::to_string(transport->BodyBytes()) + "\n";
        Header(out, "orvanta_http_answer_bytes", "gauge", "Bytes of the answers being written.");
        out += "orvanta_http_answer_bytes " + std::to_string(transport->AnswerBytes()) + "\n";
    }
    return out;
}

}  // namespace orv::server
