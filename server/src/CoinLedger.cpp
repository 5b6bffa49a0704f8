/*
 * Creates the coin ledger table in either SQL dialect and appends one row per nonzero credit.
 */
#include "server/CoinLedger.h"

#include <algorithm>

namespace orv::server {

void CoinLedger::CreateTable(Database& db) {
    const bool postgres = db.Kind() == Database::Dialect::Postgres;
    // BIGINT is needed on PostgreSQL, whose INTEGER has 32 bits; SQLite's INTEGER already holds
    // 64.
    db.Execute(std::string("CREATE TABLE IF NOT EXISTS coin_ledger(") +
               (postgres ? "id BIGSERIAL PRIMARY KEY, " : "id INTEGER PRIMARY KEY, ") +
               "player_id TEXT NOT NULL REFERENCES players(id), source TEXT NOT NULL, " +
               (postgres ? "coins BIGINT NOT NULL, credited_at BIGINT NOT NULL);"
                         : "coins INTEGER NOT NULL, credited_at INTEGER NOT NULL);") +
               "CREATE INDEX IF NOT EXISTS coin_ledger_time ON coin_ledger(credited_at);"
               "CREATE INDEX IF NOT EXISTS coin_ledger_player ON coin_ledger(player_id, credited_at);");
}

void CoinLedger::Record(Database& db, const std::string& playerId, const char* source, uint64_t coins, int64_t now) {
    if (coins == 0) return;
    auto insert = db.Prepare("INSERT INTO coin_ledger(player_id, source, coins, credited_at) VALUES(?1, ?2, ?3, ?4)");
    // The column is signed, so an amount above INT64_MAX is stored as INT64_MAX; a plain cast of
    // 2^63 would turn it negative.
    insert.Bind(1, playerId).Bind(2, source).Bind(3, static_cast<int64_t>(std::min<uint64_t>(coins, INT64_MAX)));
    insert.Bind(4, now);
    insert.Run();
}

}  // namespace orv::server
