#pragma once
#include <map>
#include <memory>
#include <string>

#include "server/Database.h"

namespace orv::server {

// A connection to a PostgreSQL database (libpqxx) with its prepared statements. Write
// transactions run at READ COMMITTED and serialise on the rows they lock with
// SELECT ... FOR UPDATE; read transactions are REPEATABLE READ READ ONLY (one snapshot).
class PostgresDatabase : public Database {
public:
    // `url`: a libpq connection string or postgresql:// URL.
    explicit PostgresDatabase(const std::string& url);
    ~PostgresDatabase() override;
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    Dialect Kind() const override { return Dialect::Postgres; }
    void Execute(const std::string& sql) override;
    Statement::Rows Run(const char* sql, const std::vector<Statement::Param>& params) override;
    void Begin(bool write) override;
    void Commit() override;
    void Rollback() noexcept override;
    bool Usable() const override;

    // ?1, ?2, ... as $1, $2, ...
    static std::string Translate(const char* sql);

private:
    template <typename Work>
    auto Guarded(Work&& work) -> decltype(work());

    struct Session;  // the libpqxx connection and its open transaction
    std::unique_ptr<Session> session_;
    std::map<std::string, std::string, std::less<>> prepared_;  // SQL text -> statement name
    bool broken_ = false;
};

}  // namespace orv::server
