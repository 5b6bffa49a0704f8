#include "server/Transaction.h"

#include "server/Database.h"

namespace orv::server {

Transaction::Transaction(Database& db, Mode mode) : db_(db) { db_.Begin(mode == Mode::Write); }

Transaction::~Transaction() {
    if (open_) db_.Rollback();
}

void Transaction::Commit() {
    open_ = false;  // a failed COMMIT has ended the transaction too
    try {
        db_.Commit();
    } catch (...) {
        db_.Rollback();
        throw;
    }
}

}  // namespace orv::server
