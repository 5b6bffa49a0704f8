#include "BackendFunctions.h"

#include <algorithm>
#include <array>
#include <limits>

#include "ItemStore.h"
#include "online/GameInfoTransformer.h"
#include "JackpotAward.h"
#include "ServiceError.h"
#include "platform/log/Log.h"
#include "rules/StaticDefines.h"

namespace orv::server {

using platform::Json;
using platform::Log;

namespace {

constexpr const char* kAnonymousName = "Anonymous Player";

ServiceError Refused(const std::string& message) { return ServiceError(ErrorKind::ServerFunction, message); }
ServiceError BadArgument(const std::string& message) { return ServiceError(ErrorKind::Malformed, message); }

uint64_t AddSaturating(uint64_t a, uint64_t b) {
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

uint64_t UnsignedArgument(const Json& args, const char* name) {
    auto found = args.find(name);
    if (found == args.end() || !found->is_number_integer() ||
        (!found->is_number_unsigned() && found->get<int64_t>() < 0)) {
        throw BadArgument(std::string("argument '") + name + "' must be a whole number of coins");
    }
    return found->get<uint64_t>();
}

int64_t SignedArgument(const Json& args, const char* name) {
    auto found = args.find(name);
    if (found == args.end() || !found->is_number_integer() ||
        (found->is_number_unsigned() && found->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))) {
        throw BadArgument(std::string("argument '") + name + "' must be a whole number");
    }
    return found->get<int64_t>();
}

// Trimmed of surrounding blanks and cut to `maxChars` UTF-8 characters.
std::string DisplayName(const Json& args, size_t maxChars) {
    auto found = args.find("userName");
    std::string name = found != args.end() && found->is_string() ? found->get<std::string>() : std::string();
    const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    size_t begin = 0;
    while (begin < name.size() && blank(name[begin])) ++begin;
    size_t end = name.size();
    while (end > begin && blank(name[end - 1])) --end;
    name = name.substr(begin, end - begin);
    size_t chars = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;  // continuation byte
        if (chars++ == maxChars) {
            name.resize(i);
            break;
        }
    }
    return name.empty() ? kAnonymousName : name;
}

}  // namespace

BackendFunctions::BackendFunctions(const RemoteConfigDataSet& config, const ServerSettings& settings,
                                   const Payouts& payTables)
    : config_(config), settings_(settings), payTables_(payTables) {}

bool BackendFunctions::Has(const std::string& function) {
    static constexpr std::array<const char*, 7> kFunctions{
        "InitUser", "InitUserWithMigration", "ClaimHourlyBonus", "ClaimSupportBonus",
        "ClaimAdjoeReward", "ClaimJackpotReward", "GetAWSUploadData"};
    return std::find(kFunctions.begin(), kFunctions.end(), function) != kFunctions.end();
}

Json BackendFunctions::Call(Database& db, const std::string& playerId, const std::string& function,
                            const Json& args, int64_t now) const {
    if (function == "InitUser") return InitUser(db, playerId, config_.StartingCoinGrant, now);
    if (function == "InitUserWithMigration") return InitUser(db, playerId, 0, now);
    if (function == "ClaimHourlyBonus") return ClaimHourlyBonus(db, playerId, now);
    if (function == "ClaimSupportBonus") return ClaimPending(db, playerId, "SupportCoinGrant", now);
    if (function == "ClaimAdjoeReward") return ClaimPending(db, playerId, "AdjoeCoinReward", now);
    if (function == "ClaimJackpotReward") return ClaimJackpotReward(db, playerId, args, now);
    if (function == "GetAWSUploadData") return GetAWSUploadData();
    throw ServiceError(ErrorKind::NotFound, "unknown function '" + function + "'");
}

void BackendFunctions::CreateJackpotCollection(Database& db, int64_t now) {
    ItemStore jackpot(db, ItemStore::Scope::Collection, kJackpotCollection);
    const std::array<std::pair<const char*, Json>, 4> defaults{{
        {"LastJackpotClaimTime", now},
        {"WinnersList", Json{{"WinnerList", Json::array()}}.dump()},
        {"EpicJackpotDuration", 172800},
        {"EpicJackpotStartOffset", 432000},
    }};
    for (const auto& [key, value] : defaults) {
        if (!jackpot.Get(key)) jackpot.Put(key, value, now);
    }
}

Json BackendFunctions::WinnerEvents(const Json& winnersList) {
    if (!winnersList.is_string()) return Json::array();
    auto parsed = platform::ParseJson(winnersList.get<std::string>());
    if (!parsed || !parsed->is_object()) return Json::array();
    auto list = parsed->find("WinnerList");
    if (list == parsed->end() || !list->is_array()) return Json::array();
    return *list;
}

Json BackendFunctions::InitUser(Database& db, const std::string& playerId, uint64_t totalCoins, int64_t now) const {
    ItemStore items(db, ItemStore::Scope::Player, playerId);
    if (!items.Empty()) return nullptr;
    BackendData record;
    record.userData.TotalCoins = totalCoins;
    for (const auto& [key, value] : GameInfoTransformer::TransformUserDataToFlatDictionary(record)) {
        items.Put(key, value, now);
    }
    Log::Line("[GameService] InitUser " + playerId + " TotalCoins " + std::to_string(totalCoins));
    return nullptr;
}

Json BackendFunctions::ClaimHourlyBonus(Database& db, const std::string& playerId, int64_t now) const {
    ItemStore items(db, ItemStore::Scope::Player, playerId);
    const int64_t lastRewardTime = items.GetSigned("LastRewardTime");
    const bool payer = items.GetSigned("IapPurchases") > 0;
    const int64_t interval = payer ? config_.HourlyBonusIntervalPayer : config_.HourlyBonusInterval;
    if (now <= lastRewardTime + interval) {
        throw Refused("hourly bonus is not ready until " + std::to_string(lastRewardTime + interval));
    }
    const uint64_t reward = config_.BonusCoins > 0 ? static_cast<uint64_t>(config_.BonusCoins) : 0;
    items.Put("TotalCoins", AddSaturating(items.GetUnsigned("TotalCoins"), reward), now);
    items.Put("LastRewardTime", now, now);
    Log::Line("[GameService] ClaimHourlyBonus " + playerId + " reward " + std::to_string(reward));
    return Json(Json{{"reward", reward}}.dump());
}

Json BackendFunctions::ClaimPending(Database& db, const std::string& playerId, const char* pendingKey,
                                    int64_t now) const {
    ItemStore items(db, ItemStore::Scope::Player, playerId);
    const uint64_t pending = items.GetUnsigned(pendingKey);
    if (pending == 0) throw Refused(std::string("no ") + pendingKey + " pending");
    items.Put("TotalCoins", AddSaturating(items.GetUnsigned("TotalCoins"), pending), now);
    items.Put(pendingKey, 0, now);
    Log::Line(std::string("[GameService] claimed ") + pendingKey + " " + playerId + " " + std::to_string(pending));
    return pending;
}

Json BackendFunctions::ClaimJackpotReward(Database& db, const std::string& playerId, const Json& args,
                                          int64_t now) const {
    const uint64_t denomination = UnsignedArgument(args, "denomination");
    const int64_t gameMode = SignedArgument(args, "gameMode");
    const auto& amounts = StaticDefines::CreditAmounts;
    if (std::find(amounts.begin(), amounts.end(), denomination) == amounts.end() ||
        denomination < StaticDefines::minJackpotCoinAmount) {
        throw Refused("denomination " + std::to_string(denomination) + " does not play for the jackpot");
    }
    if (gameMode < 0 || gameMode >= GameModeCount) throw Refused("unknown game mode " + std::to_string(gameMode));
    const GameModePayout* payTable = payTables_.FindGameModePayoutByMode(static_cast<GameMode>(gameMode));
    if (payTable == nullptr) throw Refused("no paytable for game mode " + std::to_string(gameMode));
    const uint64_t payTableWin = payTable->JackpotPayTableWin(denomination);

    ItemStore jackpot(db, ItemStore::Scope::Collection, kJackpotCollection);
    JackpotAward award;
    award.incrementalReward = config_.JackpotIncrementalReward;
    award.floorReward = config_.JackpotFloorReward;
    award.epicFloorReward = config_.EpicJackpotFloorReward;
    award.lastClaimTime = jackpot.GetSigned("LastJackpotClaimTime", now);
    award.epicDuration = static_cast<int32_t>(jackpot.GetSigned("EpicJackpotDuration", award.epicDuration));
    award.epicStartOffset = static_cast<int32_t>(jackpot.GetSigned("EpicJackpotStartOffset", award.epicStartOffset));
    const uint64_t amount = award.Amount(now, denomination, payTableWin);

    ItemStore items(db, ItemStore::Scope::Player, playerId);
    items.Put("TotalCoins", AddSaturating(items.GetUnsigned("TotalCoins"), amount), now);
    items.Put("TotalJackpotWin", AddSaturating(items.GetUnsigned("TotalJackpotWin"), amount), now);

    Json winners = WinnerEvents(jackpot.Get("WinnersList").value_or(Json()));
    winners.insert(winners.begin(), Json{{"timestamp", static_cast<int32_t>(now)},
                                         {"displayName", DisplayName(args, kMaxDisplayNameLength)},
                                         {"userId", playerId},
                                         {"winAmount", amount},
                                         {"gameMode", static_cast<int32_t>(gameMode)}});
    if (winners.size() > kMaxWinners) winners.erase(winners.begin() + kMaxWinners, winners.end());
    jackpot.Put("LastJackpotClaimTime", now, now);
    jackpot.Put("WinnersList", Json{{"WinnerList", std::move(winners)}}.dump(), now);
    Log::Line("[GameService] ClaimJackpotReward " + playerId + " won " + std::to_string(amount));
    return amount;
}

Json BackendFunctions::GetAWSUploadData() const {
    if (settings_.uploadAccessKeyId.empty() || settings_.uploadSecretAccessKey.empty()) {
        throw Refused("no upload credentials are configured");
    }
    return Json::array({settings_.uploadAccessKeyId, settings_.uploadSecretAccessKey});
}

}  // namespace orv::server
