#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "Database.h"
#include "ItemStore.h"
#include "JackpotSeeds.h"
#include "JackpotAward.h"
#include "ServerSettings.h"
#include "platform/json/Json.h"
#include "playerdata/RemoteConfigDataSet.h"
#include "rules/GameMode.h"
#include "rules/Payouts.h"

namespace orv::server {

// The server functions of module "OrvCCMBackend". Each call runs on a connection inside the
// caller's write transaction, which holds the player's row; `now` is read after the jackpot
// claim holds the shared record too (LockJackpotCollection), so claims are computed one after
// another.
class BackendFunctions {
public:
    static constexpr const char* kModule = "OrvCCMBackend";
    static constexpr const char* kJackpotCollection = "Jackpot";
    static constexpr size_t kMaxWinners = 50;
    static constexpr int64_t kUploadSeconds = 300;        // validity of a signed upload
    static constexpr size_t kMaxUploadNameLength = 128;
    static constexpr size_t kMaxUploadExtensionLength = 16;
    static constexpr size_t kMaxSeedsPerCall = 8;
    static constexpr size_t kMaxClaimIdLength = 64;

    BackendFunctions(const RemoteConfigDataSet& config, const ServerSettings& settings,
                     const Payouts& payTables);

    static bool Has(const std::string& function);
    // ServiceError(ServerFunction) when the function refuses, Malformed for bad arguments.
    platform::Json Call(Database& db, const std::string& playerId, const std::string& function,
                        const platform::Json& args, int64_t now) const;

    // The jackpot's tunables and shared record as a claim at `now` would compute its award.
    JackpotAward Jackpot(Database& db, int64_t now) const;
    // In a write transaction: waits for and holds the shared "Jackpot" record.
    static void LockJackpotCollection(Database& db);
    // Writes the shared "Jackpot" record's keys that are missing.
    static void CreateJackpotCollection(Database& db, int64_t now);
    // The winner events of the shared record's "WinnersList", newest first; empty when the
    // stored text is missing or damaged.
    static platform::Json WinnerEvents(const platform::Json& winnersList);

private:
    // Writes the initial flat record unless the player has items already.
    platform::Json InitUser(Database& db, const std::string& playerId, uint64_t totalCoins, int64_t now) const;
    platform::Json ClaimHourlyBonus(Database& db, const std::string& playerId, int64_t now) const;
    platform::Json ClaimPending(Database& db, const std::string& playerId, const char* pendingKey, int64_t now) const;
    platform::Json ClaimJackpotReward(Database& db, const std::string& playerId, const platform::Json& args,
                                      int64_t now) const;
    platform::Json GetJackpotRoundSeeds(Database& db, const std::string& playerId, const platform::Json& args,
                                        int64_t now) const;
    // The seed of a claim's round, once the round is shown to be a jackpot royal: refuses a
    // seed this server did not give the player, one claimed already, and a round whose
    // replayed deal and draw is no jackpot royal.
    std::string VerifyJackpotRound(Database& db, const std::string& playerId, const platform::Json& args,
                                   GameMode mode) const;
    // A signed upload of one object under the player's prefix, valid for kUploadSeconds.
    platform::Json GetAWSUploadData(const std::string& playerId, const platform::Json& args, int64_t now) const;

    const RemoteConfigDataSet& config_;
    const ServerSettings& settings_;
    const Payouts& payTables_;
    const JackpotSeeds seeds_;
};

}  // namespace orv::server
