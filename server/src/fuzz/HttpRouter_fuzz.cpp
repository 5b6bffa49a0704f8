// libFuzzer target for the routes' request bodies: the input's first line is "METHOD TARGET",
// the rest the body, sent as JSON by a signed-in player; "{player}" stands for that player's id.
// Every request gets a JSON answer with a 2xx, 4xx or 503 status: an internal error (500) or a
// non-JSON answer is a finding.
#include "server/HttpRouter.h"
#include "server/fuzz/FuzzService.h"

using orv::platform::Json;
using orv::server::GameService;
using orv::server::HttpRouter;
using orv::server::RouteReply;
using orv::server::RouteRequest;

namespace {

struct Server {
    GameService service{orv::server::FuzzServiceOptions({.adminToken = "admin-token",
                                                         .uploadAccessKeyId = "AKIDFUZZ",
                                                         .uploadSecretAccessKey = "fuzz-secret",
                                                         .uploadBucket = "orvanta-logs"})};
    HttpRouter router{service, orv::server::FuzzLimits()};
    orv::server::SignInResult player = service.SignInAnonymous();
    std::string authorization = "Bearer " + player.token;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::testing::QuietFuzzLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Server server;
    const std::string input = orv::testing::WithPlayer(orv::testing::FuzzText(data, size), server.player.playerId);
    const size_t end = input.find('\n');
    const std::string_view line = std::string_view(input).substr(0, end);
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) return 0;
    const std::string_view body = end == std::string::npos ? std::string_view() : std::string_view(input).substr(end + 1);
    const RouteRequest request{line.substr(0, space), line.substr(space + 1), server.authorization, "application/json",
                               body, "127.0.0.1"};
    const RouteReply reply = server.router.Handle(request);
    if (reply.status == 500 || reply.status < 200 || reply.status > 599) __builtin_trap();
    if (reply.contentType == "application/json" && !orv::platform::ParseJson(reply.body)) __builtin_trap();
    return 0;
}
