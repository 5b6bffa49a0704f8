#pragma once
#include <cstdint>
#include <string>

#include "platform/json/Json.h"
#include "server/Database.h"

namespace orv::server {

// What operators did through the console: one stored record per action (and a log line), so
// a grant or a revocation can be traced to its time and address.
class AdminAudit {
public:
    static void CreateTable(Database& db);
    // Stores the record and logs it. `actionId` names the operator's confirmed form: a form
    // sent again throws ServiceError(Conflict) and, inside the action's transaction, undoes it.
    static void Record(Database& db, const std::string& actionId, int64_t now, const std::string& action,
                       const std::string& playerId, const std::string& detail, const std::string& address);
    // The newest `limit` records, of one player when `playerId` is not empty:
    // [{"at", "action", "playerId", "detail", "address"}].
    static platform::Json List(Database& db, const std::string& playerId, int64_t limit);
};

}  // namespace orv::server
