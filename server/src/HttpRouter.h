#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/FailureBackoff.h"
#include "server/RateLimiter.h"
#include "server/ServerMetrics.h"
#include "server/ServerSettings.h"

namespace orv::server {

class AdminConsole;
class GameService;

// One parsed request, as the transport hands it over.
struct RouteRequest {
    std::string_view method;
    std::string_view target;  // path and query, still percent-encoded
    std::string_view authorization;
    std::string_view contentType;
    std::string_view body;
    std::string_view address;  // the peer's IP address
    std::string_view host;     // the Host, Origin and Referer headers; empty when absent
    std::string_view origin;
    std::string_view referer;
    std::string_view cookie;          // the Cookie header
    std::string_view forwardedProto;  // X-Forwarded-Proto: "https" behind a TLS proxy
    // The player whose token Admit() checked already (before the body was read); empty
    // when it was not checked.
    std::string_view verifiedPlayer;
};

// What to answer: a JSON body unless `contentType` says otherwise.
struct RouteReply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    int retryAfter = 0;    // seconds for a Retry-After header; 0 for none
    std::string playerId;  // the player the request acted for, when known (access log)
    std::vector<std::pair<std::string, std::string>> headers;  // further header fields
};

// The routes of the HTTP protocol (server/README.md) over a GameService, with the rate
// limits of `limits`: requests per player token, sign-ins and sandbox offerwall pages per
// address (both at the sign-in rate), and a back-off on failed admin tokens per address. Transport independent; thread-safe.
class HttpRouter {
public:
    HttpRouter(GameService& service, const HttpLimits& limits);
    ~HttpRouter();

    // Bodies up to this size need no token; a larger one is read only after Admit().
    static constexpr int64_t kMaxUncheckedBodyBytes = 16 * 1024;

    // Before a body of `bodyLength` bytes is read (the request's body still empty): nullopt
    // when it may be read (`verifiedPlayer` then names the token's player, when it is a
    // player's), otherwise the refusal to answer. A body over kMaxUncheckedBodyBytes needs
    // a valid token: the player's (counted by the player rate), or the admin token on the
    // admin routes.
    std::optional<RouteReply> Admit(const RouteRequest& request, int64_t bodyLength, std::string& verifiedPlayer);
    RouteReply Handle(const RouteRequest& request);
    // Whether a request may write to storage (its service calls then run apart from reads).
    static bool Writes(const RouteRequest& request);

    // {"error": {"kind": kind, "message": message}} with `status`.
    static RouteReply Error(int status, std::string_view kind, std::string_view message, int retryAfter = 0);
    // The decoded value of the first `name` in a query or form body; nullopt when absent.
    static std::optional<std::string> QueryValue(std::string_view query, std::string_view name);
    // The segments of a decoded path, and whether they are `names` (an empty name matches any
    // one segment).
    static std::vector<std::string> Segments(std::string_view path);
    static bool Matches(const std::vector<std::string>& segments, std::initializer_list<std::string_view> names);
    // Whether a Content-Type is that of an HTML form's body (parameters such as charset aside).
    static bool IsFormBody(std::string_view contentType);

    // Counted in Handle(); the transport adds its gauges.
    ServerMetrics& Metrics() { return metrics_; }

private:
    void Route(const RouteRequest& request, RouteReply& reply);
    std::string Player(const RouteRequest& request, RouteReply& reply);
    // Whether `request` carries the admin token (or, when `metrics`, the metrics token); a
    // refusal otherwise, with the failed-token back-off per address.
    void RequireAdmin(const RouteRequest& request, bool metrics);
    // Runs `route` and turns what it throws into an error reply.
    RouteReply Guarded(const RouteRequest& request, const std::function<void(RouteReply&)>& route);
    // The sandbox offerwall's page ("/play") and its completion form ("/play/complete").
    RouteReply Offerwall(const RouteRequest& request, std::string_view query, bool complete);

    GameService& service_;
    RateLimiter playerRequests_;
    RateLimiter signIns_;
    RateLimiter offerwallPages_;
    FailureBackoff adminFailures_;
    ServerMetrics metrics_;
    std::unique_ptr<AdminConsole> console_;
};

}  // namespace orv::server
