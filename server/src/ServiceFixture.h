#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameService.h"
#include "PostgresDatabase.h"
#include "SqliteDatabase.h"
#include "platform/files/Assets.h"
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

    explicit ServiceFixture(ServerSettings settings = {}, Storage storage = Storage::Sqlite)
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
    std::unique_ptr<GameService> service_;
};

}  // namespace orv::server
