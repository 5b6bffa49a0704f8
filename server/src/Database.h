#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace orv::server {

class Statement;

// One SQLite connection (WAL, busy timeout, foreign keys) with a cache of prepared
// statements. Used by one thread at a time; storage faults throw ServiceError(CloudStorage).
class Database {
public:
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs SQL text without parameters (schema, transaction control).
    void Execute(const char* sql);
    // The cached prepared statement for `sql`, reset and unbound when the Statement ends.
    Statement Prepare(const char* sql);

    sqlite3* Handle() const { return db_; }
    [[noreturn]] void Fail(std::string_view what) const;

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> cache_;
};

// A prepared statement in use: bind by 1-based index, Step() through the rows.
class Statement {
public:
    Statement(Database& db, sqlite3_stmt* stmt);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, int64_t value);
    Statement& BindBlob(int index, std::string_view bytes);

    // True while a row is available; false when done.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    std::string Text(int column) const;
    int64_t Int(int column) const;
    bool IsNull(int column) const;
    // Rows changed by the last Run().
    int Changes() const;

private:
    Database* db_;
    sqlite3_stmt* stmt_;
};

// BEGIN IMMEDIATE (writers: takes the write lock at once, so concurrent writers queue
// behind the busy timeout) or a deferred read transaction; rolled back unless committed.
class Transaction {
public:
    enum class Mode { Read, Write };
    Transaction(Database& db, Mode mode);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Database& db_;
    bool open_ = true;
};

}  // namespace orv::server
