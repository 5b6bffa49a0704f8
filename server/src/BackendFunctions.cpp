/*
 * Carries out the game's server calls on stored player items: starting grants, bonuses, round
 * seeds, jackpot claims and signed uploads. Call picks a handler by name; the handlers that pay
 * coins read the balance, refuse by throwing ServiceError, then write the new balance and a
 * CoinLedger entry. A jackpot claim goes another way: CheckJackpotClaim reads the arguments and
 * replays the round without a database, and ClaimJackpotReward later pays that result or throws
 * its refusal. Nothing is committed or rolled back here, so related writes stay together only
 * through the caller's transaction.
 */
#include "server/BackendFunctions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <optional>
#include <vector>

#include "platform/json/JsonRead.h"
#include "platform/log/Log.h"
#include "playerdata/GameInfoTransformer.h"
#include "rules/Engine.h"
#include "rules/EnumExtensions.h"
#include "rules/MultiHand.h"
#include "rules/StaticDefines.h"
#include "rules/Utils.h"
#include "server/CoinLedger.h"
#include "server/ItemStore.h"
#include "server/JackpotAward.h"
#include "server/ServiceError.h"
#include "server/UploadPresigner.h"
#include "server/WinnerName.h"
#include "strategy/CardText.h"

namespace orv::server {

using platform::Json;
using platform::Log;

namespace {

ServiceError Refused(const std::string& message) { return ServiceError(ErrorKind::ServerFunction, message); }
ServiceError BadArgument(const std::string& message) { return ServiceError(ErrorKind::Malformed, message); }

// Stops at the largest uint64_t instead of wrapping round. The running jackpot total uses it, so a
// full counter does not block a payout; balances go through AddChecked, which refuses.
uint64_t AddSaturating(uint64_t a, uint64_t b) {
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

// `stored`, the whole number `key`, plus `coins`; a refusal when the sum leaves its range.
uint64_t AddChecked(uint64_t stored, const char* key, uint64_t coins) {
    // Compares with the room left, because the sum itself could wrap: with 10 coins of room, 10
    // more pass and 11 are refused.
    if (stored > std::numeric_limits<uint64_t>::max() - coins) {
        throw Refused(std::string(key) + " cannot take " + std::to_string(coins) + " more coins");
    }
    return stored + coins;
}

uint64_t AddChecked(const ItemStore& items, const char* key, uint64_t coins) {
    return AddChecked(items.GetUnsigned(key), key, coins);
}

uint64_t UnsignedArgument(const Json& args, const char* name) {
    auto found = args.find(name);
    // is_number_integer is true for signed and unsigned JSON numbers alike, while 5.0 is a float
    // and is refused. The sign is tested just for the signed kind, since a large unsigned value
    // read as int64_t would look negative.
    if (found == args.end() || !found->is_number_integer() ||
        (!found->is_number_unsigned() && found->get<int64_t>() < 0)) {
        throw BadArgument(std::string("argument '") + name + "' must be a whole number of coins");
    }
    return found->get<uint64_t>();
}

int64_t SignedArgument(const Json& args, const char* name) {
    auto found = args.find(name);
    // The mirror of UnsignedArgument: a value of 2^63 or more is held as unsigned and would turn
    // negative in the conversion, so it is refused first.
    if (found == args.end() || !found->is_number_integer() ||
        (found->is_number_unsigned() && found->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))) {
        throw BadArgument(std::string("argument '") + name + "' must be a whole number");
    }
    return found->get<int64_t>();
}

// A whole-number argument that may be left out; `absent` then.
int64_t SignedArgumentOr(const Json& args, const char* name, int64_t absent) {
    // Only a missing name gives `absent`; a null or a value of the wrong type still throws.
    return args.contains(name) ? SignedArgument(args, name) : absent;
}

// The winner's name of a claim: markup is refused, see WinnerName::Clean.
std::string DisplayName(const Json& args) {
    auto found = args.find("userName");
    // A missing or non-string name becomes the empty string and goes through Clean like any other.
    const std::string name = found != args.end() && found->is_string() ? found->get<std::string>() : std::string();
    auto clean = WinnerName::Clean(name);
    if (!clean) throw BadArgument("argument 'userName' must not hold markup ('<' or '>')");
    return *std::move(clean);
}

// A claim id: 1 to 64 letters, digits, '-' or '_'.
std::string ClaimId(const Json& args, size_t maxLength) {
    auto found = args.find("claimId");
    // A missing or non-string id becomes empty and fails the same check as a malformed one. The
    // character ranges are spelled out, so the locale has no say in what counts as a letter.
    const std::string id = found != args.end() && found->is_string() ? found->get<std::string>() : std::string();
    const bool valid = !id.empty() && id.size() <= maxLength && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
    if (!valid) {
        throw BadArgument("argument 'claimId' must be 1 to " + std::to_string(maxLength) +
                          " letters, digits, '-' or '_'");
    }
    return id;
}

// The slots held through the draw, from the positions 0 to 4 the claim lists.
std::array<bool, 5> HeldSlots(const Json& args) {
    auto found = args.find("held");
    // An empty list is valid and means that nothing is held.
    if (found == args.end() || !found->is_array() || found->size() > 5) {
        throw BadArgument("argument 'held' must list the held positions 0 to 4");
    }
    std::array<bool, 5> held{};
    for (const Json& position : *found) {
        // The range tests come first in the condition, so `held` is indexed only with 0 to 4. The
        // last test refuses a repeated position: [0, 3] marks slots 0 and 3, [0, 0] throws.
        if (!position.is_number_integer() || position.get<int64_t>() < 0 || position.get<int64_t>() > 4 ||
            held[position.get<size_t>()]) {
            throw BadArgument("argument 'held' must list distinct positions 0 to 4");
        }
        held[position.get<size_t>()] = true;
    }
    return held;
}

// A tester's stacked cards ("Ah", "Td", "X"), in the order they went onto the deck.
std::vector<Card> StackedCards(const Json& list) {
    if (!list.is_array() || list.size() > 54) throw BadArgument("argument 'stackedCards' must be a list of cards");
    std::vector<Card> cards;
    for (const Json& text : list) {
        // One unreadable entry refuses the whole list; skipping it would shift the cards behind it
        // to other places in the deck.
        auto card = text.is_string() ? CardText::Parse(text.get<std::string>()) : std::nullopt;
        if (!card) throw BadArgument("argument 'stackedCards' holds something that is no card: " + text.dump());
        cards.push_back(*card);
    }
    return cards;
}

std::string CardsText(const std::array<Card, 5>& cards) {
    std::string text;
    for (const Card& card : cards) text += (text.empty() ? "" : " ") + CardText::Format(card);
    return text;
}

// A stored whole number of type T; nothing when missing or unusable.
template <typename T>
std::optional<T> StoredWhole(const std::optional<Json>& value) {
    // A missing key, a value that is no integer and a number outside T all give nothing, so
    // callers need a single fallback.
    if (!value || !value->is_number_integer()) return std::nullopt;
    // Unsigned values are compared as uint64_t, since a huge one read as int64_t could wrap into
    // T's range. For int32_t, 3000000000 is above 2147483647 and gives nothing.
    if (value->is_number_unsigned()) {
        const auto number = value->get<uint64_t>();
        if (number > uint64_t(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(number);
    }
    const auto number = value->get<int64_t>();
    if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(number);
}

// The lowest int64_t rather than 0, which leaves 0 usable as a time. Test for it before
// subtracting: `now - kNoClaim` would overflow for a non-negative `now`.
constexpr int64_t kNoClaim = std::numeric_limits<int64_t>::min();

// When the player last claimed a jackpot; kNoClaim when never.
int64_t LastJackpotClaim(Database& db, const std::string& playerId) {
    auto stmt = db.Prepare("SELECT MAX(claimed_at) FROM jackpot_claims WHERE player_id = ?1");
    stmt.Bind(1, playerId);
    // MAX without GROUP BY returns one row even when no claim matches, with NULL in it, so Step
    // alone does not show that there was a claim.
    if (!stmt.Step() || stmt.IsNull(0)) return kNoClaim;
    return stmt.Int(0);
}

}  // namespace

// The configuration, settings and paytables are held by reference and must outlive this object.
BackendFunctions::BackendFunctions(const RemoteConfigDataSet& config, const ServerSettings& settings,
                                   const Payouts& payTables)
    : config_(config), settings_(settings), payTables_(payTables), seeds_(settings.jackpotSeedKey) {}

// Also names "ClaimJackpotReward", which Call does not handle: a caller has to send that one
// through CheckJackpotClaim and ClaimJackpotReward. A new function needs an entry here and a
// branch in Call.
bool BackendFunctions::Has(const std::string& function) {
    static constexpr std::array<const char*, 8> kFunctions{
        "InitUser",         "InitUserWithMigration", "ClaimHourlyBonus", "ClaimSupportBonus",
        "ClaimAdjoeReward", "ClaimJackpotReward",    "GetAWSUploadData", "GetJackpotRoundSeeds"};
    return std::find(kFunctions.begin(), kFunctions.end(), function) != kFunctions.end();
}

Json BackendFunctions::Call(Database& db, const std::string& playerId, const std::string& function,
                            const Json& args, int64_t now) const {
    if (function == "InitUser") return InitUser(db, playerId, config_.StartingCoinGrant, now);
    // Differs from InitUser only in the grant: a migrating player's record starts at 0 coins.
    if (function == "InitUserWithMigration") return InitUser(db, playerId, 0, now);
    if (function == "ClaimHourlyBonus") return ClaimHourlyBonus(db, playerId, now);
    if (function == "ClaimSupportBonus") return ClaimPending(db, playerId, "SupportCoinGrant", now);
    if (function == "ClaimAdjoeReward") return ClaimPending(db, playerId, "AdjoeCoinReward", now);
    if (function == "GetAWSUploadData") return GetAWSUploadData(playerId, args, now);
    if (function == "GetJackpotRoundSeeds") return GetJackpotRoundSeeds(db, playerId, args, now);
    throw ServiceError(ErrorKind::NotFound, "unknown function '" + function + "'");
}

void BackendFunctions::LockJackpotCollection(Database& db) {
    // On Postgres, FOR UPDATE makes a second claim wait here until the first one's transaction
    // ends. SQLite lets one write transaction run at a time, so the plain SELECT is enough there.
    // The row must exist, which CreateJackpotCollection sees to, because FOR UPDATE holds just the
    // rows it finds.
    auto stmt = db.Prepare(db.Kind() == Database::Dialect::Postgres
                               ? "SELECT 1 FROM collection_items WHERE collection = ?1 AND key = ?2 FOR UPDATE"
                               : "SELECT 1 FROM collection_items WHERE collection = ?1 AND key = ?2");
    stmt.Bind(1, kJackpotCollection).Bind(2, "LastJackpotClaimTime");
    stmt.Run();
}

void BackendFunctions::CreateJackpotCollection(Database& db, int64_t now) {
    ItemStore jackpot(db, ItemStore::Scope::Collection, kJackpotCollection);
    // A new record counts as claimed at `now`. The winners' list is stored as a string of JSON
    // text, hence the dump(), while the other values are plain numbers.
    const std::array<std::pair<const char*, Json>, 4> defaults{{
        {"LastJackpotClaimTime", now},
        {"WinnersList", Json{{"WinnerList", Json::array()}}.dump()},
        {"EpicJackpotDuration", 172800},
        {"EpicJackpotStartOffset", 432000},
    }};
    for (const auto& [key, value] : defaults) {
        // Keys that exist keep their values, so running this again does not reset the last claim
        // time or the winners.
        if (!jackpot.Get(key)) jackpot.Put(key, value, now);
    }
}

Json BackendFunctions::InitUser(Database& db, const std::string& playerId, uint64_t totalCoins, int64_t now) const {
    ItemStore items(db, ItemStore::Scope::Player, playerId);
    // Any stored item makes the call do nothing and return null, so a repeated InitUser neither
    // grants coins again nor resets the balance.
    if (!items.Empty()) return nullptr;
    BackendData record;
    record.userData.TotalCoins = totalCoins;
    // The record is flattened into one item per key, the form in which the other functions read
    // and write single values such as TotalCoins.
    for (const auto& [key, value] : GameInfoTransformer::TransformUserDataToFlatDictionary(record)) {
        items.Put(key, value, now);
    }
    CoinLedger::Record(db, playerId, CoinLedger::kStartingGrant, totalCoins, now);
    Log::Line("[GameService] InitUser " + playerId + " TotalCoins " + std::to_string(totalCoins));
    return nullptr;
}

Json BackendFunctions::ClaimHourlyBonus(Database& db, const std::string& playerId, int64_t now) const {
    ItemStore items(db, ItemStore::Scope::Player, playerId);
    const int64_t lastRewardTime = items.GetSigned("LastRewardTime");
    const bool payer = items.GetSigned("IapPurchases") > 0;
    // Any recorded purchase moves the player to the payer interval.
    const int64_t interval = payer ? config_.HourlyBonusIntervalPayer : config_.HourlyBonusInterval;
    // Ready when now > last + interval, compared without forming the sum (no overflow).
    if (lastRewardTime >= now || now - lastRewardTime <= interval) {
        throw Refused("hourly bonus is not ready");
    }
    // A negative setting counts as 0, as the cast alone would make it an enormous reward. The
    // claim then still succeeds and restarts the interval.
    const uint64_t reward = config_.BonusCoins > 0 ? static_cast<uint64_t>(config_.BonusCoins) : 0;
    // AddChecked runs before Put, so a balance that cannot take the reward refuses the claim with
    // LastRewardTime unchanged.
    items.Put("TotalCoins", AddChecked(items, "TotalCoins", reward), now);
    items.Put("LastRewardTime", now, now);
    CoinLedger::Record(db, playerId, CoinLedger::kHourlyBonus, reward, now);
    Log::Line("[GameService] ClaimHourlyBonus " + playerId + " reward " + std::to_string(reward));
    // The answer is a JSON string holding the object's text, not the object itself, so the
    // receiver has to parse it a second time. ClaimPending answers with a bare number.
    return Json(Json{{"reward", reward}}.dump());
}

Json BackendFunctions::ClaimPending(Database& db, const std::string& playerId, const char* pendingKey,
                                    int64_t now) const {
    ItemStore items(db, ItemStore::Scope::Player, playerId);
    const uint64_t pending = items.GetUnsigned(pendingKey);
    // The pending amount is its own guard against double payment: it is set to 0 below in the same
    // transaction that adds the coins, so a second call ends here.
    if (pending == 0) throw Refused(std::string("no ") + pendingKey + " pending");
    items.Put("TotalCoins", AddChecked(items, "TotalCoins", pending), now);
    items.Put(pendingKey, 0, now);
    CoinLedger::Record(db, playerId,
                       std::string_view(pendingKey) == "SupportCoinGrant" ? CoinLedger::kSupportGrant
                                                                          : CoinLedger::kOfferwall,
                       pending, now);
    Log::Line(std::string("[GameService] claimed ") + pendingKey + " " + playerId + " " + std::to_string(pending));
    return pending;
}

Json BackendFunctions::GetJackpotRoundSeeds(Database& db, const std::string& playerId, const Json& args,
                                            int64_t now) const {
    const uint64_t count = UnsignedArgument(args, "count");
    if (count == 0 || count > kMaxSeedsPerCall) {
        throw BadArgument("argument 'count' must be 1 to " + std::to_string(kMaxSeedsPerCall));
    }
    if (!seeds_.Enabled()) throw Refused("jackpot round seeds are switched off (no jackpot_seed_key)");
    // Rounds down to the full hour. The double modulo keeps the remainder in 0 to 3599 for a
    // negative time too: 7300 gives 7200, and -1 gives -3600.
    const int64_t hour = now - ((now % 3600) + 3600) % 3600;
    auto read = db.Prepare("SELECT window_start, issued FROM jackpot_seed_issues WHERE player_id = ?1");
    read.Bind(1, playerId);
    // A row from another hour counts as nothing issued, so the allowance renews itself without a
    // clean-up job.
    const uint64_t issued = read.Step() && read.Int(0) == hour ? static_cast<uint64_t>(read.Int(1)) : 0;
    const uint64_t limit = settings_.jackpotSeedsPerHour;
    // May give fewer seeds than asked: with a limit of 10, 7 issued and a count of 5, 3 are given.
    // The comparison keeps the unsigned subtraction from wrapping when the limit has been lowered
    // below what was already issued.
    const uint64_t given = std::min(count, limit > issued ? limit - issued : 0);
    if (given == 0) throw Refused("no more jackpot round seeds this hour");
    // Each player has one row, overwritten with the current hour and the new total, so the table
    // does not grow with time.
    auto write = db.Prepare(
        "INSERT INTO jackpot_seed_issues(player_id, window_start, issued) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(player_id) DO UPDATE SET window_start = excluded.window_start, issued = excluded.issued");
    write.Bind(1, playerId).Bind(2, hour).Bind(3, static_cast<int64_t>(issued + given));
    write.Run();
    Json list = Json::array();
    for (uint64_t i = 0; i < given; ++i) list.push_back(seeds_.Issue(playerId, now));
    return list;
}

// Works from the cheap checks to the costly one: argument shapes, hand count and index, stacked
// cards, the seed, then the replay. The first failure throws, and the seed is returned only after
// the replayed hand has passed.
std::string BackendFunctions::VerifyJackpotRound(const std::string& playerId, const Json& args, GameMode mode) const {
    const std::array<bool, 5> held = HeldSlots(args);
    // A claim without them is a single hand's (older games send neither).
    const int64_t handCount = SignedArgumentOr(args, "handCount", 1);
    const int64_t handIndex = SignedArgumentOr(args, "handIndex", 0);
    // The count is checked before the index, because the index range depends on it: a count of 3
    // allows 0 to 2. Passing both also keeps the index small enough for the cast to int below.
    if (std::find(kHandCounts.begin(), kHandCounts.end(), handCount) == kHandCounts.end()) {
        Log::Warning("[GameService] ClaimJackpotReward " + playerId + " refused: hand count " +
                     std::to_string(handCount));
        throw Refused("a round plays 1, 3, 5 or 10 hands, not " + std::to_string(handCount));
    }
    if (handIndex < 0 || handIndex >= handCount) {
        Log::Warning("[GameService] ClaimJackpotReward " + playerId + " refused: hand index " +
                     std::to_string(handIndex) + " of hand count " + std::to_string(handCount));
        throw Refused("hand index " + std::to_string(handIndex) + " is outside the round's hands 0 to " +
                      std::to_string(handCount - 1));
    }
    std::vector<Card> stacked;
    if (auto found = args.find("stackedCards"); found != args.end()) {
        stacked = StackedCards(*found);
        // An empty list stacks nothing and is accepted whatever the setting says.
        if (!stacked.empty() && settings_.jackpotDebugDeals == 0) {
            throw Refused("this server takes no claims with stacked cards");
        }
    }
    auto seedArgument = args.find("seed");
    // Verify is given the player id along with the seed, so the answer is about this player. A
    // missing seed ends in the same refusal as one that does not verify.
    const auto seed = seedArgument == args.end() ? std::nullopt : seeds_.Verify(playerId, *seedArgument);
    if (!seed) {
        Log::Warning("[GameService] ClaimJackpotReward " + playerId + " refused: no round seed of this server");
        throw Refused("the claim carries no round seed this server gave the player");
    }
    // The final cards are worked out again from the seed, the stacked cards, the held slots and
    // the hand index. The claim does not state its cards, so the hand judged below is the server's
    // own result.
    const std::array<Card, 5> cards = *MultiHand::FinalCards(mode, *seed, stacked, held, static_cast<int>(handIndex));
    const Hand hand = Engine::Evaluate(mode, cards);
    if (!Utils::HandValidForJackpot(mode, hand)) {
        Log::Warning("[GameService] ClaimJackpotReward " + playerId + " refused: the round " + *seed +
                     (handIndex == 0 ? "" : " hand " + std::to_string(handIndex)) + " ends in " + CardsText(cards) +
                     " (" + EnumExtensions::GetName(hand) + ")");
        throw Refused("the round's cards are no jackpot royal flush");
    }
    return *seed;
}

// Reads the shared record without locking it, so a claim committed afterwards can change the
// figures. A paying claim uses the other overload, with items loaded under the lock.
JackpotAward BackendFunctions::Jackpot(Database& db, int64_t now) const {
    return Jackpot(ItemStore(db, ItemStore::Scope::Collection, kJackpotCollection).LoadAllText(), now);
}

JackpotAward BackendFunctions::Jackpot(const std::map<std::string, std::string>& stored, int64_t now) const {
    const auto get = [&stored](const char* key) -> std::optional<Json> {
        auto found = stored.find(key);
        if (found == stored.end()) return std::nullopt;
        return ItemStore::Parse(key, found->second);
    };
    JackpotAward award;
    award.incrementalReward = config_.JackpotIncrementalReward;
    award.floorReward = config_.JackpotFloorReward;
    award.epicFloorReward = config_.EpicJackpotFloorReward;
    // Without a usable time the jackpot is treated as claimed just now.
    award.lastClaimTime = StoredWhole<int64_t>(get("LastJackpotClaimTime")).value_or(now);
    // The epic timing applies only when both keys hold usable numbers, as on the device.
    const auto duration = StoredWhole<int32_t>(get("EpicJackpotDuration"));
    const auto offset = StoredWhole<int32_t>(get("EpicJackpotStartOffset"));
    if (duration && offset) {
        award.epicDuration = *duration;
        award.epicStartOffset = *offset;
    }
    return award;
}

BackendFunctions::JackpotClaimCheck BackendFunctions::CheckJackpotClaim(const std::string& playerId,
                                                                       const Json& args) const {
    JackpotClaimCheck claim;
    try {
        // The id has its own try block because a repeat is looked up by it. When it is refused,
        // claimId stays empty and the check ends, which is what ClaimJackpotReward tests first.
        claim.claimId = ClaimId(args, kMaxClaimIdLength);
    } catch (const ServiceError& error) {
        claim.refusal = error;
        return claim;
    }
    // The first refusal skips the remaining steps and leaves later fields such as seed and
    // payTableWin at their defaults, so they mean something only while `refusal` is empty.
    // Exceptions other than ServiceError still reach the caller.
    try {
        claim.denomination = UnsignedArgument(args, "denomination");
        claim.gameMode = SignedArgument(args, "gameMode");
        const int64_t betLevel = SignedArgument(args, "betLevel");
        claim.displayName = DisplayName(args);
        const auto& amounts = StaticDefines::CreditAmounts;
        if (std::find(amounts.begin(), amounts.end(), claim.denomination) == amounts.end() ||
            claim.denomination < StaticDefines::minJackpotCoinAmount) {
            throw Refused("denomination " + std::to_string(claim.denomination) + " does not play for the jackpot");
        }
        if (betLevel != 5) throw Refused("bet level " + std::to_string(betLevel) + " does not play for the jackpot");
        // The range is checked on the wide integer, before the cast to GameMode.
        if (claim.gameMode < 0 || claim.gameMode >= GameModeCount) {
            throw Refused("unknown game mode " + std::to_string(claim.gameMode));
        }
        const auto mode = static_cast<GameMode>(claim.gameMode);
        const GameModePayout* payTable = payTables_.FindGameModePayoutByMode(mode);
        if (payTable == nullptr) throw Refused("no paytable for game mode " + std::to_string(claim.gameMode));
        claim.payTableWin = payTable->JackpotPayTableWin(claim.denomination);
        // Runs last, since it needs the mode and does the most work.
        claim.seed = VerifyJackpotRound(playerId, args, mode);
    } catch (const ServiceError& error) {
        claim.refusal = error;
    }
    return claim;
}

Json BackendFunctions::ClaimJackpotReward(Database& db, const std::string& playerId, const JackpotClaimCheck& claim,
                                          const std::function<int64_t()>& clock) const {
    // An empty id always comes with a refusal from CheckJackpotClaim, so the optional holds a
    // value here.
    if (claim.claimId.empty()) throw *claim.refusal;
    // A repeated claim (its answer was lost) gets the first answer.
    auto earlier = db.Prepare("SELECT amount FROM jackpot_rounds WHERE player_id = ?1 AND claim_id = ?2");
    earlier.Bind(1, playerId).Bind(2, claim.claimId);
    if (earlier.Step()) {
        Log::Line("[GameService] ClaimJackpotReward " + playerId + " claim " + claim.claimId + " repeated");
        return static_cast<uint64_t>(earlier.Int(0));
    }
    if (claim.refusal) throw *claim.refusal;
    // Searches the rounds of all players by seed alone. A seed therefore pays once, even if a
    // second claim has a new claim id or names another hand of the same round.
    auto used = db.Prepare("SELECT player_id FROM jackpot_rounds WHERE seed = ?1");
    used.Bind(1, claim.seed);
    if (used.Step()) {
        Log::Warning("[GameService] ClaimJackpotReward " + playerId + " refused: round seed " + claim.seed +
                     " claimed already");
        throw Refused("this round seed has been claimed already");
    }

    // The player's own records first (the transaction holds the player's row): the shared
    // record is held only for the award and its writes.
    const int64_t lastClaim = LastJackpotClaim(db, playerId);
    // Testing kNoClaim first keeps the subtraction from overflowing. An interval of 0 turns the
    // limit off, and the min keeps a huge setting from turning negative in the cast. With an
    // interval of 60 and a claim at 1000, 1059 is refused and 1060 passes.
    if (lastClaim != kNoClaim && settings_.jackpotClaimInterval > 0 &&
        clock() - lastClaim < static_cast<int64_t>(std::min<uint64_t>(settings_.jackpotClaimInterval, INT64_MAX))) {
        Log::Warning("[GameService] ClaimJackpotReward " + playerId + " refused: claimed at " +
                     std::to_string(lastClaim));
        throw Refused("a jackpot was claimed too recently");
    }
    ItemStore items(db, ItemStore::Scope::Player, playerId);
    const uint64_t totalCoins = items.GetUnsigned("TotalCoins");
    const uint64_t totalJackpotWin = items.GetUnsigned("TotalJackpotWin");

    LockJackpotCollection(db);
    // The clock is read after the lock, since waiting for another claim can take time. An earlier
    // reading could lie before the claim that has just been committed.
    const int64_t now = clock();
    ItemStore jackpot(db, ItemStore::Scope::Collection, kJackpotCollection);
    // Loaded under the lock too, so the award counts from the latest claim and the winners' list
    // already contains it.
    const auto stored = jackpot.LoadAllText();
    const uint64_t amount = Jackpot(stored, now).Amount(now, claim.denomination, claim.payTableWin);
    // The balance refuses an overflow while the win total stops at its maximum. AddChecked throws
    // before the first write, so a refused claim leaves no items changed.
    items.Put("TotalCoins", AddChecked(totalCoins, "TotalCoins", amount), now);
    items.Put("TotalJackpotWin", AddSaturating(totalJackpotWin, amount), now);
    const auto winnersList = stored.find(WinnersList::kKey);
    // The list comes from the items loaded above, which saves a second read; nullopt tells Add
    // that none is stored.
    winners_.Add(jackpot, winnersList == stored.end() ? std::nullopt : std::optional<std::string>(winnersList->second),
                 Json{{"timestamp", static_cast<int32_t>(now)},
                      {"displayName", claim.displayName},
                      {"userId", playerId},
                      {"winAmount", amount},
                      {"gameMode", static_cast<int32_t>(claim.gameMode)}},
                 now);
    // Must follow the award's computation, which counts from the previous claim time.
    jackpot.Put("LastJackpotClaimTime", now, now);
    // LastJackpotClaim reads this table for the interval check. Amounts above INT64_MAX are stored
    // as INT64_MAX, because the value is bound as a signed 64-bit number.
    auto record = db.Prepare(
        "INSERT INTO jackpot_claims(player_id, claimed_at, amount, denomination, game_mode) "
        "VALUES(?1, ?2, ?3, ?4, ?5)");
    record.Bind(1, playerId).Bind(2, now).Bind(3, static_cast<int64_t>(std::min<uint64_t>(amount, INT64_MAX)));
    record.Bind(4, static_cast<int64_t>(claim.denomination)).Bind(5, claim.gameMode);
    record.Run();
    // This row is what the repeat and used-seed lookups above find. It has to commit together with
    // the coins: without it, a retry would be paid again.
    auto round = db.Prepare(
        "INSERT INTO jackpot_rounds(player_id, claim_id, seed, amount, claimed_at) VALUES(?1, ?2, ?3, ?4, ?5)");
    round.Bind(1, playerId).Bind(2, claim.claimId).Bind(3, claim.seed);
    round.Bind(4, static_cast<int64_t>(std::min<uint64_t>(amount, INT64_MAX))).Bind(5, now);
    round.Run();
    CoinLedger::Record(db, playerId, CoinLedger::kJackpot, amount, now);
    Log::Line("[GameService] ClaimJackpotReward " + playerId + " won " + std::to_string(amount) + " denomination " +
              std::to_string(claim.denomination) + " gameMode " + std::to_string(claim.gameMode));
    return amount;
}

Json BackendFunctions::GetAWSUploadData(const std::string& playerId, const Json& args, int64_t now) const {
    if (settings_.uploadAccessKeyId.empty() || settings_.uploadSecretAccessKey.empty() || settings_.uploadBucket.empty()) {
        throw Refused("no upload credentials are configured");
    }
    // Names of one path segment only, so the key cannot leave the player's prefix.
    const auto name = [&args](const char* member, size_t maxLength, bool punctuation) {
        auto found = args.find(member);
        if (found == args.end() || !found->is_string()) throw BadArgument(std::string(member) + " must be a string");
        const std::string text = found->get<std::string>();
        // The lambda takes unsigned char because std::isalnum is undefined for negative values,
        // which a plain char can hold for bytes above 127.
        const bool allowed = std::all_of(text.begin(), text.end(), [punctuation](unsigned char c) {
            return std::isalnum(c) || (punctuation && (c == '-' || c == '_' || c == '.'));
        });
        // A leading '.' is refused, which rules out "." and ".."; a dot further on, as in "a.b",
        // is allowed for the file name.
        if (text.empty() || text.size() > maxLength || !allowed || text.front() == '.') {
            throw BadArgument(std::string(member) + " must be 1 to " + std::to_string(maxLength) +
                              (punctuation ? " letters, digits, '-', '_' or '.'" : " letters or digits"));
        }
        return text;
    };
    // Player "p1" with file name "log", extension "txt" and time 1000 gets "p1/log-1000.txt". The
    // time keeps uploads of the same name in different seconds apart.
    const std::string key = playerId + "/" + name("fileName", kMaxUploadNameLength, true) + "-" + std::to_string(now) +
                            "." + name("extension", kMaxUploadExtensionLength, false);
    const int64_t expires = now + kUploadSeconds;
    const UploadPresigner presigner(settings_.uploadBucket, settings_.uploadAccessKeyId, settings_.uploadSecretAccessKey);
    // The query is made for exactly this key and expiry, so the client has to use the returned key
    // unchanged.
    return Json{{"key", key}, {"query", presigner.Query(key, expires)}, {"expires", expires}};
}

}  // namespace orv::server
