#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "Statement.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orv::server {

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

}  // namespace orv::server
