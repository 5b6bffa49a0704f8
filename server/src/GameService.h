#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"
#include "server/JackpotAward.h"
#include "server/ServerSettings.h"
#include "server/ServiceError.h"

namespace orv {
struct Payouts;
}

namespace orv::server {

class Database;

struct GameServiceOptions {
    // SQLite file; created with its schema (and the shared "Jackpot" collection) when new.
    std::filesystem::path database;
    // A PostgreSQL connection URL; when set it replaces `database` (the schema is created
    // the same way). Several services may share one database.
    std::string postgres;
    // The remote configuration document, served whole; server functions read their
    // tunable numbers from it (missing or unusable values fall back to the defaults).
    platform::Json remoteConfig = platform::Json::object();
    ServerSettings settings;
    // Unix seconds; empty means the platform clock.
    std::function<int64_t()> clock;
    // How often stored analytics events are trimmed to the settings' retention, in the
    // background from the start; zero: only by TrimStoredEvents().
    std::chrono::milliseconds trimInterval = std::chrono::minutes(10);
};

struct SignInResult {
    std::string playerId;
    std::string token;
};

struct PlayerSummary {
    std::string playerId;
    int64_t createdAt = 0;
    uint64_t totalCoins = 0;
};

// A player's items with the version they were read at, from one transaction.
struct ItemsSnapshot {
    platform::Json items;
    int64_t version = 0;
};

// Which stored analytics events to list; empty members do not filter.
struct EventQuery {
    std::string playerId;
    std::string name;
    int64_t since = 0;  // received at or after (Unix seconds)
    size_t limit = 100;
};

enum class OfferwallResult { Credited, AlreadyCredited };

// The game-services backend: accounts, player storage, the shared collections, the server
// functions of module "OrvCCMBackend", remote configuration, analytics events and player
// files. Transport independent and synchronous; every member may be called from any thread
// at the same time. Every failure is a ServiceError.
//
// Player calls take the id returned by Authenticate(); the transports authenticate first.
class GameService {
public:
    static constexpr size_t kMaxBodyBytes = 256 * 1024;
    static constexpr size_t kMaxKeyLength = 128;
    static constexpr size_t kMaxKeysPerSave = 256;
    static constexpr size_t kMaxNameLength = 128;  // collections, files, events, transaction ids
    static constexpr int64_t kSandboxFormLifetime = 3600;  // seconds a sandbox offer form may be sent
    static constexpr size_t kMaxSandboxFormsPerPlayer = 30;  // unsent forms kept per player

    explicit GameService(GameServiceOptions options);
    ~GameService();
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;

    // Without a token: a new player. With one: the player it belongs to (Unauthorized when
    // unknown); the same token is returned.
    SignInResult SignInAnonymous(const std::optional<std::string>& token = std::nullopt);
    // The player id of a session token; Unauthorized when unknown.
    std::string Authenticate(const std::string& token) const;

    // Object of key -> JSON value; every stored item, or only those of `keys` that exist.
    platform::Json LoadItems(const std::string& playerId) const;
    platform::Json LoadItems(const std::string& playerId, const std::vector<std::string>& keys) const;
    // The items (all, or those of `keys` that exist) and their version. Every stored change
    // of a player's items (a save, a server function, a grant, an offerwall credit) moves
    // the version on; it is 1 before the first.
    ItemsSnapshot LoadItemsVersioned(const std::string& playerId,
                                     const std::optional<std::vector<std::string>>& keys = std::nullopt) const;
    // Stores every member of the object `items` in one transaction; other keys keep their
    // values. Returns the version after the save. Malformed / TooLarge on the limits above;
    // Conflict, with nothing stored, when `baseVersion` is given and is not the stored version.
    // "SupportCoinGrant" is owned by the server (support grants and their claim): a player's
    // copy in `items` is not stored, so a stale write-back can neither erase a new grant nor
    // restore a claimed one.
    int64_t SaveItems(const std::string& playerId, const platform::Json& items,
                      std::optional<int64_t> baseVersion = std::nullopt);

    // Object of key -> JSON value of a shared collection; NotFound when unknown. "Jackpot":
    // "LastJackpotClaimTime", "EpicJackpotDuration", "EpicJackpotStartOffset" (numbers) and
    // "WinnersList" (a string: the JSON text of {"WinnerList": [events, newest first]}).
    platform::Json LoadCollection(const std::string& name) const;

    // Runs a server function in one transaction and returns its result. NotFound for an
    // unknown module or function, ServerFunction when the function refuses.
    platform::Json CallFunction(const std::string& playerId, const std::string& module,
                                const std::string& function, const platform::Json& args);

    const platform::Json& RemoteConfig() const;

    // `events`: array of {"name": string, "params": object (optional)}. Within the player's
    // daily quota (settings): TooLarge for a batch over a whole day's quota, RateLimited
    // (retry at the next UTC day) for one over what is left of today's.
    void RecordEvents(const std::string& playerId, const platform::Json& events);
    // Deletes stored events beyond the settings' retention (age and count), past days'
    // quota counts and expired sandbox offer forms; returns the events deleted. The service
    // also runs it in the background (GameServiceOptions::trimInterval).
    uint64_t TrimStoredEvents();
    // Stores (or replaces) the player's file `name`.
    void SavePlayerFile(const std::string& playerId, const std::string& name, std::string_view bytes);

    // Operator side.
    // Adds `coins` to the player's pending "SupportCoinGrant"; returns the new pending amount.
    // `alongside` runs inside the grant's transaction (the console's audit record); when it
    // throws, nothing is granted.
    uint64_t GrantSupport(const std::string& playerId, uint64_t coins,
                          const std::function<void(Database&)>& alongside = {});
    // Whether admin routes are on and `token` is the admin token (constant-time compare).
    bool IsAdminToken(const std::string& token) const;
    // Whether an admin token is configured (the admin routes are on).
    bool AdminRoutesEnabled() const;
    // The offerwall reward callback: `signature` must be the hex HMAC-SHA256 of
    // "user_id=P&coins=N&trans_id=X" with the offerwall secret (Forbidden otherwise, NotFound
    // when no secret is set); credits "AdjoeCoinReward" at most once per transaction id.
    OfferwallResult CreditOfferwallReward(const std::string& userId, const std::string& coins,
                                          const std::string& transId, const std::string& signature);
    // Whether the offerwall secret is set (the callback and the sandbox offerwall are on).
    bool OfferwallEnabled() const;
    // One-time ids of the sandbox offerwall's forms for one page view: one per offer of
    // `offers`, bound to the player and that offer, valid for kSandboxFormLifetime seconds;
    // the player keeps at most kMaxSandboxFormsPerPlayer. NotFound when the offerwall is off
    // or the player unknown.
    std::vector<std::string> IssueSandboxForms(const std::string& playerId, const std::vector<std::string>& offers);
    // A sandbox offer's form sent back: `formId` must be one that IssueSandboxForms gave this
    // player for this offer and that has not expired (Forbidden otherwise). Credits `coins` to
    // "AdjoeCoinReward" once per form (transaction id "sandbox-" + formId); the form sent
    // again is AlreadyCredited.
    OfferwallResult CreditSandboxOffer(const std::string& userId, const std::string& offer, uint64_t coins,
                                       const std::string& formId);
    bool PlayerExists(const std::string& playerId) const;
    std::vector<PlayerSummary> Players() const;
    // {"playerId", "createdAt", "items": {...}, "files": [{"name", "size", "updatedAt"}],
    //  "events": count, "jackpotClaims": [{"claimedAt", "amount", "denomination", "gameMode"}]
    //  newest first}; NotFound when unknown.
    platform::Json ShowPlayer(const std::string& playerId) const;
    // The winner events of the "Jackpot" collection, newest first.
    platform::Json Winners() const;
    // Ends every session of the player: their token no longer signs in. NotFound when unknown.
    void RevokeSessions(const std::string& playerId);
    // Stored analytics events, newest first, at most `query.limit` (capped at kMaxEventsListed):
    // [{"id", "playerId", "name", "params", "receivedAt"}].
    platform::Json Events(const EventQuery& query) const;
    static constexpr size_t kMaxEventsListed = 10000;

    // The operator's console and its reports: `read` runs inside a read transaction (one
    // snapshot), `write` inside a write transaction that commits when it returns.
    void ReadStorage(const std::function<void(Database&)>& read) const;
    void WriteStorage(const std::function<void(Database&)>& write);
    // The service's clock (Unix seconds) and the paytables its server functions use.
    int64_t Now() const;
    const Payouts& PayTables() const;
    const ServerSettings& Settings() const;
    // The jackpot as a claim now would compute it.
    JackpotAward CurrentJackpot() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orv::server
