#include "SqliteDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <unordered_map>

#include "ServiceError.h"
#include "platform/log/Log.h"

namespace orv::server {

using platform::Log;

namespace {

// A new database file is readable by the server's user only; SQLite gives its -wal and -shm
// files the same permissions.
void CreatePrivately(const std::filesystem::path& file) {
    if (file.empty() || file == ":memory:") return;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

}  // namespace

// Turns in order of arrival: the waiting writers queue here instead of retrying in the busy
// handler's growing sleeps, which left an unlucky claim waiting for a second.
struct SqliteDatabase::WriterTurns {
    std::mutex mutex;
    std::condition_variable next;
    uint64_t issued = 0;
    uint64_t serving = 0;

    void Enter() {
        std::unique_lock lock(mutex);
        const uint64_t ticket = issued++;
        next.wait(lock, [&] { return serving == ticket; });
    }
    void Leave() {
        {
            std::lock_guard lock(mutex);
            ++serving;
        }
        next.notify_all();
    }

    static std::shared_ptr<WriterTurns> Of(const std::filesystem::path& file) {
        static std::mutex registry;
        static std::unordered_map<std::string, std::weak_ptr<WriterTurns>> files;
        std::lock_guard lock(registry);
        auto& known = files[std::filesystem::absolute(file).lexically_normal().string()];
        auto turns = known.lock();
        if (!turns) known = turns = std::make_shared<WriterTurns>();
        return turns;
    }
};

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    if (!file.empty() && file != ":memory:") turns_ = WriterTurns::Of(file);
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
    Execute("PRAGMA journal_mode=WAL");
    // FULL: a commit is on disk when it returns, so an acknowledged write survives a power loss.
    Execute("PRAGMA synchronous=FULL");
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
    return result;
}

void SqliteDatabase::Begin(bool write) {
    if (!write) return Execute("BEGIN");
    if (turns_ && !turn_) {
        turns_->Enter();
        turn_ = true;
    }
    try {
        Execute("BEGIN IMMEDIATE");
    } catch (...) {
        EndTurn();
        throw;
    }
}

void SqliteDatabase::Commit() {
    Execute("COMMIT");  // when it fails, the caller rolls back, which ends the turn
    EndTurn();
}

void SqliteDatabase::Rollback() noexcept {
    // Fails only when the connection already rolled back (a failed COMMIT or a storage fault).
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    EndTurn();
}

void SqliteDatabase::EndTurn() noexcept {
    if (!turn_) return;
    turn_ = false;
    turns_->Leave();
}

void SqliteDatabase::Fail(std::string_view what) const {
    std::string message = std::string(what) + ": " + sqlite3_errmsg(db_);
    Log::Error("[GameService] SQLite " + message);
    throw ServiceError(ErrorKind::CloudStorage, "storage failure: " + message);
}

}  // namespace orv::server
