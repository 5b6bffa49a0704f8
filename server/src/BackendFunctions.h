#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/json/Json.h"
#include "playerdata/RemoteConfigDataSet.h"
#include "rules/GameMode.h"
#include "rules/Payouts.h"
#include "server/Database.h"
#include "server/ItemStore.h"
#include "server/JackpotAward.h"
#include "server/JackpotSeeds.h"
#include "server/ServerSettings.h"
#include "server/ServiceError.h"
#include "server/WinnersList.h"

namespace orv::server {

// The server functions of module "OrvCCMBackend". Each call runs on a connection inside the
// caller's write transaction, which holds the player's row. A jackpot claim is checked first,
// outside the transaction (CheckJackpotClaim), and paid in it (ClaimJackpotReward).
class BackendFunctions {
public:
    static constexpr const char* kModule = "OrvCCMBackend";
    static constexpr const char* kJackpotCollection = "Jackpot";
    static constexpr int64_t kUploadSeconds = 300;        // validity of a signed upload
    static constexpr size_t kMaxUploadNameLength = 128;
    static constexpr size_t kMaxUploadExtensionLength = 16;
    static constexpr size_t kMaxSeedsPerCall = 8;
    static constexpr size_t kMaxClaimIdLength = 64;

    BackendFunctions(const RemoteConfigDataSet& config, const ServerSettings& settings,
                     const Payouts& payTables);

    // A jackpot claim as far as it is judged without the storage: its arguments read, the
    // seed's signature checked and the round replayed. What it refuses is given only in the
    // claim's transaction, once the claim is known to be no repeat of an answered one.
    struct JackpotClaimCheck {
        std::string claimId;                  // empty when the claim id itself is refused
        std::optional<ServiceError> refusal;  // the first refusal of the arguments or the round
        std::string seed;
        uint64_t denomination = 0;
        int64_t gameMode = 0;
        uint64_t payTableWin = 0;  // the royal's win from the server's paytable
        std::string displayName;
    };

    static bool Has(const std::string& function);
    // Every function but "ClaimJackpotReward". ServiceError(ServerFunction) when the function
    // refuses, Malformed for bad arguments.
    platform::Json Call(Database& db, const std::string& playerId, const std::string& function,
                        const platform::Json& args, int64_t now) const;
    // "ClaimJackpotReward": CheckJackpotClaim needs no storage (and never throws a refusal);
    // ClaimJackpotReward pays the checked claim in the caller's write transaction. The shared
    // record is held from the award's reading of `clock` to the commit, so claims are computed
    // one after another, each from the last.
    JackpotClaimCheck CheckJackpotClaim(const std::string& playerId, const platform::Json& args) const;
    platform::Json ClaimJackpotReward(Database& db, const std::string& playerId, const JackpotClaimCheck& claim,
                                      const std::function<int64_t()>& clock) const;

    // The jackpot's tunables and shared record as a claim at `now` would compute its award.
    JackpotAward Jackpot(Database& db, int64_t now) const;
    // Writes the shared "Jackpot" record's keys that are missing.
    static void CreateJackpotCollection(Database& db, int64_t now);

private:
    // In a write transaction: waits for and holds the shared "Jackpot" record.
    static void LockJackpotCollection(Database& db);
    // The jackpot from the shared record's stored items (ItemStore::LoadAllText).
    JackpotAward Jackpot(const std::map<std::string, std::string>& stored, int64_t now) const;
    // Writes the initial flat record unless the player has items already.
    platform::Json InitUser(Database& db, const std::string& playerId, uint64_t totalCoins, int64_t now) const;
    platform::Json ClaimHourlyBonus(Database& db, const std::string& playerId, int64_t now) const;
    platform::Json ClaimPending(Database& db, const std::string& playerId, const char* pendingKey, int64_t now) const;
    platform::Json GetJackpotRoundSeeds(Database& db, const std::string& playerId, const platform::Json& args,
                                        int64_t now) const;
    // The seed of a claim's round, once the round is shown to be a jackpot royal: refuses a
    // seed this server did not give the player and a round whose replayed deal and draw is no
    // jackpot royal (whether the seed was claimed already is the storage's to say).
    std::string VerifyJackpotRound(const std::string& playerId, const platform::Json& args, GameMode mode) const;
    // A signed upload of one object under the player's prefix, valid for kUploadSeconds.
    platform::Json GetAWSUploadData(const std::string& playerId, const platform::Json& args, int64_t now) const;

    const RemoteConfigDataSet& config_;
    const ServerSettings& settings_;
    const Payouts& payTables_;
    const JackpotSeeds seeds_;
    mutable WinnersList winners_;
};

}  // namespace orv::server
