#pragma once
#include <functional>
#include <string>
#include <vector>

#include "server/Statement.h"

namespace orv::server {

// One connection to the service's storage, used by one thread at a time. SQL is written
// once with ?1, ?2, ... parameters; each implementation runs it in its own dialect. Storage
// faults throw ServiceError(CloudStorage).
class Database {
public:
    enum class Dialect { Sqlite, Postgres };

    virtual ~Database() = default;

    virtual Dialect Kind() const = 0;
    // Runs SQL text without parameters (schema); may hold several statements.
    virtual void Execute(const std::string& sql) = 0;
    // Runs one statement with its parameters and returns all of its rows.
    virtual Statement::Rows Run(const char* sql, const std::vector<Statement::Param>& params) = 0;
    // A write transaction serialises with other writers: on SQLite it holds the database's
    // write lock, on PostgreSQL the rows it locks with SELECT ... FOR UPDATE. A read
    // transaction sees one snapshot.
    virtual void Begin(bool write) = 0;
    virtual void Commit() = 0;
    // Commits, and returns what waits (on any thread, once) until the commit is durable, for a
    // storage that writes a commit before it syncs it; Commit() is both at once.
    virtual std::function<void()> CommitUnsynced() {
        Commit();
        return [] {};
    }
    // Never throws; after a failed commit or a storage fault.
    virtual void Rollback() noexcept = 0;
    // False once the connection is lost; the pool then drops it.
    virtual bool Usable() const { return true; }

    Statement Prepare(const char* sql) { return Statement(*this, sql); }
};

}  // namespace orv::server
