#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "server/Database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orv::server {

// A connection to one SQLite file (WAL, synchronous=FULL, busy timeout, foreign keys) with a
// cache of prepared statements. Write transactions are BEGIN IMMEDIATE: they take the write
// lock at once. Writers of this process take turns in order of arrival first; writers of
// other processes queue behind the busy timeout. Commits are grouped: a commit returns once
// the write-ahead log is on disk, through one sync that covers every commit made before it
// began, so commits that come while a sync runs share the next one (a commit may be seen
// by other connections for that long before it returns).
class SqliteDatabase : public Database {
public:
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    Dialect Kind() const override { return Dialect::Sqlite; }
    void Execute(const std::string& sql) override;
    Statement::Rows Run(const char* sql, const std::vector<Statement::Param>& params) override;
    void Begin(bool write) override;
    void Commit() override;
    std::function<void()> CommitUnsynced() override;
    void Rollback() noexcept override;

private:
    struct SharedFile;

    [[noreturn]] void Fail(std::string_view what) const;
    void EndTurn() noexcept;

    sqlite3* db_ = nullptr;
    std::shared_ptr<SharedFile> file_;  // shared by this process's connections to the file
    bool turn_ = false;
    std::map<std::string, sqlite3_stmt*, std::less<>> cache_;
};

}  // namespace orv::server
