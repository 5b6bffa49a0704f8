/*
 * Keeps one row per player and day in sign_ins. Record() adds to the row's count, and Trim()
 * deletes rows by day across players, which the index on day serves because the primary key starts
 * with player_id.
 */
#include "server/SignInLog.h"

namespace orv::server {

namespace {
constexpr int64_t kDaySeconds = 86400;
}

void SignInLog::CreateTable(Database& db) {
    const bool postgres = db.Kind() == Database::Dialect::Postgres;
    db.Execute(std::string("CREATE TABLE IF NOT EXISTS sign_ins(player_id TEXT NOT NULL REFERENCES players(id), ") +
               (postgres
                    ? "day BIGINT NOT NULL, times BIGINT NOT NULL, PRIMARY KEY(player_id, day));"
                    : "day INTEGER NOT NULL, times INTEGER NOT NULL, PRIMARY KEY(player_id, day)) WITHOUT ROWID;") +
               "CREATE INDEX IF NOT EXISTS sign_ins_day ON sign_ins(day);");
}

void SignInLog::Record(Database& db, const std::string& playerId, int64_t now) {
    auto upsert = db.Prepare(
        "INSERT INTO sign_ins(player_id, day, times) VALUES(?1, ?2, 1) "
        "ON CONFLICT(player_id, day) DO UPDATE SET times = sign_ins.times + 1");
    // Integer division turns seconds into a day number: 86399 gives day 0 and 86400 gives day 1.
    upsert.Bind(1, playerId).Bind(2, now / kDaySeconds);
    upsert.Run();
}

void SignInLog::Trim(Database& db, int64_t firstKeptDay) {
    auto trim = db.Prepare("DELETE FROM sign_ins WHERE day < ?1");
    trim.Bind(1, firstKeptDay);
    trim.Run();
}

}  // namespace orv::server
