/*
 * Carries out the server's operations on players, their items and files, analytics events, coin
 * credits and jackpot claims, over SQLite or PostgreSQL. A typical write checks its arguments,
 * takes a pooled connection, opens a write Transaction, locks the player through RequirePlayer,
 * reads and changes the records, and commits last, so that an exception on the way leaves before
 * the commit. Impl owns what the operations share: the clock, the settings, the pay tables and the
 * connection pool. It also runs a background thread that deletes old rows until the service is
 * destroyed.
 */
#include "server/GameService.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/files/Assets.h"
#include "platform/json/JsonRead.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "rules/GameManagmentSettings.h"
#include "server/AdminAudit.h"
#include "server/AdminSessions.h"
#include "server/BackendFunctions.h"
#include "server/CoinLedger.h"
#include "server/ConnectionPool.h"
#include "server/Crypto.h"
#include "server/EventStore.h"
#include "server/ItemStore.h"
#include "server/PostgresDatabase.h"
#include "server/SignInLog.h"
#include "server/SqliteDatabase.h"
#include "server/Transaction.h"
#include "server/WinnersList.h"
#include "server/WriteBatcher.h"

namespace orv::server {

using platform::Json;
using platform::Log;

namespace {

// Runs at each start, which IF NOT EXISTS makes possible. It does not alter a table that already
// exists, so a column added here reaches only databases that lack the table. Keep it in step with
// kPostgresSchema: the statements elsewhere use the same table and column names for both. The
// UNIQUE seed in jackpot_rounds allows one round per seed across players, not just within one
// player.
constexpr const char* kSqliteSchema = R"sql(
CREATE TABLE IF NOT EXISTS players(
    id TEXT PRIMARY KEY,
    token_hash TEXT NOT NULL UNIQUE,
    created_at INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS player_items(
    player_id TEXT NOT NULL REFERENCES players(id),
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    updated_at INTEGER NOT NULL,
    PRIMARY KEY(player_id, key)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS player_item_versions(
    player_id TEXT PRIMARY KEY REFERENCES players(id),
    version INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS collection_items(
    collection TEXT NOT NULL,
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    updated_at INTEGER NOT NULL,
    PRIMARY KEY(collection, key)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS analytics_events(
    id INTEGER PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players(id),
    name TEXT NOT NULL,
    params TEXT NOT NULL,
    received_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS analytics_events_player ON analytics_events(player_id);
CREATE TABLE IF NOT EXISTS player_files(
    player_id TEXT NOT NULL REFERENCES players(id),
    name TEXT NOT NULL,
    content BLOB NOT NULL,
    size INTEGER NOT NULL,
    updated_at INTEGER NOT NULL,
    PRIMARY KEY(player_id, name)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS jackpot_claims(
    id INTEGER PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players(id),
    claimed_at INTEGER NOT NULL,
    amount INTEGER NOT NULL,
    denomination INTEGER NOT NULL,
    game_mode INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS jackpot_claims_player ON jackpot_claims(player_id, claimed_at);
CREATE INDEX IF NOT EXISTS analytics_events_received ON analytics_events(received_at);
CREATE TABLE IF NOT EXISTS offerwall_transactions(
    trans_id TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players(id),
    coins INTEGER NOT NULL,
    received_at INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS analytics_usage(
    player_id TEXT NOT NULL REFERENCES players(id),
    day INTEGER NOT NULL,
    events INTEGER NOT NULL,
    bytes INTEGER NOT NULL,
    PRIMARY KEY(player_id, day)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS sandbox_offer_forms(
    id TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players(id),
    offer TEXT NOT NULL,
    issued_at INTEGER NOT NULL) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS sandbox_offer_forms_player ON sandbox_offer_forms(player_id, issued_at);
CREATE INDEX IF NOT EXISTS sandbox_offer_forms_issued ON sandbox_offer_forms(issued_at);
CREATE TABLE IF NOT EXISTS jackpot_rounds(
    player_id TEXT NOT NULL REFERENCES players(id),
    claim_id TEXT NOT NULL,
    seed TEXT NOT NULL UNIQUE,
    amount INTEGER NOT NULL,
    claimed_at INTEGER NOT NULL,
    PRIMARY KEY(player_id, claim_id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS jackpot_seed_issues(
    player_id TEXT PRIMARY KEY REFERENCES players(id),
    window_start INTEGER NOT NULL,
    issued INTEGER NOT NULL) WITHOUT ROWID;
)sql";

// The same tables; the advisory lock keeps processes that start together from creating them
// at the same time.
constexpr const char* kPostgresSchema = R"sql(
SELECT pg_advisory_xact_lock(7307244);
CREATE TABLE IF NOT EXISTS players(
    id TEXT PRIMARY KEY,
    token_hash TEXT NOT NULL UNIQUE,
    created_at BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS player_items(
    player_id TEXT NOT NULL REFERENCES players(id),
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    updated_at BIGINT NOT NULL,
    PRIMARY KEY(player_id, key));
CREATE TABLE IF NOT EXISTS player_item_versions(
    player_id TEXT PRIMARY KEY REFERENCES players(id),
    version BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS collection_items(
    collection TEXT NOT NULL,
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    updated_at BIGINT NOT NULL,
    PRIMARY KEY(collection, key));
CREATE TABLE IF NOT EXISTS analytics_events(
    id BIGSERIAL PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players(id),
    name TEXT NOT NULL,
    params TEXT NOT NULL,
    received_at BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS analytics_events_player ON analytics_events(player_id);
CREATE TABLE IF NOT EXISTS player_files(
    player_id TEXT NOT NULL REFERENCES players(id),
    name TEXT NOT NULL,
    content BYTEA NOT NULL,
    size BIGINT NOT NULL,
    updated_at BIGINT NOT NULL,
    PRIMARY KEY(player_id, name));
CREATE TABLE IF NOT EXISTS jackpot_claims(
    id BIGSERIAL PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players(id),
    claimed_at BIGINT NOT NULL,
    amount BIGINT NOT NULL,
    denomination BIGINT NOT NULL,
    game_mode BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS jackpot_claims_player ON jackpot_claims(player_id, claimed_at);
CREATE INDEX IF NOT EXISTS analytics_events_received ON analytics_events(received_at);
CREATE TABLE IF NOT EXISTS offerwall_transactions(
    trans_id TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players(id),
    coins BIGINT NOT NULL,
    received_at BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS analytics_usage(
    player_id TEXT NOT NULL REFERENCES players(id),
    day BIGINT NOT NULL,
    events BIGINT NOT NULL,
    bytes BIGINT NOT NULL,
    PRIMARY KEY(player_id, day));
CREATE TABLE IF NOT EXISTS sandbox_offer_forms(
    id TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players(id),
    offer TEXT NOT NULL,
    issued_at BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS sandbox_offer_forms_player ON sandbox_offer_forms(player_id, issued_at);
CREATE INDEX IF NOT EXISTS sandbox_offer_forms_issued ON sandbox_offer_forms(issued_at);
CREATE TABLE IF NOT EXISTS jackpot_rounds(
    player_id TEXT NOT NULL REFERENCES players(id),
    claim_id TEXT NOT NULL,
    seed TEXT NOT NULL UNIQUE,
    amount BIGINT NOT NULL,
    claimed_at BIGINT NOT NULL,
    PRIMARY KEY(player_id, claim_id));
CREATE TABLE IF NOT EXISTS jackpot_seed_issues(
    player_id TEXT PRIMARY KEY REFERENCES players(id),
    window_start BIGINT NOT NULL,
    issued BIGINT NOT NULL);
)sql";

// Counted before hex encoding, so an id has 32 characters.
constexpr size_t kPlayerIdBytes = 16;
// Also before encoding: an issued token has 64 characters.
constexpr size_t kTokenBytes = 32;
// Longest token Authenticate will hash and look up; it leaves ample room above the 64 characters
// of an issued one.
constexpr size_t kMaxTokenLength = 256;
// Written only by the server (grants, offerwall credits and their claims): a player's copy
// is not stored.
bool ServerOwned(const std::string& key) { return key == "SupportCoinGrant" || key == "AdjoeCoinReward"; }
// Moved on by the server's claims; a player's save may only move them forward.
bool ForwardOnly(const std::string& key) { return key == "LastRewardTime" || key == "TotalJackpotWin"; }

// The largest pending grant or offerwall reward, and the largest single support grant.
constexpr uint64_t kMaxPendingCoins = static_cast<uint64_t>(INT64_MAX);

// The range of the record's field behind an item the server's sums and rules read.
enum class Range { None, Unsigned64, Signed64, Signed32 };

// SaveItems uses the range in two ways: an ordinary key's value outside it fails the save, while a
// forward-only key's value outside it is passed over. Keys not named here accept any JSON value.
Range RangeOf(const std::string& key) {
    if (key == "TotalCoins" || key == "TotalJackpotWin") return Range::Unsigned64;
    if (key == "LastRewardTime") return Range::Signed64;
    if (key == "IapPurchases") return Range::Signed32;
    return Range::None;
}

// Whether `value` is a whole number inside `range` (any value for Range::None).
bool InRange(Range range, const Json& value) {
    // The converted number is thrown away; what matters is whether As throws, which sends control
    // past the catch to the final false.
    try {
        switch (range) {
            case Range::None: return true;
            case Range::Unsigned64: platform::JsonRead::As<uint64_t>(value); return true;
            case Range::Signed64: platform::JsonRead::As<int64_t>(value); return true;
            case Range::Signed32: platform::JsonRead::As<int32_t>(value); return true;
        }
    } catch (const platform::JsonReadError&) {
    }
    return false;
}

// Completes the sentence "must be a whole number ..." in SaveItems. InRange accepts anything for
// Range::None, so that message is not built with the empty text.
const char* RangeText(Range range) {
    switch (range) {
        case Range::Unsigned64: return "from 0 to 18446744073709551615";
        case Range::Signed64: return "from -9223372036854775808 to 9223372036854775807";
        case Range::Signed32: return "from -2147483648 to 2147483647";
        case Range::None: break;
    }
    return "";
}

// Whether a player's `value` (inside the key's range) may replace the stored one of a
// forward-only key; a stored value outside the range is replaced.
bool MovesForward(const std::string& key, const std::optional<Json>& stored, const Json& value) {
    // A missing or damaged stored value must not block the key for good, and checking the range
    // first means that the comparison below sees two whole numbers.
    if (!stored || !InRange(RangeOf(key), *stored)) return true;
    // An equal value passes too: with 100 stored, 100 and 120 are taken and 99 is not.
    return !(value < *stored);
}

// C0 controls, DEL and the C1 controls (U+0080 to U+009F: 0xC2 0x80 to 0xC2 0x9F in UTF-8).
bool HasControlCharacter(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return true;
        if (c == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) return true;
    }
    return false;
}

// Sums the bytes of the player's keys and values; SaveItems calls it before and after its writes
// to see whether the items grew. SQLite's LENGTH counts characters for text, hence the cast to
// BLOB: "é" must count 2, as octet_length does on PostgreSQL. COALESCE turns the NULL sum of a
// player without items into 0.
int64_t ItemBytes(Database& db, const std::string& playerId) {
    auto stmt = db.Prepare(
        db.Kind() == Database::Dialect::Postgres
            ? "SELECT COALESCE(SUM(octet_length(key) + octet_length(value)), 0) FROM player_items WHERE player_id = ?1"
            : "SELECT COALESCE(SUM(LENGTH(CAST(key AS BLOB)) + LENGTH(CAST(value AS BLOB))), 0) FROM player_items "
              "WHERE player_id = ?1");
    stmt.Bind(1, playerId);
    // An aggregate without GROUP BY yields one row even when nothing matches, so the result of
    // Step needs no check.
    stmt.Step();
    return stmt.Int(0);
}

ServiceError Malformed(const std::string& message) { return ServiceError(ErrorKind::Malformed, message); }
ServiceError TooLarge(const std::string& message) { return ServiceError(ErrorKind::TooLarge, message); }

void RequireName(const std::string& name, const char* what) {
    if (name.empty() || name.size() > GameService::kMaxNameLength) {
        throw Malformed(std::string(what) + " must have 1 to " + std::to_string(GameService::kMaxNameLength) +
                        " characters");
    }
    if (HasControlCharacter(name)) throw Malformed(std::string(what) + " must not hold control characters");
}

// The error kind tells the two cases apart: a key that is empty or holds control characters is
// Malformed, while one that is merely too long is TooLarge.
void RequireItemKey(const std::string& key) {
    if (key.empty()) throw Malformed("item keys must not be empty");
    if (key.size() > GameService::kMaxKeyLength) {
        throw TooLarge("item key longer than " + std::to_string(GameService::kMaxKeyLength) + " bytes");
    }
    if (HasControlCharacter(key)) throw Malformed("item keys must not hold control characters");
}

// Letters, digits, '.', '_' and '-', not starting with '.'.
void RequireFileName(const std::string& name) {
    // Must run first: it refuses an empty name, and front() below needs at least one character.
    RequireName(name, "file name");
    // Compares ASCII ranges directly, so the result does not depend on the locale. With no slash
    // in the set and no leading dot, a name such as "../x" is refused.
    const bool safe = name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
    if (!safe) throw Malformed("file name may hold only letters, digits, '.', '_' and '-'");
}

// Accepts plain decimal digits and nothing else. "12x" stops before the end of the text, "-5" has
// no digits where an unsigned number must start, and a value beyond 64 bits reports an error; each
// gives nullopt.
std::optional<uint64_t> ParseCoins(const std::string& text) {
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Changes ASCII letters only, which is enough for the hex signature it is used on.
std::string Lowercase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Called while Impl is being built, so unreadable pay tables keep the service from starting. When
// the asset itself is missing, `error` stays empty and the message ends after the colon.
Payouts LoadPayTables() {
    auto text = platform::Assets::ReadText(GameManagmentSettings::PaytablesAssetName);
    std::string error;
    auto payouts = text ? Payouts::FromJsonText(*text, &error) : std::nullopt;
    if (!payouts) throw ServiceError(ErrorKind::CloudStorage, "the paytables cannot be read: " + error);
    return *std::move(payouts);
}

}  // namespace

// Members are initialised in the order they are declared, not the order of the initialiser list.
// `functions` takes config, settings and payTables, and the batcher takes the pool, so those must
// stay declared ahead of them. The moves out of `options` leave its postgres and database fields
// alone, which Connector and claimBatches still read.
struct GameService::Impl {
    explicit Impl(GameServiceOptions options)
        : clock(options.clock ? std::move(options.clock) : [] { return platform::Clock::NowUnixSeconds(); }),
          remoteConfig(std::move(options.remoteConfig)),
          settings(std::move(options.settings)),
          payTables(LoadPayTables()),
          pool(Connector(options)),
          functions(config, settings, payTables),
          claimBatches(options.postgres.empty() ? std::make_unique<WriteBatcher>(pool) : nullptr) {
        config.Init(remoteConfig);
        auto db = pool.Acquire();
        // One transaction covers the schema, the other classes' tables and the jackpot collection,
        // so a start that fails halfway commits none of them. On PostgreSQL it also holds the
        // schema's advisory lock until the commit.
        Transaction transaction(*db, Transaction::Mode::Write);
        db->Execute(db->Kind() == Database::Dialect::Postgres ? kPostgresSchema : kSqliteSchema);
        for (auto create :
             {CoinLedger::CreateTable, AdminAudit::CreateTable, AdminSessions::CreateTable, SignInLog::CreateTable}) {
            create(*db);
        }
        BackendFunctions::CreateJackpotCollection(*db, clock());
        transaction.Commit();
        // Started after the commit, when the tables it deletes from exist, and as the last step,
        // because an exception thrown with the thread already running would destroy a joinable
        // std::thread and end the process. An interval of 0 starts no thread; TrimStoredEvents
        // still works.
        if (options.trimInterval.count() > 0) {
            trimmer = std::thread([this, interval = options.trimInterval] { TrimLoop(interval); });
        }
    }

    ~Impl() {
        {
            // Setting the flag under the mutex closes the gap between the trimmer's test of it and
            // its going to sleep; otherwise the notification could fall in between and the join
            // would wait out the whole interval.
            std::lock_guard lock(trimMutex);
            stopping = true;
        }
        trimWake.notify_all();
        // Not joinable when no trim interval was given.
        if (trimmer.joinable()) trimmer.join();
    }

    // Trims at once, then every `interval` until the service stops.
    void TrimLoop(std::chrono::milliseconds interval) {
        std::unique_lock lock(trimMutex);
        while (!stopping) {
            // Trimming can take long, so it runs without the mutex. The destructor can then set
            // `stopping` at once, and the deletion loops see it between batches.
            lock.unlock();
            // A failed round is logged and the next one tries again after the interval. An
            // exception leaving the thread function would end the process.
            try {
                Trim();
            } catch (const std::exception& error) {
                Log::Error(std::string("[GameService] trimming stored events failed: ") + error.what());
            }
            lock.lock();
            // The predicate makes a spurious wake-up go back to sleep, so the wait ends only on
            // the interval or on shutdown.
            trimWake.wait_for(lock, interval, [this] { return stopping.load(); });
        }
    }

    // Runs on the background thread and also on the thread of whoever calls TrimStoredEvents. The
    // returned count covers the analytics events only, not sign-in records or forms.
    uint64_t Trim() {
        auto db = pool.Acquire();
        const int64_t now = clock();
        const uint64_t deleted = EventStore(*db, settings).Trim(now, stopping);
        constexpr int64_t kDay = EventStore::kDaySeconds;
        // The sign-in log follows the events' retention but counts in days: on day 20000 with 90
        // days kept, it is passed 19910. A setting of 0 skips it, and so does one too large to be
        // a sensible number of days.
        if (const uint64_t days = settings.eventRetentionDays; days > 0 && days < uint64_t(INT64_MAX / kDay)) {
            SignInLog::Trim(*db, now / kDay - static_cast<int64_t>(days));
        }
        // The exact counterpart of the check in CreditSandboxOffer, which takes forms with
        // issued_at >= now - lifetime: only forms it would refuse as expired are deleted.
        auto forms = db->Prepare("DELETE FROM sandbox_offer_forms WHERE issued_at < ?1");
        forms.Bind(1, now - GameService::kSandboxFormLifetime);
        forms.Run();
        if (deleted > 0) Log::Line("[GameService] deleted " + std::to_string(deleted) + " stored analytics events");
        return deleted;
    }

    // Credits `amount` to the player's "AdjoeCoinReward" once per `transId`, inside the
    // caller's write transaction (which holds the player's row).
    OfferwallResult CreditOffer(Database& db, const std::string& userId, uint64_t amount, const std::string& transId,
                                int64_t now) {
        // The insert is itself the test for a repeat: trans_id is the primary key, so a second
        // delivery changes 0 rows. A SELECT followed by an INSERT would leave room for two
        // deliveries that both find nothing.
        auto insert = db.Prepare(
            "INSERT INTO offerwall_transactions(trans_id, player_id, coins, received_at) VALUES(?1, ?2, ?3, ?4) "
            "ON CONFLICT(trans_id) DO NOTHING");
        insert.Bind(1, transId).Bind(2, userId).Bind(3, static_cast<int64_t>(amount)).Bind(4, now);
        insert.Run();
        if (insert.Changes() == 0) {
            Log::Line("[GameService] offerwall transaction " + transId + " already credited");
            return OfferwallResult::AlreadyCredited;
        }
        ItemStore items(db, ItemStore::Scope::Player, userId);
        const uint64_t pending = items.GetUnsigned("AdjoeCoinReward");
        // Written as a subtraction because pending + amount could wrap before it is compared; this
        // needs `amount` to be at most kMaxPendingCoins. Throwing here leaves before the caller's
        // commit, so the transaction id is not used up and can be credited later.
        if (pending > kMaxPendingCoins - amount) {
            throw ServiceError(ErrorKind::ServerFunction, "the player's pending offerwall reward cannot take " +
                                                              std::to_string(amount) + " more coins");
        }
        items.Put("AdjoeCoinReward", pending + amount, now);
        Log::Line("[GameService] offerwall reward " + std::to_string(amount) + " to " + userId + " (" + transId + ")");
        return OfferwallResult::Credited;
    }

    // The lambdas capture their own copy of the address or file name, because the pool keeps the
    // function after `options` is gone.
    static ConnectionPool::Connect Connector(const GameServiceOptions& options) {
        if (!options.postgres.empty()) {
            return [url = options.postgres] { return std::make_unique<PostgresDatabase>(url); };
        }
        return [file = options.database] { return std::make_unique<SqliteDatabase>(file); };
    }

    // In a write transaction: locks the player's row, so the player's writes run one after
    // another in every process. NotFound when unknown.
    void RequirePlayer(Database& db, const std::string& playerId) const {
        // SQLite has no row locks and needs none here: a write transaction already holds the
        // database's write lock. On PostgreSQL the lock lasts until the transaction ends, so call
        // this before reading any value that the write depends on.
        auto stmt = db.Prepare(db.Kind() == Database::Dialect::Postgres ? "SELECT 1 FROM players WHERE id = ?1 FOR UPDATE"
                                                                       : "SELECT 1 FROM players WHERE id = ?1");
        stmt.Bind(1, playerId);
        if (!stmt.Step()) throw ServiceError(ErrorKind::NotFound, "unknown player");
    }

    // Source of the current time in Unix seconds. Options may supply another one, which then
    // governs quotas, expiry and claim times alike.
    std::function<int64_t()> clock;
    Json remoteConfig;
    RemoteConfigDataSet config;
    ServerSettings settings;
    Payouts payTables;
    mutable ConnectionPool pool;
    BackendFunctions functions;
    // Jackpot claims on SQLite, whose writers take turns on the whole file anyway. On
    // PostgreSQL a batch would hold every batched player's row to its commit, and batches of
    // two processes could wait on each other: each claim is a transaction of its own there.
    std::unique_ptr<WriteBatcher> claimBatches;
    // Guards the trimmer's sleep and wake-up, not the data being trimmed.
    std::mutex trimMutex;
    std::condition_variable trimWake;
    // Atomic because the deletion loops read it without holding trimMutex.
    std::atomic<bool> stopping{false};
    std::thread trimmer;  // last: stopped before the members it uses
};

GameService::GameService(GameServiceOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Defined here, where Impl is a complete type, as the unique_ptr needs to delete it.
GameService::~GameService() = default;

// With a token it returns the existing player and the same token; without one it creates a player.
// The new token leaves the server only in this result, since the table keeps just its hash, so a
// client that loses it cannot be given it again.
SignInResult GameService::SignInAnonymous(const std::optional<std::string>& token) {
    SignInResult result;
    if (token) {
        // A token that is not recognised throws from Authenticate; it does not fall through to a
        // new player, which would hide the loss of the old one.
        result = {Authenticate(*token), *token};
    } else {
        result = {Crypto::RandomHex(kPlayerIdBytes), Crypto::RandomHex(kTokenBytes)};
        // This handle ends with the block, so the sign-in record below does not ask the pool for a
        // second connection while the first is held.
        auto db = impl_->pool.Acquire();
        auto stmt = db->Prepare("INSERT INTO players(id, token_hash, created_at) VALUES(?1, ?2, ?3)");
        stmt.Bind(1, result.playerId).Bind(2, Crypto::Sha256Hex(result.token)).Bind(3, impl_->clock());
        stmt.Run();
        Log::Line("[GameService] new player " + result.playerId);
    }
    // A statistic only: a storage fault here does not refuse the sign-in.
    try {
        auto db = impl_->pool.Acquire();
        SignInLog::Record(*db, result.playerId, impl_->clock());
    } catch (const std::exception& error) {
        Log::Error(std::string("[GameService] counting a sign-in failed: ") + error.what());
    }
    return result;
}

std::string GameService::Authenticate(const std::string& token) const {
    // Bounds the work on unchecked input before any hashing or storage access.
    if (token.empty() || token.size() > kMaxTokenLength) {
        throw ServiceError(ErrorKind::Unauthorized, "missing or invalid session token");
    }
    auto db = impl_->pool.Acquire();
    // Finds the player by the hash, which is UNIQUE, so at most one row matches. A revoked
    // player's column starts with "revoked:", which no hex digest can equal.
    auto stmt = db->Prepare("SELECT id FROM players WHERE token_hash = ?1");
    stmt.Bind(1, Crypto::Sha256Hex(token));
    if (!stmt.Step()) throw ServiceError(ErrorKind::Unauthorized, "unknown session token");
    return stmt.Text(0);
}

Json GameService::LoadItems(const std::string& playerId) const { return LoadItemsVersioned(playerId).items; }

Json GameService::LoadItems(const std::string& playerId, const std::vector<std::string>& keys) const {
    return LoadItemsVersioned(playerId, keys).items;
}

// Without `keys` it loads all of the player's items. An empty list is different from no list: it
// goes to Load with no keys. The two LoadItems overloads come through here and drop the version.
ItemsSnapshot GameService::LoadItemsVersioned(const std::string& playerId,
                                              const std::optional<std::vector<std::string>>& keys) const {
    if (keys && keys->size() > kMaxKeysPerSave) {
        throw TooLarge("at most " + std::to_string(kMaxKeysPerSave) + " keys per load");
    }
    if (keys) std::for_each(keys->begin(), keys->end(), RequireItemKey);
    auto db = impl_->pool.Acquire();
    // The items and the version come from one snapshot. With a save landing between two separate
    // reads, a client could hold old items under the new version, and SaveItems would then accept
    // its stale base.
    Transaction transaction(*db, Transaction::Mode::Read);
    ItemStore store(*db, ItemStore::Scope::Player, playerId);
    return {keys ? store.Load(*keys) : store.LoadAll(), store.Version()};
}

// Checks the request, locks the player, compares versions, writes the keys and checks the quota,
// with the commit last; a throw at any step saves nothing. Without `baseVersion` there is no check
// for changes made since the client loaded, so the last save wins for ordinary keys. Keys that are
// not in `items` keep their stored values.
int64_t GameService::SaveItems(const std::string& playerId, const Json& items, std::optional<int64_t> baseVersion) {
    if (!items.is_object()) throw Malformed("items must be an object");
    if (items.size() > kMaxKeysPerSave) throw TooLarge("at most " + std::to_string(kMaxKeysPerSave) + " keys per save");
    for (const auto& [key, value] : items.items()) {
        RequireItemKey(key);
        const Range range = RangeOf(key);
        // Server-owned and forward-only keys are exempt because the write loop passes over their
        // unusable values. A client may therefore send back its whole record, and the other keys
        // are still saved.
        if (!ServerOwned(key) && !ForwardOnly(key) && !InRange(range, value)) {
            throw Malformed("item '" + key + "' must be a whole number " + RangeText(range));
        }
    }
    // Measures the items written out again as JSON, so whitespace in the request does not count.
    if (items.dump().size() > kMaxBodyBytes) throw TooLarge("items larger than 256 KiB");
    auto db = impl_->pool.Acquire();
    Transaction transaction(*db, Transaction::Mode::Write);
    // Has to precede the version check: with the player's row held, no other save of this player
    // can change the version between the comparison and the commit.
    impl_->RequirePlayer(*db, playerId);
    ItemStore store(*db, ItemStore::Scope::Player, playerId);
    if (baseVersion) {
        const int64_t stored = store.Version();
        // A client that loaded version 7 is refused once the stored version is 8; it has to load
        // again and merge.
        if (*baseVersion != stored) {
            throw ServiceError(ErrorKind::Conflict, "the items changed since version " + std::to_string(*baseVersion) +
                                                        "; the stored version is " + std::to_string(stored));
        }
    }
    const int64_t bytesBefore = ItemBytes(*db, playerId);
    const int64_t now = impl_->clock();
    // Lifts only the forward rule: a value outside the key's range is still skipped.
    const bool acceptLower = impl_->settings.acceptLowerServerValues != 0;
    for (const auto& [key, value] : items.items()) {
        if (ServerOwned(key)) continue;
        // Skipped without an error: with TotalJackpotWin stored as 500, a save that sends 400
        // leaves it at 500 and still stores the other keys.
        if (ForwardOnly(key) && (!InRange(RangeOf(key), value) ||
                                 (!acceptLower && !MovesForward(key, store.Get(key), value)))) {
            continue;
        }
        store.Put(key, value, now);
    }
    // A save that shrinks the items is taken even above the quota (after the setting was lowered).
    const int64_t bytesAfter = ItemBytes(*db, playerId);
    const uint64_t quota = impl_->settings.maxItemBytes;
    // With a quota of 1000, going from 1200 to 1100 bytes passes, while 1200 to 1250 is refused
    // although both end above the limit.
    if (bytesAfter > bytesBefore && static_cast<uint64_t>(bytesAfter) > quota) {
        throw TooLarge("the player's items would take " + std::to_string(bytesAfter) + " bytes, over the limit of " +
                       std::to_string(quota));
    }
    // Read after the writes and before the commit, so it is the version this save produced and
    // fits as the next `baseVersion`.
    const int64_t version = store.Version();
    transaction.Commit();
    return version;
}

// A collection exists only through its items, so one without items cannot be told from an unknown
// name and both give NotFound.
Json GameService::LoadCollection(const std::string& name) const {
    auto db = impl_->pool.Acquire();
    Transaction transaction(*db, Transaction::Mode::Read);
    ItemStore store(*db, ItemStore::Scope::Collection, name);
    Json items = store.LoadAll();
    if (items.empty()) throw ServiceError(ErrorKind::NotFound, "unknown collection");
    return items;
}

// Checks the names and the shape of the arguments before any storage access. Jackpot claims on
// SQLite then go through the batcher; other calls, and claims on PostgreSQL, run in a write
// transaction of their own.
Json GameService::CallFunction(const std::string& playerId, const std::string& module, const std::string& function,
                               const Json& args) {
    if (module != BackendFunctions::kModule) throw ServiceError(ErrorKind::NotFound, "unknown module");
    if (!BackendFunctions::Has(function)) throw ServiceError(ErrorKind::NotFound, "unknown function");
    if (!args.is_object() && !args.is_null()) throw Malformed("function arguments must be an object");
    // The conditional makes a temporary Json, and binding it to a const reference keeps it alive
    // until the function returns.
    const Json& named = args.is_null() ? Json::object() : args;
    // A jackpot claim's arguments and round are judged before its transaction, so the write
    // turn holds only the work on stored records.
    std::optional<BackendFunctions::JackpotClaimCheck> claim;
    if (function == "ClaimJackpotReward") claim = impl_->functions.CheckJackpotClaim(playerId, named);
    if (claim && impl_->claimBatches) {
        // The batcher supplies the connection, so the lambda opens and commits nothing itself. It
        // captures locals by reference and relies on Run not returning before it is finished.
        return impl_->claimBatches->Run([&](Database& db) {
            impl_->RequirePlayer(db, playerId);
            return impl_->functions.ClaimJackpotReward(db, playerId, *claim, impl_->clock);
        });
    }
    auto db = impl_->pool.Acquire();
    Transaction transaction(*db, Transaction::Mode::Write);
    // Taken before the function runs, so two calls for one player cannot work from the same
    // balance at once.
    impl_->RequirePlayer(*db, playerId);
    Json result = claim ? impl_->functions.ClaimJackpotReward(*db, playerId, *claim, impl_->clock)
                        : impl_->functions.Call(*db, playerId, function, named, impl_->clock());
    // The result goes out only after the commit, so a client is not told of a reward that was not
    // stored.
    transaction.Commit();
    return result;
}

const Json& GameService::RemoteConfig() const { return impl_->remoteConfig; }

void GameService::RecordEvents(const std::string& playerId, const Json& events) {
    if (!events.is_array()) throw Malformed("events must be an array");
    // EventStore::Record reads each name as a string without checking, and relies on this loop.
    // One bad event refuses the whole batch before anything is stored.
    for (const auto& event : events) {
        if (!event.is_object() || !event.contains("name") || !event["name"].is_string()) {
            throw Malformed("every event needs a name");
        }
        RequireName(event["name"].get<std::string>(), "event name");
        // Null params are let through like missing ones; Record stores both as an empty object.
        if (event.contains("params") && !event["params"].is_object() && !event["params"].is_null()) {
            throw Malformed("event params must be an object");
        }
    }
    if (events.dump().size() > kMaxBodyBytes) throw TooLarge("events larger than 256 KiB");
    auto db = impl_->pool.Acquire();
    Transaction transaction(*db, Transaction::Mode::Write);
    // Record reads the day's usage and adds to it later. Holding the player's row keeps two
    // batches of one player from both passing on the same remaining quota.
    impl_->RequirePlayer(*db, playerId);
    EventStore(*db, impl_->settings).Record(playerId, events, impl_->clock());
    transaction.Commit();
}

uint64_t GameService::TrimStoredEvents() { return impl_->Trim(); }

// Saving under an existing name replaces that file's content, size and time. The limits are
// checked under the player's lock, so parallel uploads cannot each fit on their own and exceed
// them together.
void GameService::SavePlayerFile(const std::string& playerId, const std::string& name, std::string_view bytes) {
    RequireFileName(name);
    if (bytes.size() > kMaxBodyBytes) throw TooLarge("file larger than 256 KiB");
    auto db = impl_->pool.Acquire();
    Transaction transaction(*db, Transaction::Mode::Write);
    impl_->RequirePlayer(*db, playerId);
    // Leaves out the file being replaced, since its old size is about to go. With a limit of 1000
    // bytes, 600 in other files and a 300 byte upload, the total is 900 and fits, whatever the old
    // version took.
    auto others = db->Prepare(
        "SELECT COUNT(*), COALESCE(SUM(size), 0) FROM player_files WHERE player_id = ?1 AND name <> ?2");
    others.Bind(1, playerId).Bind(2, name);
    others.Step();
    const auto& settings = impl_->settings;
    // The 1 stands for this file, new or replaced; the query counted only the others.
    if (static_cast<uint64_t>(others.Int(0)) + 1 > settings.maxFiles) {
        throw TooLarge("a player may keep at most " + std::to_string(settings.maxFiles) + " files");
    }
    if (static_cast<uint64_t>(others.Int(1)) + bytes.size() > settings.maxFileBytes) {
        throw TooLarge("the player's files would take more than " + std::to_string(settings.maxFileBytes) + " bytes");
    }
    auto stmt = db->Prepare(
        "INSERT INTO player_files(player_id, name, content, size, updated_at) VALUES(?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT(player_id, name) DO UPDATE SET content = excluded.content, size = excluded.size, "
        "updated_at = excluded.updated_at");
    stmt.Bind(1, playerId).Bind(2, name).BindBlob(3, bytes).Bind(4, static_cast<int64_t>(bytes.size()));
    stmt.Bind(5, impl_->clock());
    stmt.Run();
    transaction.Commit();
}

// Adds to the grant still waiting for the player and returns the new pending total, not just this
// grant. `alongside` runs in the same transaction, so what it writes is committed together with
// the coins or not at all; an exception from it cancels the grant.
uint64_t GameService::GrantSupport(const std::string& playerId, uint64_t coins,
                                   const std::function<void(Database&)>& alongside) {
    if (coins == 0 || coins > kMaxPendingCoins) {
        throw Malformed("a support grant must be 1 to " + std::to_string(kMaxPendingCoins) + " coins");
    }
    auto db = impl_->pool.Acquire();
    Transaction transaction(*db, Transaction::Mode::Write);
    impl_->RequirePlayer(*db, playerId);
    ItemStore items(*db, ItemStore::Scope::Player, playerId);
    const uint64_t pending = items.GetUnsigned("SupportCoinGrant");
    // Subtracting on the right avoids a wrapping sum; the first check has made sure that `coins`
    // is not above the maximum.
    if (pending > kMaxPendingCoins - coins) {
        throw Malformed("the pending support grant would exceed " + std::to_string(kMaxPendingCoins) + " coins");
    }
    items.Put("SupportCoinGrant", pending + coins, impl_->clock());
    if (alongside) alongside(*db);
    transaction.Commit();
    // Logged after the commit, so the line stands for a grant that was stored.
    Log::Line("[GameService] support grant " + std::to_string(coins) + " to " + playerId);
    return pending + coins;
}

bool GameService::IsAdminToken(const std::string& token) const {
    const auto& admin = impl_->settings.adminToken;
    // No configured token means that there is no admin. Without this line an empty token would
    // match the empty setting.
    if (admin.empty()) return false;
    // Both digests have 64 characters, so the comparison does not take its early exit for unequal
    // sizes, and its time does not show how long the configured token is.
    return Crypto::ConstantTimeEquals(Crypto::Sha256Hex(token), Crypto::Sha256Hex(admin));
}

bool GameService::AdminRoutesEnabled() const { return !impl_->settings.adminToken.empty(); }

// Checks the signature over the texts as they arrived, and only then parses them. A repeated
// callback with the same transaction id returns AlreadyCredited instead of failing, so the sender
// can repeat a delivery without a second credit.
OfferwallResult GameService::CreditOfferwallReward(const std::string& userId, const std::string& coins,
                                                   const std::string& transId, const std::string& signature) {
    const auto& secret = impl_->settings.offerwallSecret;
    if (secret.empty()) throw ServiceError(ErrorKind::NotFound, "the offerwall callback is not configured");
    // The signed text looks like "user_id=p1&coins=50&trans_id=t9". It must use the received
    // `coins` text and not a parsed number, because "050" and "50" sign differently. The order of
    // the fields is part of the signature.
    const std::string expected =
        Crypto::HmacSha256Hex(secret, "user_id=" + userId + "&coins=" + coins + "&trans_id=" + transId);
    // The expected digest is lowercase hex, so a signature sent in capitals is folded before the
    // comparison.
    if (!Crypto::ConstantTimeEquals(Lowercase(signature), expected)) {
        Log::Warning("[GameService] offerwall callback with a bad signature refused");
        throw ServiceError(ErrorKind::Forbidden, "bad signature");
    }
    const auto amount = ParseCoins(coins);
    // The upper bound also keeps the cast to a signed column value in CreditOffer exact.
    if (!amount || *amount == 0 || *amount > uint64_t(INT64_MAX)) throw Malformed("coins must be a positive number");
    RequireName(transId, "transaction id");

    auto db = impl_->pool.Acquire();
    Transaction transaction(*db, Transaction::Mode::Write);
    impl_->RequirePlayer(*db, userId);
    const OfferwallResult result = impl_->CreditOffer(*db, userId, *amount, transId, impl_->clock());
    transaction.Commit();
    return result;
}

bool GameService::OfferwallEnabled() const { return !impl_->settings.offerwallSecret.empty(); }

// Stores one form per offer and returns the new ids in the order of `offers`, so the caller can
// pair them by position. CreditSandboxOffer later spends a form by its id.
std::vector<std::string> GameService::IssueSandboxForms(const std::string& playerId,
                                                        const std::vector<std::string>& offers) {
    if (!OfferwallEnabled()) throw ServiceError(ErrorKind::NotFound, "the offerwall is not configured");
    auto db = impl_->pool.Acquire();
    Transaction transaction(*db, Transaction::Mode::Write);
    impl_->RequirePlayer(*db, playerId);
    const int64_t now = impl_->clock();
    // The player's older forms beyond the newest ones make room for this page's.
    auto older = db->Prepare(
        "DELETE FROM sandbox_offer_forms WHERE player_id = ?1 AND id NOT IN "
        "(SELECT id FROM sandbox_offer_forms WHERE player_id = ?1 ORDER BY issued_at DESC LIMIT ?2)");
    // The inner min keeps the unsigned subtraction from wrapping. With a limit of 20, for example,
    // a page of 5 offers keeps the newest 15 older forms, and a page of 30 keeps none.
    const size_t kept = kMaxSandboxFormsPerPlayer - std::min(offers.size(), kMaxSandboxFormsPerPlayer);
    older.Bind(1, playerId).Bind(2, static_cast<int64_t>(kept));
    older.Run();
    std::vector<std::string> ids;
    for (const auto& offer : offers) {
        ids.push_back(Crypto::RandomHex(16));
        auto insert =
            db->Prepare("INSERT INTO sandbox_offer_forms(id, player_id, offer, issued_at) VALUES(?1, ?2, ?3, ?4)");
        insert.Bind(1, ids.back()).Bind(2, playerId).Bind(3, offer).Bind(4, now);
        insert.Run();
    }
    transaction.Commit();
    return ids;
}

// Spends one issued form and credits its coins, for the player and offer the form was issued for.
// Sending the same form again reports AlreadyCredited.
OfferwallResult GameService::CreditSandboxOffer(const std::string& userId, const std::string& offer, uint64_t coins,
                                                const std::string& formId) {
    if (!OfferwallEnabled()) throw ServiceError(ErrorKind::NotFound, "the offerwall is not configured");
    // Derived from the form id, so a repeat of the form leads to the same transaction id.
    const std::string transId = "sandbox-" + formId;
    auto db = impl_->pool.Acquire();
    Transaction transaction(*db, Transaction::Mode::Write);
    impl_->RequirePlayer(*db, userId);
    const int64_t now = impl_->clock();
    auto form = db->Prepare(
        "SELECT 1 FROM sandbox_offer_forms WHERE id = ?1 AND player_id = ?2 AND offer = ?3 AND issued_at >= ?4");
    form.Bind(1, formId).Bind(2, userId).Bind(3, offer).Bind(4, now - kSandboxFormLifetime);
    // No usable form has two causes. A transaction recorded for this player shows that the form
    // was already spent, which is a harmless repeat; otherwise it was not issued for this player
    // and offer, or has expired. Neither way out has written anything, so no commit is needed.
    if (!form.Step()) {
        auto spent = db->Prepare("SELECT 1 FROM offerwall_transactions WHERE trans_id = ?1 AND player_id = ?2");
        spent.Bind(1, transId).Bind(2, userId);
        if (spent.Step()) return OfferwallResult::AlreadyCredited;
        throw ServiceError(ErrorKind::Forbidden,
                           "this form was not issued by this server for this player and offer, or it expired");
    }
    // Deleted in the same transaction as the credit: if the credit throws, the form is not used up
    // either.
    auto spend = db->Prepare("DELETE FROM sandbox_offer_forms WHERE id = ?1");
    spend.Bind(1, formId);
    spend.Run();
    const OfferwallResult result = impl_->CreditOffer(*db, userId, coins, transId, now);
    transaction.Commit();
    return result;
}

// Everything `read` looks up comes from one snapshot. The connection goes back when this returns,
// so the callback must not keep the reference.
void GameService::ReadStorage(const std::function<void(Database&)>& read) const {
    auto db = impl_->pool.Acquire();
    Transaction transaction(*db, Transaction::Mode::Read);
    read(*db);
}

// Commits only when `write` returns normally; throwing is how a callback cancels its changes. No
// player is locked here, so a callback that changes a player's records has to see to that itself.
void GameService::WriteStorage(const std::function<void(Database&)>& write) {
    auto db = impl_->pool.Acquire();
    Transaction transaction(*db, Transaction::Mode::Write);
    write(*db);
    transaction.Commit();
}

int64_t GameService::Now() const { return impl_->clock(); }

const Payouts& GameService::PayTables() const { return impl_->payTables; }

const ServerSettings& GameService::Settings() const { return impl_->settings; }

JackpotAward GameService::CurrentJackpot() const {
    auto db = impl_->pool.Acquire();
    Transaction transaction(*db, Transaction::Mode::Read);
    return impl_->functions.Jackpot(*db, impl_->clock());
}

bool GameService::PlayerExists(const std::string& playerId) const {
    auto db = impl_->pool.Acquire();
    Transaction transaction(*db, Transaction::Mode::Read);
    auto stmt = db->Prepare("SELECT 1 FROM players WHERE id = ?1");
    stmt.Bind(1, playerId);
    return stmt.Step();
}

// Lists players oldest first, with the id deciding between equal creation times so that the order
// is stable. The balances are read one player at a time, so the cost grows with the number of
// players.
std::vector<PlayerSummary> GameService::Players() const {
    auto db = impl_->pool.Acquire();
    Transaction transaction(*db, Transaction::Mode::Read);
    std::vector<PlayerSummary> players;
    auto stmt = db->Prepare("SELECT id, created_at FROM players ORDER BY created_at, id");
    while (stmt.Step()) players.push_back({stmt.Text(0), stmt.Int(1), 0});
    // Runs after the player query has been read to its end, but in the same snapshot, so the list
    // and the balances belong to one moment.
    for (auto& player : players) {
        ItemStore items(*db, ItemStore::Scope::Player, player.playerId);
        try {
            player.totalCoins = items.GetUnsigned("TotalCoins");
        } catch (const ServiceError&) {
            player.totalCoins = 0;  // a damaged balance is listed as 0; `show` prints the stored value
        }
    }
    return players;
}

// Gathers the stored records into one JSON object from a single snapshot. Files appear by name,
// size and time without their content, and analytics events only as a count, which keeps the
// result readable.
Json GameService::ShowPlayer(const std::string& playerId) const {
    auto db = impl_->pool.Acquire();
    Transaction transaction(*db, Transaction::Mode::Read);
    auto player = db->Prepare("SELECT created_at FROM players WHERE id = ?1");
    player.Bind(1, playerId);
    if (!player.Step()) throw ServiceError(ErrorKind::NotFound, "unknown player");
    Json shown{{"playerId", playerId}, {"createdAt", player.Int(0)}};
    shown["items"] = ItemStore(*db, ItemStore::Scope::Player, playerId).LoadAll();
    Json files = Json::array();
    auto fileRows = db->Prepare("SELECT name, size, updated_at FROM player_files WHERE player_id = ?1 ORDER BY name");
    fileRows.Bind(1, playerId);
    while (fileRows.Step()) {
        files.push_back({{"name", fileRows.Text(0)}, {"size", fileRows.Int(1)}, {"updatedAt", fileRows.Int(2)}});
    }
    shown["files"] = std::move(files);
    auto events = db->Prepare("SELECT COUNT(*) FROM analytics_events WHERE player_id = ?1");
    events.Bind(1, playerId);
    events.Step();
    shown["events"] = events.Int(0);
    Json claims = Json::array();
    // Newest first; the id orders claims made in the same second.
    auto claimRows = db->Prepare(
        "SELECT claimed_at, amount, denomination, game_mode FROM jackpot_claims WHERE player_id = ?1 "
        "ORDER BY claimed_at DESC, id DESC");
    claimRows.Bind(1, playerId);
    while (claimRows.Step()) {
        claims.push_back({{"claimedAt", claimRows.Int(0)},
                          {"amount", claimRows.Int(1)},
                          {"denomination", claimRows.Int(2)},
                          {"gameMode", claimRows.Int(3)}});
    }
    shown["jackpotClaims"] = std::move(claims);
    return shown;
}

Json GameService::Winners() const {
    auto db = impl_->pool.Acquire();
    ItemStore jackpot(*db, ItemStore::Scope::Collection, BackendFunctions::kJackpotCollection);
    // Without a stored list, Events receives a null Json instead of a missing value.
    return WinnersList::Events(jackpot.Get(WinnersList::kKey).value_or(Json()));
}

void GameService::RevokeSessions(const std::string& playerId) {
    auto db = impl_->pool.Acquire();
    // Replaces only the hash; the player's items and files stay. The random part matters because
    // token_hash is UNIQUE: a fixed marker would fail for the second player revoked.
    auto stmt = db->Prepare("UPDATE players SET token_hash = ?2 WHERE id = ?1");
    // Never the hash of a token: no token signs in as the player again.
    stmt.Bind(1, playerId).Bind(2, "revoked:" + Crypto::RandomHex(kTokenBytes));
    stmt.Run();
    // No changed row means that the id matched nobody.
    if (stmt.Changes() == 0) throw ServiceError(ErrorKind::NotFound, "unknown player");
    Log::Line("[GameService] sessions of " + playerId + " revoked");
}

Json GameService::Events(const EventQuery& query) const {
    // Caps what the caller asks for, so one query cannot read the whole table into memory.
    const size_t limit = std::min(query.limit, kMaxEventsListed);
    auto db = impl_->pool.Acquire();
    Transaction transaction(*db, Transaction::Mode::Read);
    // An empty player id or name switches that filter off, which lets one statement serve each
    // combination. The id breaks ties between events received in the same second.
    auto stmt = db->Prepare(
        "SELECT id, player_id, name, params, received_at FROM analytics_events "
        "WHERE (?1 = '' OR player_id = ?1) AND (?2 = '' OR name = ?2) AND received_at >= ?3 "
        "ORDER BY received_at DESC, id DESC LIMIT ?4");
    stmt.Bind(1, query.playerId).Bind(2, query.name).Bind(3, query.since).Bind(4, static_cast<int64_t>(limit));
    Json events = Json::array();
    while (stmt.Step()) {
        // Text that does not parse is returned as a plain JSON string, so one damaged row does not
        // fail the whole listing.
        auto params = platform::ParseJson(stmt.Text(3));
        events.push_back({{"id", stmt.Int(0)},
                          {"playerId", stmt.Text(1)},
                          {"name", stmt.Text(2)},
                          {"params", params ? *std::move(params) : Json(stmt.Text(3))},
                          {"receivedAt", stmt.Int(4)}});
    }
    return events;
}

}  // namespace orv::server
