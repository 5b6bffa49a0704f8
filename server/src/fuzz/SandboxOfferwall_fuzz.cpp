// libFuzzer target for the offerwall's forms: the input's first line is the query of the
// offerwall page (and of the reward callback), the rest the completion form's body; "{player}"
// stands for the id of a signed-in player. Every answer is a page or an error, never an
// internal error.
#include "server/HttpRouter.h"
#include "server/fuzz/FuzzService.h"

using orv::server::GameService;
using orv::server::HttpRouter;
using orv::server::RouteReply;
using orv::server::RouteRequest;

namespace {

struct Server {
    GameService service{orv::server::FuzzServiceOptions({.offerwallSecret = "fuzz-offerwall-secret"})};
    HttpRouter router{service, orv::server::FuzzLimits()};
    std::string player = service.SignInAnonymous().playerId;

    RouteReply Send(std::string_view method, std::string target, std::string_view contentType, std::string_view body) {
        const RouteReply reply = router.Handle(RouteRequest{method, target, "", contentType, body, "127.0.0.1"});
        if (reply.status == 500 || reply.status < 200 || reply.status > 599) __builtin_trap();
        return reply;
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::testing::QuietFuzzLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Server server;
    const std::string input = orv::testing::WithPlayer(orv::testing::FuzzText(data, size), server.player);
    const size_t end = input.find('\n');
    const std::string query = input.substr(0, end);
    const std::string form = end == std::string::npos ? std::string() : input.substr(end + 1);
    server.Send("GET", "/play?" + query, "", "");
    server.Send("POST", "/play/complete", "application/x-www-form-urlencoded", form);
    server.Send("GET", "/v1/offerwall/callback?" + query, "", "");
    return 0;
}
