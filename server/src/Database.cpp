/*
 * Opens an SQLite connection, sets it up, and keeps its prepared statements for reuse until the
 * destructor. SQLite failures are turned into ServiceError with the library's message. The
 * connection is opened without SQLite's own mutex, so only one thread may use it at a time.
 */
#include "Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "ServiceError.h"
#include "platform/log/Log.h"

namespace orv::server {

using platform::Log;

namespace {

// A new database file is readable by the server's user only; SQLite gives its -wal and -shm
// files the same permissions.
void CreatePrivately(const std::filesystem::path& file) {
    if (file.empty() || file == ":memory:") return;
    // O_EXCL leaves an existing file and its permissions alone. A failure here is not reported,
    // since the SQLite open that follows reports a file it cannot use.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

}  // namespace

Database::Database(const std::filesystem::path& file) {
    CreatePrivately(file);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.string().c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails; the message is copied before the
        // close frees it.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw ServiceError(ErrorKind::CloudStorage, "cannot open database: " + message);
    }
    // Waits up to 10 seconds for another connection's lock before giving up with a busy error.
    sqlite3_busy_timeout(db_, 10000);
    sqlite3_extended_result_codes(db_, 1);
    Execute("PRAGMA journal_mode=WAL");
    // FULL: a commit is on disk when it returns, so an acknowledged write survives a power loss.
    Execute("PRAGMA synchronous=FULL");
    Execute("PRAGMA foreign_keys=ON");
}

Database::~Database() {
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some.
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

void Database::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        Log::Error("[GameService] SQLite: " + message);
        throw ServiceError(ErrorKind::CloudStorage, "storage failure: " + message);
    }
}

Statement Database::Prepare(const char* sql) {
    auto found = cache_.find(sql);
    if (found == cache_.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            Fail("prepare");
        }
        found = cache_.emplace(sql, stmt).first;
    }
    // Preparing the same SQL again returns the same underlying statement, so two uses of it must
    // not overlap.
    return Statement(*this, found->second);
}

void Database::Fail(std::string_view what) const {
    std::string message = std::string(what) + ": " + sqlite3_errmsg(db_);
    Log::Error("[GameService] SQLite " + message);
    throw ServiceError(ErrorKind::CloudStorage, "storage failure: " + message);
}

}  // namespace orv::server
