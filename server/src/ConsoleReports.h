#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "server/Database.h"

namespace orv::server {

// One UTC day of the economy: what the server saw itself (exact: sign-ins and its coin
// ledger) and what the game reported in its analytics events.
struct EconomyDay {
    int64_t day = 0;                          // days since 1970-01-01
    int64_t activePlayers = 0;                // players with a sign-in, an event or a server credit that day
    int64_t sessions = 0;                     // sign-ins: the game signs in once per launch
    int64_t rounds = 0;                       // "gameRoundStarted"
    double bets = 0;                          // their "gameRoundTotalBet"
    double wins = 0;                          // "gameRoundCompleted" "gameRoundCoinsWon"
    std::map<std::string, int64_t> credited;  // coin ledger source -> coins
    std::map<std::string, double> reported;   // "coins_credited" "source" -> their "coins"
    int64_t purchases = 0;                    // "add_to_cart": one per successful purchase
    int64_t firstPurchases = 0;               // "iapFirstConversion"
    std::map<std::string, double> revenue;    // purchases' "currency" -> their "price" ("coins_credited")
    double revenueUSD = 0;                    // their "revenueUSD", the game's conversion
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
    // The "source" of the game's "coins_credited" events (the coins it credits on the device).
    static constexpr const char* kCalendar = "calendar";
    static constexpr const char* kPurchase = "purchase";
    static constexpr const char* kRewardedVideo = "rewarded_video";
    static constexpr const char* kWelcomeGrant = "welcome_grant";
    static constexpr const char* kAnnouncementReward = "announcement_reward";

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
