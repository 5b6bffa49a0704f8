// Sustained request throughput of orvanta-cloud's HTTP transport on loopback: the 15-second
// grant and jackpot poll, a launch's sign-in, and jackpot claims, from several client threads
// at once.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/files/Assets.h"
#include "platform/log/Log.h"
#include "server/GameService.h"
#include "server/HttpServer.h"
#include "server/JackpotSeeds.h"
#include "testing/TempDir.h"
#include "testing/server/ServiceFixture.h"

namespace {

using orv::platform::Json;

constexpr int kPlayers = 64;

// One service and server for the whole run, with signed-in, initialised players.
struct Backend {
    Backend() {
        orv::platform::Log::SetStderrEnabled(false);
        orv::server::GameServiceOptions options;
        options.database = dir.Path() / "bench.db";
        options.remoteConfig = *orv::platform::ParseJson(*orv::platform::ReadFileText(ORV_ASSETS_DIR "/remote-config.json"));
        options.settings = orv::server::ServiceFixture::JackpotSettings(options.settings);
        options.settings.jackpotClaimInterval = 0;  // each player claims again and again
        service = std::make_unique<orv::server::GameService>(std::move(options));
        orv::server::HttpLimits limits;
        limits.playerRequestsPerSecond = 0;  // a closed loop is one player asking as fast as it can
        limits.signInsPerMinute = 0;
        server = std::make_unique<orv::server::HttpServer>(*service, "127.0.0.1", limits, [](std::string_view) {});
        port = server->Start(0);
        for (int i = 0; i < kPlayers; ++i) {
            auto signedIn = service->SignInAnonymous();
            service->CallFunction(signedIn.playerId, "OrvCCMBackend", "InitUser", Json::object());
            tokens.push_back("Bearer " + signedIn.token);
            players.push_back(signedIn.playerId);
        }
    }
    ~Backend() { server->Stop(); }

    orv::testing::TempDir dir;
    std::unique_ptr<orv::server::GameService> service;
    std::unique_ptr<orv::server::HttpServer> server;
    int port = 0;
    std::vector<std::string> tokens;
    std::vector<std::string> players;
};

Backend& Shared() {
    static Backend backend;
    return backend;
}

void Check(benchmark::State& state, const httplib::Result& result) {
    if (!result || result->status != 200) state.SkipWithError("request failed");
}

// Load "SupportCoinGrant" and "AdjoeCoinReward", then the "Jackpot" collection.
void BM_GrantAndJackpotPoll(benchmark::State& state) {
    Backend& backend = Shared();
    httplib::Client client("127.0.0.1", backend.port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const httplib::Headers auth{{"Authorization", backend.tokens[state.thread_index() % kPlayers]}};
    for (auto _ : state) {
        Check(state, client.Get("/v1/player/items?keys=SupportCoinGrant,AdjoeCoinReward", auth));
        Check(state, client.Get("/v1/collections/Jackpot", auth));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GrantAndJackpotPoll)->ThreadRange(1, 8)->UseRealTime();

// A returning player's sign-in (each launch): the token checked and the day's sign-in counted.
void BM_SignIn(benchmark::State& state) {
    Backend& backend = Shared();
    httplib::Client client("127.0.0.1", backend.port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const std::string token = backend.tokens[state.thread_index() % kPlayers].substr(7);  // without "Bearer "
    const std::string body = Json{{"token", token}}.dump();
    for (auto _ : state) Check(state, client.Post("/v1/auth/anonymous", body, "application/json"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SignIn)->ThreadRange(1, 8)->UseRealTime();

// Jackpot claims: one write transaction each, serialised on the shared record.
void BM_JackpotClaim(benchmark::State& state) {
    Backend& backend = Shared();
    httplib::Client client("127.0.0.1", backend.port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const httplib::Headers auth{{"Authorization", backend.tokens[state.thread_index() % kPlayers]}};
    const std::string& player = backend.players[state.thread_index() % kPlayers];
    const orv::server::JackpotSeeds seeds(orv::server::ServiceFixture::kJackpotSeedKey);
    for (auto _ : state) {
        // A seed of its own for each claim (each seed pays once), signed here as the server would.
        const std::string body = Json{{"args", orv::server::ServiceFixture::SignedStackedRoyalArgs(seeds, player)}}.dump();
        Check(state, client.Post("/v1/functions/OrvCCMBackend/ClaimJackpotReward", auth, body, "application/json"));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JackpotClaim)->ThreadRange(1, 8)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
