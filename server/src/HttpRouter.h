#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FailureBackoff.h"
#include "RateLimiter.h"
#include "ServerSettings.h"

namespace orv::server {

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

    RouteReply Handle(const RouteRequest& request);

    // {"error": {"kind": kind, "message": message}} with `status`.
    static RouteReply Error(int status, std::string_view kind, std::string_view message, int retryAfter = 0);

private:
    void Route(const RouteRequest& request, RouteReply& reply);
    std::string Player(const RouteRequest& request, RouteReply& reply);
    // The sandbox offerwall's page ("/play") and its completion form ("/play/complete").
    RouteReply Offerwall(const RouteRequest& request, std::string_view query, bool complete);

    GameService& service_;
    RateLimiter playerRequests_;
    RateLimiter signIns_;
    RateLimiter offerwallPages_;
    FailureBackoff adminFailures_;
};

}  // namespace orv::server
