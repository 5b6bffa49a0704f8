#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/Database.h"

namespace orv::server {

// Connections to the service's storage, lent to one thread at a time and kept for reuse;
// a connection that was lost is dropped when it comes back.
class ConnectionPool {
public:
    using Connect = std::function<std::unique_ptr<Database>()>;

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Database> db) : pool_(&pool), db_(std::move(db)) {}
        ~Lease();
        Lease(Lease&&) = default;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;

        Database& operator*() const { return *db_; }
        Database* operator->() const { return db_.get(); }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<Database> db_;
    };

    explicit ConnectionPool(Connect connect);

    Lease Acquire();

private:
    Connect connect_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Database>> idle_;
};

}  // namespace orv::server
