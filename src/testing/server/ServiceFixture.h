#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/files/Assets.h"
#include "playerdata/JackpotClaimRequest.h"
#include "server/GameService.h"
#include "server/JackpotSeeds.h"
#include "server/PostgresDatabase.h"
#include "server/SqliteDatabase.h"
#include "testing/PostgresCluster.h"
#include "testing/TempDir.h"

namespace orv::server {

enum class Storage { Sqlite, Postgres };

inline std::string StorageName(const ::testing::TestParamInfo<Storage>& info) {
    return info.param == Storage::Postgres ? "Postgres" : "Sqlite";
}

// A service over a fresh database (a SQLite file in a temporary folder, or a new database of
// the test program's PostgreSQL cluster), with the shipped remote configuration and a clock
// the test moves (or lets tick one second per read). Without a cluster the PostgreSQL
// fixture stays on SQLite; tests skip it with SkipReason().
class ServiceFixture {
public:
    static constexpr int64_t kStart = 1797249600;  // Monday 2026-12-14 12:00 UTC, outside the epic window

    static constexpr const char* kJackpotSeedKey = "test-jackpot-seed-key";

    // `base` with a round-seed key and claims of stacked cards on.
    static ServerSettings JackpotSettings(ServerSettings base = {}) {
        base.jackpotSeedKey = kJackpotSeedKey;
        base.jackpotDebugDeals = 1;
        return base;
    }

    // A jackpot claim as a tester's debug deck makes it: the royal flush of hearts stacked on
    // the deck of `seed` and held whole, at bet level 5.
    static JackpotClaim StackedRoyal(JackpotRoundSeed seed, uint64_t denomination, int32_t gameMode,
                                     std::string claimId) {
        JackpotClaim claim;
        claim.claimId = std::move(claimId);
        claim.seed = std::move(seed);
        claim.held = {0, 1, 2, 3, 4};
        claim.stackedCards = {Card(1, Suit::Hearts), Card(10, Suit::Hearts), Card(11, Suit::Hearts),
                              Card(12, Suit::Hearts), Card(13, Suit::Hearts)};
        claim.denomination = denomination;
        claim.betLevel = 5;
        claim.gameMode = gameMode;
        claim.userName = "Anonymous Player";
        return claim;
    }
    // `object` with `key` set to `value`, or taken out when `value` is null.
    static platform::Json With(platform::Json object, const char* key, platform::Json value) {
        if (value.is_null()) {
            object.erase(key);
        } else {
            object[key] = std::move(value);
        }
        return object;
    }
    // A stacked royal's claim on a seed signed with `seeds` for the player, without asking the
    // service (benchmarks: a seed of its own for every claim).
    static platform::Json SignedStackedRoyalArgs(const JackpotSeeds& seeds, const std::string& playerId) {
        const auto seed = JackpotClaimRequest::ParseSeeds(platform::Json::array({seeds.Issue(playerId, 0)})).at(0);
        return JackpotClaimRequest::Args(StackedRoyal(seed, 100, 0, seed.seed));
    }
    // A fresh round seed of the service for the player.
    JackpotRoundSeed Seed(const std::string& playerId) {
        return JackpotClaimRequest::ParseSeeds(Service().CallFunction(playerId, "OrvCCMBackend",
                                                                      JackpotClaimRequest::kSeedsFunction,
                                                                      {{"count", 1}}))
            .at(0);
    }
    // The arguments of a stacked royal's claim on a fresh seed, with a claim id of its own.
    platform::Json StackedRoyalArgs(const std::string& playerId, uint64_t denomination = 100, int32_t gameMode = 0,
                                    const std::string& userName = "Anonymous Player") {
        JackpotClaim claim =
            StackedRoyal(Seed(playerId), denomination, gameMode, "claim-" + std::to_string(claims_.fetch_add(1)));
        claim.userName = userName;
        return JackpotClaimRequest::Args(claim);
    }

    explicit ServiceFixture(ServerSettings settings = JackpotSettings(), Storage storage = Storage::Sqlite)
        : settings_(std::move(settings)) {
        if (storage == Storage::Postgres && orv::testing::PostgresCluster::Shared()) {
            postgres_ = orv::testing::PostgresCluster::Shared()->CreateDatabase();
        }
    }

    // Why a fixture of `storage` cannot run here; empty when it can.
    static std::string SkipReason(Storage storage) {
        if (storage != Storage::Postgres || orv::testing::PostgresCluster::Shared()) return {};
        return orv::testing::PostgresCluster::Unavailable();
    }

    GameServiceOptions Options() {
        GameServiceOptions options;
        options.database = dir_.Path() / "cloud.db";
        options.postgres = postgres_;
        options.remoteConfig = *platform::ParseJson(*platform::ReadFileText(ORV_ASSETS_DIR "/remote-config.json"));
        options.settings = settings_;
        options.clock = [this] { return ticking_ ? now_.fetch_add(1) + 1 : now_.load(); };
        options.trimInterval = {};  // tests trim themselves, so only their calls read the clock
        return options;
    }

    GameService& Service() {
        if (!service_) service_ = std::make_unique<GameService>(Options());
        return *service_;
    }

    int64_t Now() const { return now_; }
    void SetNow(int64_t now) { now_ = now; }
    void Advance(int64_t seconds) { now_ += seconds; }
    // Each clock read moves one second on.
    void Tick(bool on) { ticking_ = on; }
    const std::filesystem::path& Folder() const { return dir_.Path(); }
    // A connection of its own to the service's storage.
    std::unique_ptr<Database> Connect() const {
        if (!postgres_.empty()) return std::make_unique<PostgresDatabase>(postgres_);
        return std::make_unique<SqliteDatabase>(dir_.Path() / "cloud.db");
    }

    // After concurrent jackpot claims on a ticking clock: serialised claims each grow only from the
    // previous one, so the time-based parts add up to the time from the start to the last
    // claim; every award reached its player and the winners list.
    void ExpectSerialisedJackpotClaims(const std::vector<std::string>& players, const std::vector<uint64_t>& awards,
                                       uint64_t coinsBefore) {
        const platform::Json jackpot = Service().LoadCollection("Jackpot");
        const int64_t last = jackpot["LastJackpotClaimTime"];
        uint64_t sum = 0;
        for (size_t i = 0; i < players.size(); ++i) {
            sum += awards[i];
            EXPECT_EQ(Service().LoadItems(players[i], {"TotalCoins"})["TotalCoins"], coinsBefore + awards[i]);
        }
        EXPECT_EQ(sum, 30u * static_cast<uint64_t>(last - kStart) + players.size() * 400000u);

        const platform::Json winners = Service().Winners();
        ASSERT_EQ(winners.size(), players.size());
        std::set<std::string> winnerIds;
        int64_t previous = last + 1;
        for (const auto& event : winners) {
            winnerIds.insert(event["userId"].get<std::string>());
            EXPECT_LT(event["timestamp"].get<int64_t>(), previous);  // newest first
            previous = event["timestamp"];
        }
        EXPECT_EQ(winnerIds, std::set<std::string>(players.begin(), players.end()));
        EXPECT_EQ(winners.front()["timestamp"], last);
    }

private:
    orv::testing::TempDir dir_;
    ServerSettings settings_;
    std::string postgres_;
    std::atomic<int64_t> now_{kStart};
    std::atomic<bool> ticking_{false};
    std::atomic<int> claims_{0};
    std::unique_ptr<GameService> service_;
};

}  // namespace orv::server
