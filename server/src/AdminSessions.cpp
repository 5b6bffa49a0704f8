/*
 * Keeps log-in sessions in a table keyed by the SHA-256 of the session id. Create returns the
 * plain id to its caller and stores the hash, so Find and End hash the id they are given to reach
 * the row. CreateTable has to run before the others.
 */
#include "server/AdminSessions.h"

#include "server/Crypto.h"

namespace orv::server {

void AdminSessions::CreateTable(Database& db) {
    db.Execute(std::string("CREATE TABLE IF NOT EXISTS admin_sessions(id_hash TEXT PRIMARY KEY, csrf TEXT NOT NULL, ") +
               (db.Kind() == Database::Dialect::Postgres ? "expires_at BIGINT NOT NULL);"
                                                         : "expires_at INTEGER NOT NULL) WITHOUT ROWID;"));
}

AdminSession AdminSessions::Create(Database& db, int64_t now, int64_t lifetime) {
    // A session with expires_at equal to `now` is deleted here and fails Find's `>` as well, so
    // both agree on the moment of expiry.
    auto expired = db.Prepare("DELETE FROM admin_sessions WHERE expires_at <= ?1");
    expired.Bind(1, now);
    expired.Run();
    AdminSession session{Crypto::RandomHex(kIdBytes), Crypto::RandomHex(kIdBytes)};
    auto insert = db.Prepare("INSERT INTO admin_sessions(id_hash, csrf, expires_at) VALUES(?1, ?2, ?3)");
    insert.Bind(1, Crypto::Sha256Hex(session.id)).Bind(2, session.csrf).Bind(3, now + lifetime);
    insert.Run();
    return session;
}

std::optional<AdminSession> AdminSessions::Find(Database& db, const std::string& id, int64_t now) {
    // 32 bytes make 64 hex digits; another length is turned away before any hashing or query.
    if (id.size() != 2 * kIdBytes) return std::nullopt;
    auto row = db.Prepare("SELECT csrf FROM admin_sessions WHERE id_hash = ?1 AND expires_at > ?2");
    row.Bind(1, Crypto::Sha256Hex(id)).Bind(2, now);
    if (!row.Step()) return std::nullopt;
    return AdminSession{id, row.Text(0)};
}

void AdminSessions::End(Database& db, const std::string& id) {
    auto remove = db.Prepare("DELETE FROM admin_sessions WHERE id_hash = ?1");
    remove.Bind(1, Crypto::Sha256Hex(id));
    remove.Run();
}

}  // namespace orv::server
