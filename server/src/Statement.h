#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace orv::server {

class Database;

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

}  // namespace orv::server
