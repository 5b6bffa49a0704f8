#pragma once

namespace orv::server {

class Database;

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
