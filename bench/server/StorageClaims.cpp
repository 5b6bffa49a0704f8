// Jackpot claims per second on each storage, in process (no HTTP): every claim is one write
// transaction that locks the player and the shared record, so claims queue on one another.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/files/Assets.h"
#include "platform/log/Log.h"
#include "server/GameService.h"
#include "server/JackpotSeeds.h"
#include "testing/PostgresCluster.h"
#include "testing/TempDir.h"
#include "testing/server/ServiceFixture.h"

namespace {

using orv::platform::Json;

// Measures ClaimJackpotReward calls made straight on a GameService, once over SQLite and once over
// PostgreSQL, with one to eight benchmark threads. The threads share one Backend per storage, and
// setup and sign-in finish before the timed loop begins. When no PostgreSQL cluster can be had,
// its Backend stays without a service and the run is skipped with the reason.
constexpr int kPlayers = 64;

struct Backend {
    explicit Backend(bool postgres) {
        orv::platform::Log::SetStderrEnabled(false);
        orv::server::GameServiceOptions options;
        options.database = dir.Path() / "bench.db";
        if (postgres) {
            auto* cluster = orv::testing::PostgresCluster::Shared();
            if (cluster == nullptr) {
                unavailable = orv::testing::PostgresCluster::Unavailable();
                return;
            }
            options.postgres = cluster->CreateDatabase();
        }
        options.remoteConfig = *orv::platform::ParseJson(*orv::platform::ReadFileText(ORV_ASSETS_DIR "/remote-config.json"));
        options.settings = orv::server::ServiceFixture::JackpotSettings(options.settings);
        options.settings.jackpotClaimInterval = 0;  // each player claims again and again
        service = std::make_unique<orv::server::GameService>(std::move(options));
        for (int i = 0; i < kPlayers; ++i) players.push_back(service->SignInAnonymous().playerId);
    }

    // Declared before service, so it is destroyed after it and the folder outlives whatever uses
    // the database in it.
    orv::testing::TempDir dir;
    std::string unavailable;
    std::unique_ptr<orv::server::GameService> service;
    std::vector<std::string> players;
};

Backend& Shared(bool postgres) {
    // Both backends are built on the first call, whichever is asked for. Benchmark threads may
    // arrive together: initialisation of a static local runs once while the others wait.
    static Backend sqlite(false);
    static Backend pg(true);
    return postgres ? pg : sqlite;
}

void BM_JackpotClaim(benchmark::State& state, bool postgres) {
    Backend& backend = Shared(postgres);
    if (!backend.service) {
        state.SkipWithError(backend.unavailable.c_str());
        return;
    }
    const std::string& player = backend.players[static_cast<size_t>(state.thread_index()) % kPlayers];
    const orv::server::JackpotSeeds seeds(orv::server::ServiceFixture::kJackpotSeedKey);
    for (auto _ : state) {
        // A seed of its own for each claim (each seed pays once), signed here as the server would.
        const Json args = orv::server::ServiceFixture::SignedStackedRoyalArgs(seeds, player);
        benchmark::DoNotOptimize(backend.service->CallFunction(player, "OrvCCMBackend", "ClaimJackpotReward", args));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_JackpotClaim, Sqlite, false)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK_CAPTURE(BM_JackpotClaim, Postgres, true)->ThreadRange(1, 8)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
