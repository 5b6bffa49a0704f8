/*
 * Copies a SQLite database page by page into another file, in both directions. A backup is built
 * in a partial file beside the target, checked, and renamed into place only once both connections
 * are closed. A restore checks the backup first and only then overwrites the pages of the
 * destination, which it creates when missing. Failures that stop either one surface as
 * ServiceError.
 */
#include "server/SqliteBackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "server/ServiceError.h"

namespace orv::server {

namespace {

// One SQLite connection, closed on scope exit.
class Connection {
public:
    Connection(const std::filesystem::path& file, int flags) {
        if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // SQLite can hand back a handle even when the open fails, and the message lives in it,
            // so it is copied before the close. The destructor does not run for a constructor that
            // throws, hence the explicit close here.
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw ServiceError(ErrorKind::CloudStorage, "cannot open " + file.string() + ": " + message);
        }
        sqlite3_busy_timeout(db_, 10000);
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* Get() const { return db_; }
    std::string Error() const { return sqlite3_errmsg(db_); }

    // "ok", or SQLite's first complaint.
    std::string IntegrityCheck() const {
        sqlite3_stmt* statement = nullptr;
        std::string result = "the integrity check did not run";
        // Only the first row is read: a sound database yields the single row "ok", while a damaged
        // one yields a description of a problem. A failed prepare or step returns SQLite's error
        // text instead, so callers need compare only with "ok".
        if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "";
        } else {
            result = Error();
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

// Copies every page of `from` into `to`; the source's read transaction keeps the copy one snapshot.
void Copy(const Connection& from, const Connection& to, const std::string& what) {
    sqlite3_backup* backup = sqlite3_backup_init(to.Get(), "main", from.Get(), "main");
    if (!backup) throw ServiceError(ErrorKind::CloudStorage, what + ": " + to.Error());
    int step;
    // A step of -1 asks for all the remaining pages in one call. Busy and locked are the results
    // SQLite allows to be retried, so the loop sleeps and tries again; another code ends it.
    while ((step = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || step == SQLITE_LOCKED) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Finish comes before the throw because it releases the backup object whatever the step
    // returned. The step's own code is reported first, being the earlier cause.
    const int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE || finish != SQLITE_OK) {
        throw ServiceError(ErrorKind::CloudStorage, what + ": " + std::string(sqlite3_errstr(step != SQLITE_DONE ? step : finish)));
    }
}

}  // namespace

void SqliteBackup::Backup(const std::filesystem::path& database, const std::filesystem::path& target) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(database, error)) {
        throw ServiceError(ErrorKind::CloudStorage, "no database at " + database.string());
    }
    std::filesystem::path partial = target;
    partial += ".partial";
    // A partial file left by an interrupted run would make the O_EXCL open below fail. With
    // "backup.db" as target, that file is "backup.db.partial".
    std::filesystem::remove(partial, error);
    // Readable by the owner only: the copy holds every player's record and session.
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw ServiceError(ErrorKind::CloudStorage, "cannot write " + partial.string() + ": " + std::strerror(errno));
    ::close(fd);
    try {
        {
            const Connection source(database, SQLITE_OPEN_READONLY);
            const Connection copy(partial, SQLITE_OPEN_READWRITE);
            Copy(source, copy, "backup of " + database.string());
            // The copy is a database of its own: no write-ahead log to carry beside it.
            sqlite3_exec(copy.Get(), "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
            const std::string check = copy.IntegrityCheck();
            if (check != "ok") throw ServiceError(ErrorKind::CloudStorage, "the backup failed its check: " + check);
        }
        // The inner scope has closed both connections by now, so the finished file is complete
        // before it takes the target's name. Being in the same directory, the rename replaces an
        // older backup in one step.
        std::filesystem::rename(partial, target);
    } catch (...) {
        std::filesystem::remove(partial, error);
        throw;
    }
}

void SqliteBackup::Restore(const std::filesystem::path& source, const std::filesystem::path& database) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error)) {
        throw ServiceError(ErrorKind::CloudStorage, "no backup at " + source.string());
    }
    const Connection backup(source, SQLITE_OPEN_READONLY);
    const std::string check = backup.IntegrityCheck();
    if (check != "ok") {
        throw ServiceError(ErrorKind::CloudStorage, source.string() + " is no sound database (" + check + "); nothing restored");
    }
    const bool created = !std::filesystem::exists(database, error);
    if (created) {
        // Creating the file first gives it owner-only permissions. A failure here is not reported
        // at once: the open below lacks SQLITE_OPEN_CREATE, so a file that is still missing makes
        // it throw.
        const int fd = ::open(database.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }
    const Connection live(database, SQLITE_OPEN_READWRITE);
    Copy(backup, live, "restore into " + database.string());
    // Backup() leaves its copies in DELETE journal mode, so the restored database is switched to
    // the WAL mode that SqliteDatabase works in.
    sqlite3_exec(live.Get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
}

}  // namespace orv::server
