#include "Transaction.h"

#include "Database.h"
#include "ServiceError.h"

namespace orv::server {

Transaction::Transaction(Database& db, Mode mode) : db_(db) {
    db_.Execute(mode == Mode::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
    if (!open_) return;
    try {
        db_.Execute("ROLLBACK");
    } catch (const ServiceError&) {
        // The connection already rolled back (a failed COMMIT or a storage fault).
    }
}

void Transaction::Commit() {
    db_.Execute("COMMIT");
    open_ = false;
}

}  // namespace orv::server
