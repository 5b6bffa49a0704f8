#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Database.h"
#include "platform/json/Json.h"

namespace orv::server {

// One UTC day of the economy: what the server credited itself (exact, from the coin ledger)
// and what the game reported in its analytics events.
struct EconomyDay {
    int64_t day = 0;                          // days since 1970-01-01
    int64_t activePlayers = 0;                // players with an event or a server credit that day
    int64_t rounds = 0;                       // "gameRoundStarted"
    double bets = 0;                          // their "gameRoundTotalBet"
    double wins = 0;                          // "gameRoundCompleted" "gameRoundCoinsWon"
    std::map<std::string, int64_t> credited;  // coin ledger source -> coins
    int64_t purchases = 0;                    // "add_to_cart": one per successful purchase
    int64_t firstPurchases = 0;               // "iapFirstConversion"
    double firstPurchaseRevenue = 0;          // their "revenueUSD"
    int64_t adImpressions = 0;                // "ad_view"
    double adRevenue = 0;                     // their "revenueUSD"
};

// Rounds of one variant as the game reported them ("gameRoundCompleted").
struct VariantPlay {
    std::string gameModeName;
    int64_t rounds = 0;
    double bets = 0;
    double wins = 0;
};

// The console's read-only reports, on a connection inside the caller's read transaction.
// Amounts come from the events' parameters as sent; a parameter that is not a number counts 0.
class ConsoleReports {
public:
    static constexpr int64_t kDaySeconds = 86400;

    explicit ConsoleReports(Database& db) : db_(db) {}

    // Players whose id starts with `query` or whose "DisplayName" holds it (case-insensitive),
    // newest first, at most `limit`: [{"playerId", "createdAt", "displayName"}]. An empty
    // query lists the newest players.
    platform::Json SearchPlayers(const std::string& query, int64_t limit) const;
    // Days `firstDay` to `lastDay` (inclusive), every one of them, oldest first.
    std::vector<EconomyDay> Economy(int64_t firstDay, int64_t lastDay) const;
    // Per variant since `since` (Unix seconds), by the events' "gameModeName".
    std::vector<VariantPlay> Play(int64_t since) const;
    // The server's credits to one player, newest first: [{"at", "source", "coins"}].
    platform::Json Credits(const std::string& playerId, int64_t limit) const;
    // Every stored jackpot claim, newest first: [{"playerId", "claimedAt", "amount",
    // "denomination", "gameMode"}].
    platform::Json JackpotClaims(int64_t limit) const;

private:
    Database& db_;
};

}  // namespace orv::server
