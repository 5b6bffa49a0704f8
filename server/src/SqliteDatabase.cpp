#include "server/SqliteDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/log/Log.h"
#include "server/ServiceError.h"

namespace orv::server {

using platform::Log;

namespace {

// A new database file is readable by the server's user only; SQLite gives its -wal and -shm
// files the same permissions.
void CreatePrivately(const std::filesystem::path& file) {
    // Neither name stands for a file on disk; creating ":memory:" here would leave a stray file of
    // that name.
    if (file.empty() || file == ":memory:") return;
    // O_EXCL makes this fail for an existing file, which keeps its permissions. Other failures are
    // passed over here, since the open that follows reports its own.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

}  // namespace

// What this process's connections to one file share: turns for writers in order of arrival
// (the waiting writers queue here instead of retrying in the busy handler's growing sleeps,
// which left an unlucky claim waiting for a second), the grouped sync of the write-ahead
// log, and its checkpoints.
struct SqliteDatabase::SharedFile {
    // Log pages after which the log is copied into the database (SQLite's own default), and
    // after which it is started afresh.
    static constexpr int kCheckpointPages = 1000;
    static constexpr int kRestartPages = 4 * kCheckpointPages;

    explicit SharedFile(std::filesystem::path file)
        : database(file.string()), wal(file.string() + "-wal"), folder(file.parent_path()) {}
    ~SharedFile() {
        {
            std::lock_guard lock(checkpointMutex);
            stopping = true;
        }
        checkpointWake.notify_all();
        if (checkpointer.joinable()) checkpointer.join();
        if (fd >= 0) ::close(fd);
    }

    // The turn passes straight to the writer that waited longest, waking only that one.
    void Enter() {
        std::unique_lock lock(mutex);
        if (!taken) {
            taken = true;
            return;
        }
        Waiter waiter;
        waiting.push_back(&waiter);
        waiter.turn.wait(lock, [&] { return waiter.ready; });
    }
    void Leave() {
        std::lock_guard lock(mutex);
        if (waiting.empty()) {
            taken = false;
            return;
        }
        Waiter* first = waiting.front();
        waiting.pop_front();
        first->ready = true;
        first->turn.notify_one();
    }

    // After a commit (written, not yet synced): its place among the commits to sync.
    uint64_t Committed() {
        std::lock_guard lock(mutex);
        return ++committed;
    }
    // Returns once a sync that began after commit `mine` is done. Once a sync has failed
    // nothing is known to be on disk any more: this and every later commit throw (a restart
    // recovers from what the disk holds).
    void AwaitSync(uint64_t mine) {
        std::unique_lock lock(mutex);
        while (synced < mine && !failed) {
            if (syncing) {
                done.wait(lock);
                continue;
            }
            syncing = true;
            const uint64_t covered = committed;
            lock.unlock();
            const bool ok = Sync();
            lock.lock();
            syncing = false;
            if (ok) {
                synced = covered;
            } else {
                failed = true;
                Log::Error("[GameService] SQLite: cannot sync " + wal + ": " + std::strerror(errno));
            }
            done.notify_all();
        }
        if (failed) throw ServiceError(ErrorKind::CloudStorage, "storage failure: the write-ahead log cannot be synced");
    }

    // The log file this process's connections write; reopened when it was replaced (it is
    // deleted when the last connection to the file closes), its folder synced then too.
    bool Sync() {
        struct stat now {};
        if (::stat(wal.c_str(), &now) != 0) return false;
        if (fd < 0 || now.st_ino != inode || now.st_dev != device) {
            if (fd >= 0) ::close(fd);
            fd = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) return false;
            inode = now.st_ino;
            device = now.st_dev;
            const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dir >= 0) {
                ::fsync(dir);
                ::close(dir);
            }
        }
        return ::fdatasync(fd) == 0;
    }

    // After each commit (SQLite's log hook, in the writer's turn): `pages` are in the log. Past
    // the threshold the checkpointer copies them into the database, so no writer's turn holds
    // the copy and its syncs, which SQLite would run in the commit that crosses the threshold.
    static int Logged(void* shared, sqlite3*, const char*, int pages) {
        if (pages >= kCheckpointPages) static_cast<SharedFile*>(shared)->RequestCheckpoint(pages >= kRestartPages);
        return SQLITE_OK;
    }
    void RequestCheckpoint(bool restart) {
        {
            std::lock_guard lock(checkpointMutex);
            if (stopping) return;
            checkpointDue = true;
            restartDue = restartDue || restart;
            if (!checkpointer.joinable()) checkpointer = std::thread([this] { Checkpoints(); });
        }
        checkpointWake.notify_one();
    }
    // A passive checkpoint, which writers and readers run beside, whenever one is due; on a
    // connection of its own, closed when the last of the process's connections closes.
    void Checkpoints() {
        sqlite3* db = nullptr;
        // A connection opens the log at its first read.
        if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
            sqlite3_busy_timeout(db, 10000) != SQLITE_OK ||
            sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Log::Error("[GameService] SQLite: cannot open " + database + " to checkpoint its log: " +
                       (db ? sqlite3_errmsg(db) : "out of memory"));
            sqlite3_close(db);
            return;
        }
        std::unique_lock lock(checkpointMutex);
        while (!stopping) {
            checkpointWake.wait(lock, [&] { return checkpointDue || stopping; });
            if (stopping) break;
            const bool restart = restartDue;
            checkpointDue = restartDue = false;
            lock.unlock();
            Checkpoint(db);
            // The log starts afresh (and is overwritten, not grown) only at a write after a
            // checkpoint that copied all of it; under a steady load that needs a checkpoint of
            // what came in meanwhile between two writers' turns, once the log is long.
            if (restart) {
                Enter();
                Checkpoint(db);
                Leave();
            }
            lock.lock();
        }
        lock.unlock();
        sqlite3_close(db);
    }

    void Checkpoint(sqlite3* db) {
        const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        // Busy: another process is checkpointing the same log.
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
            Log::Error("[GameService] SQLite: checkpoint of " + wal + " failed: " + sqlite3_errmsg(db));
        }
    }

    static std::shared_ptr<SharedFile> Of(const std::filesystem::path& file) {
        static std::mutex registry;
        static std::unordered_map<std::string, std::weak_ptr<SharedFile>> files;
        const std::filesystem::path path = std::filesystem::absolute(file).lexically_normal();
        std::lock_guard lock(registry);
        auto& known = files[path.string()];
        auto shared = known.lock();
        if (!shared) known = shared = std::make_shared<SharedFile>(path);
        return shared;
    }

    struct Waiter {
        std::condition_variable turn;
        bool ready = false;
    };

    std::mutex mutex;
    bool taken = false;
    std::deque<Waiter*> waiting;
    std::condition_variable done;  // a sync has finished
    uint64_t committed = 0;
    uint64_t synced = 0;
    bool syncing = false;
    bool failed = false;
    std::mutex checkpointMutex;
    std::condition_variable checkpointWake;
    bool checkpointDue = false;
    bool restartDue = false;
    bool stopping = false;
    std::thread checkpointer;
    const std::string database;
    const std::string wal;
    const std::filesystem::path folder;
    int fd = -1;
    ino_t inode = 0;
    dev_t device = 0;
};

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    CreatePrivately(file);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.string().c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw ServiceError(ErrorKind::CloudStorage, "cannot open database: " + message);
    }
    sqlite3_busy_timeout(db_, 10000);
    sqlite3_extended_result_codes(db_, 1);
    const Statement::Rows mode = Run("PRAGMA journal_mode=WAL", {});
    if (!mode.rows.empty() && mode.rows[0][0] == std::optional<std::string>("wal")) {
        file_ = SharedFile::Of(file);
        sqlite3_wal_hook(db_, &SharedFile::Logged, file_.get());  // replaces SQLite's checkpoints in the commit
    }
    // A commit is on disk when it returns, so an acknowledged write survives a power loss.
    // Grouped: each commit waits for a sync of the log that began after it (see Commit()).
    Execute(file_ ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
    Execute("PRAGMA foreign_keys=ON");
}

SqliteDatabase::~SqliteDatabase() {
    EndTurn();
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

void SqliteDatabase::Execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        Log::Error("[GameService] SQLite: " + message);
        throw ServiceError(ErrorKind::CloudStorage, "storage failure: " + message);
    }
}

Statement::Rows SqliteDatabase::Run(const char* sql, const std::vector<Statement::Param>& params) {
    auto found = cache_.find(std::string_view(sql));
    if (found == cache_.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            Fail("prepare");
        }
        found = cache_.emplace(sql, stmt).first;
    }
    sqlite3_stmt* stmt = found->second;
    struct Reset {
        sqlite3_stmt* stmt;
        ~Reset() {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    } reset{stmt};
    for (size_t i = 0; i < params.size(); ++i) {
        const auto& param = params[i];
        const int index = static_cast<int>(i) + 1;
        int rc = SQLITE_OK;
        switch (param.type) {
            case Statement::Param::Type::Text:
                rc = sqlite3_bind_text(stmt, index, param.text.data(), static_cast<int>(param.text.size()),
                                       SQLITE_TRANSIENT);
                break;
            case Statement::Param::Type::Integer: rc = sqlite3_bind_int64(stmt, index, param.integer); break;
            case Statement::Param::Type::Blob:
                rc = sqlite3_bind_blob64(stmt, index, param.text.data(), param.text.size(), SQLITE_TRANSIENT);
                break;
        }
        if (rc != SQLITE_OK) Fail("bind");
    }
    Statement::Rows result;
    const int columns = sqlite3_column_count(stmt);
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) Fail("step");
        auto& row = result.rows.emplace_back();
        for (int column = 0; column < columns; ++column) {
            if (sqlite3_column_type(stmt, column) == SQLITE_NULL) {
                row.emplace_back();
                continue;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            row.emplace_back(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column))));
        }
    }
    result.changes = sqlite3_changes(db_);
    // A change outside a transaction committed by itself: on disk before it returns too.
    if (file_ && !sqlite3_stmt_readonly(stmt) && sqlite3_get_autocommit(db_)) file_->AwaitSync(file_->Committed());
    return result;
}

void SqliteDatabase::Begin(bool write) {
    if (!write) return Execute("BEGIN");
    if (file_ && !turn_) {
        file_->Enter();
        turn_ = true;
    }
    try {
        Execute("BEGIN IMMEDIATE");
    } catch (...) {
        EndTurn();
        throw;
    }
}

void SqliteDatabase::Commit() { CommitUnsynced()(); }

std::function<void()> SqliteDatabase::CommitUnsynced() {
    Execute("COMMIT");  // when it fails, the caller rolls back, which ends the turn
    EndTurn();
    if (!file_) return [] {};
    return [file = file_, mine = file_->Committed()] { file->AwaitSync(mine); };
}

void SqliteDatabase::Rollback() noexcept {
    // Fails only when the connection already rolled back (a failed COMMIT or a storage fault).
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    EndTurn();
}

void SqliteDatabase::EndTurn() noexcept {
    if (!turn_) return;
    turn_ = false;
    file_->Leave();
}

void SqliteDatabase::Fail(std::string_view what) const {
    std::string message = std::string(what) + ": " + sqlite3_errmsg(db_);
    Log::Error("[GameService] SQLite " + message);
    throw ServiceError(ErrorKind::CloudStorage, "storage failure: " + message);
}

}  // namespace orv::server
