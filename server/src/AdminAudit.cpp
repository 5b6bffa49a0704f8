/*
 * Keeps the table of console actions: Record inserts a row and then logs it, and List reads rows
 * back as JSON for the console's pages. The UNIQUE `action_id` column carries the rule that one
 * confirmed form counts once, so callers need a fresh id for each confirmation.
 */
#include "server/AdminAudit.h"

#include "platform/log/Log.h"
#include "server/ServiceError.h"

namespace orv::server {

void AdminAudit::CreateTable(Database& db) {
    const bool postgres = db.Kind() == Database::Dialect::Postgres;
    // Only the id and time columns differ by dialect; the index matches List's filter by player
    // and its order by time.
    db.Execute(std::string("CREATE TABLE IF NOT EXISTS admin_audit(") +
               (postgres ? "id BIGSERIAL PRIMARY KEY, at BIGINT NOT NULL, "
                         : "id INTEGER PRIMARY KEY, at INTEGER NOT NULL, ") +
               "action_id TEXT NOT NULL UNIQUE, action TEXT NOT NULL, player_id TEXT NOT NULL, detail TEXT NOT NULL, "
               "address TEXT NOT NULL);"
               "CREATE INDEX IF NOT EXISTS admin_audit_player ON admin_audit(player_id, at);");
}

void AdminAudit::Record(Database& db, const std::string& actionId, int64_t now, const std::string& action,
                        const std::string& playerId, const std::string& detail, const std::string& address) {
    auto insert = db.Prepare(
        "INSERT INTO admin_audit(action_id, at, action, player_id, detail, address) VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
        "ON CONFLICT(action_id) DO NOTHING");
    insert.Bind(1, actionId).Bind(2, now).Bind(3, action).Bind(4, playerId).Bind(5, detail).Bind(6, address);
    insert.Run();
    // DO NOTHING turns a repeated id into zero changed rows instead of a database error, and this
    // is where it becomes a Conflict. The log line below is therefore not written for a repeat.
    if (insert.Changes() == 0) throw ServiceError(ErrorKind::Conflict, "this action was confirmed before");
    platform::Log::Line("[AdminConsole] audit: " + action + " player " + playerId + " " + detail + " from " + address);
}

platform::Json AdminAudit::List(Database& db, const std::string& playerId, int64_t limit) {
    auto rows = db.Prepare(
        "SELECT at, action, player_id, detail, address FROM admin_audit WHERE (?1 = '' OR player_id = ?1) "
        "ORDER BY at DESC, id DESC LIMIT ?2");
    rows.Bind(1, playerId).Bind(2, limit);
    platform::Json list = platform::Json::array();
    while (rows.Step()) {
        list.push_back({{"at", rows.Int(0)},
                        {"action", rows.Text(1)},
                        {"playerId", rows.Text(2)},
                        {"detail", rows.Text(3)},
                        {"address", rows.Text(4)}});
    }
    return list;
}

}  // namespace orv::server
