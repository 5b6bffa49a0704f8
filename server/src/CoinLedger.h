#pragma once
#include <cstdint>
#include <string>

#include "server/Database.h"

namespace orv::server {

// The coins the server credits itself, one row per credit, written inside the credit's own
// transaction so the ledger and the balances never disagree: the starting grant, the hourly
// bonus, claimed support grants and offerwall rewards, and jackpot awards.
class CoinLedger {
public:
    static constexpr const char* kStartingGrant = "start";
    static constexpr const char* kHourlyBonus = "bonus";
    static constexpr const char* kSupportGrant = "support";
    static constexpr const char* kOfferwall = "offerwall";
    static constexpr const char* kJackpot = "jackpot";

    // Creates the table when missing (inside the schema's transaction).
    static void CreateTable(Database& db);
    // Inside the caller's write transaction; a credit of 0 coins is not recorded.
    static void Record(Database& db, const std::string& playerId, const char* source, uint64_t coins, int64_t now);
};

}  // namespace orv::server
