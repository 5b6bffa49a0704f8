#pragma once
#include <functional>

namespace orv::server {

class Database;

// A write or a read transaction on a connection (see Database::Begin); rolled back unless
// committed.
class Transaction {
public:
    enum class Mode { Read, Write };
    Transaction(Database& db, Mode mode);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();
    // See Database::CommitUnsynced.
    std::function<void()> CommitUnsynced();

private:
    Database& db_;
    bool open_ = true;
};

}  // namespace orv::server
