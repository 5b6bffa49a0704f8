/*
 * Turns coin credits into "coins_credited" events for one sink. Ledger credits arrive through the
 * GameManager::coinsAdded hook and are filtered by reason, while purchases come in by a direct
 * call because they carry price data the hook does not pass.
 */
#include "telemetry/CoinCreditReport.h"

#include <string_view>
#include <utility>

#include "platform/json/Json.h"
#include "platform/sdk/EventSink.h"
#include "platform/sdk/PurchaseService.h"
#include "playerdata/GameManager.h"

namespace orv {

using platform::Json;

namespace {

// Not owned. Whoever set it must clear it with SetSink(nullptr) before destroying the sink.
platform::EventSink* g_sink = nullptr;

// The ledger's reasons of device credits and the source each is reported as.
constexpr std::pair<std::string_view, const char*> kSources[] = {
    {"CALENDAR_REWARD", CoinCreditReport::kCalendar},
    {"WATCHED_RV", CoinCreditReport::kRewardedVideo},
    {"RVStreakBonusAmount", CoinCreditReport::kRewardedVideo},
    {"SECOND_DAY_COIN_GRANT", CoinCreditReport::kWelcomeGrant},
    {"LAPSED_PLAYER_COIN_GRANT", CoinCreditReport::kWelcomeGrant},
    {"Jackpot_Anouncment_Reward", CoinCreditReport::kAnnouncementReward},
};

void Send(Json params) {
    if (g_sink != nullptr) g_sink->Send(CoinCreditReport::EVENT_COINS_CREDITED, std::move(params));
}

}  // namespace

void CoinCreditReport::SetSink(platform::EventSink* sink) {
    g_sink = sink;
    // The hook is set and cleared together with the sink, replacing whatever it held before.
    GameManager::coinsAdded = sink != nullptr ? &CoinCreditReport::Credited : nullptr;
}

void CoinCreditReport::Credited(uint64_t coins, const std::string& reason) {
    if (coins == 0) return;
    // The match is exact, and a reason outside the table, such as "WINNINGS", falls through
    // without an event.
    for (const auto& [known, source] : kSources) {
        if (reason != known) continue;
        Send(Json{{"source", source}, {"coins", coins}});
        return;
    }
}

void CoinCreditReport::Purchased(const platform::StoreProduct& product, uint64_t coins, double usdPrice) {
    Send(Json{{"source", kPurchase},
              {"coins", coins},
              {"productID", product.id},
              {"price", product.price},
              {"currency", product.currency},
              {"revenueUSD", usdPrice}});
}

}  // namespace orv
