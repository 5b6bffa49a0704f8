/*
 * Tells a damaged SQLite file from one that merely cannot be opened, and renames a damaged one out
 * of the way. Damage opens the file, runs SQLite's quick check and returns its findings as text;
 * MoveAside is a separate step, so the caller decides what happens to the file. The connection is
 * closed before Damage returns, which leaves the file free to be renamed.
 */
#include "server/embedded/CloudDatabaseCheck.h"

#include <sqlite3.h>

#include <ctime>

namespace orv::platform {

namespace fs = std::filesystem;

namespace {

// Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xFF is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

std::optional<std::string> CloudDatabaseCheck::Damage(const fs::path& database) {
    std::error_code error;
    if (!fs::exists(database, error)) return std::nullopt;
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE the check cannot leave a new, empty database behind.
    const int opened = sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    struct Close {
        sqlite3* db;
        // SQLite may hand out a handle even when opening fails, and it has to be closed too;
        // closing a null one does nothing.
        ~Close() { sqlite3_close(db); }
    } close{db};
    if (opened != SQLITE_OK) {
        if (!db || !IsDamage(sqlite3_extended_errcode(db))) return std::nullopt;
        return std::string(sqlite3_errmsg(db));
    }
    // The first few findings are enough to tell why.
    sqlite3_stmt* stmt = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check(5)", -1, &stmt, nullptr);
    std::string findings;
    // A failed prepare skips the loop, and its code is judged below. A sound file gives the single
    // row "ok", then SQLITE_DONE ends the loop with no findings.
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(stmt);
        if (code != SQLITE_ROW) break;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const std::string finding = text ? text : "";
        if (finding == "ok") continue;
        if (!findings.empty()) findings += "; ";
        findings += finding;
    }
    // Code and message are read before the statement is finalized, while they still belong to the
    // failed step.
    const int failure = code == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
    const std::string message = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    if (!findings.empty()) return findings;
    if (failure != SQLITE_OK && IsDamage(failure)) return message;
    return std::nullopt;
}

fs::path CloudDatabaseCheck::MoveAside(const fs::path& database, int64_t unixTime) {
    const std::time_t time = static_cast<std::time_t>(unixTime);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string suffix = std::string(".damaged-") + stamp;
    // The companions first: a new database must not meet an old journal.
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path file = database.string() + companion;
        std::error_code missing;
        if (fs::exists(file, missing)) fs::rename(file, database.string() + suffix + companion);
    }
    const fs::path aside = database.string() + suffix;
    // The database goes last: if renaming a companion throws, it still has its own name.
    fs::rename(database, aside);
    return aside;
}

}  // namespace orv::platform
