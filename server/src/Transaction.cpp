#include "server/Transaction.h"

#include "server/Database.h"

namespace orv::server {

Transaction::Transaction(Database& db, Mode mode) : db_(db) { db_.Begin(mode == Mode::Write); }

Transaction::~Transaction() {
    if (open_) db_.Rollback();
}

void Transaction::Commit() { CommitUnsynced()(); }

std::function<void()> Transaction::CommitUnsynced() {
    open_ = false;  // a failed COMMIT has ended the transaction too
    try {
        return db_.CommitUnsynced();
    } catch (...) {
        db_.Rollback();
        throw;
    }
}

}  // namespace orv::server
