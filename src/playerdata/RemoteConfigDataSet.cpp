/*
 * Loads the game's tunable values from a JSON document and derives the ad-pacing numbers from
 * them. Init asks TryGetValue for each plain value and TryDeserialize for the nested records; both
 * find the member through one shared lookup and turn a failed read into a log line plus a
 * fallback, so one bad key leaves the other fields unaffected. The pacing getters multiply a
 * stored base value by the factor from NewUserMulti on each call, so their results follow whatever
 * Init stored last. Before Init has run they work from the member initialisers of the class.
 */
#include "playerdata/RemoteConfigDataSet.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "platform/json/JsonRead.h"
#include "platform/log/Log.h"
#include "playerdata/RecordJson.h"

namespace orv {

using platform::Json;
using platform::Log;

namespace {

// Renders a fallback value for the log lines. Numbers go through std::to_chars, which ignores the
// locale and gives the shortest text that reads back to the same value: 1.5f becomes "1.5" and
// 2.0f becomes "2".
template <class T>
std::string DefaultText(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        // to_chars writes no terminating zero, so the length of the text has to come from
        // result.ptr.
        return std::string(buffer, result.ptr);
    }
}

// A JSON member that is present and not null.
const Json* Member(const Json& data, std::string_view key) {
    // An array or a plain value has no keys, so a lookup in such a document ends as "missing" and
    // not as an error.
    if (!data.is_object()) return nullptr;
    const auto it = data.find(key);
    if (it == data.end() || it->is_null()) return nullptr;
    // The pointer refers into data, so it must not be kept beyond the life of the document.
    return &*it;
}

// Multiplies and rounds to the nearest whole number, halves away from zero: 25 * 1.5 = 37.5 gives
// 38.
int32_t Scaled(int32_t stored, double multiplier) {
    const double value = std::round(static_cast<double>(stored) * multiplier);
    // The limits are applied before the cast because converting a double outside the int32_t range
    // is undefined behaviour. For example, 2000000000 * 1.5 = 3000000000 is held at 2147483647.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

template <class T>
T RemoteConfigDataSet::TryGetValue(const Json& data, std::string_view key, T defaultValue) {
    const Json* value = Member(data, key);
    if (value == nullptr) {
        Log::Warning("[RemoteConfigDataSet] Missing or null key: " + std::string(key) +
                     ", using default: " + DefaultText(defaultValue));
        return defaultValue;
    }
    try {
        const T read = platform::JsonRead::As<T>(*value);
        // Every number of the configuration counts seconds, coins, sessions or a factor.
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            // Thrown inside the try so that a negative number ends like a failed conversion, with
            // one error line and the default. Zero passes. For uint64_t this comparison can't be
            // true, so there a negative number has to be refused by the conversion itself.
            if (read < 0) throw platform::JsonReadError("expected a number not below 0, got " + value->dump());
        }
        return read;
    } catch (const platform::JsonReadError& error) {
        Log::Error("[RemoteConfigDataSet] ERROR parsing key: " + std::string(key) +
                   ", using default: " + DefaultText(defaultValue) + ". Exception: " + error.what());
        return defaultValue;
    }
}

template <class T>
std::optional<T> RemoteConfigDataSet::TryDeserialize(const Json& data, std::string_view key) {
    const Json* value = Member(data, key);
    if (value == nullptr) {
        Log::Warning("[RemoteConfigDataSet] Missing or null JSON object: " + std::string(key));
        return std::nullopt;
    }
    try {
        // Read skips members that the JSON lacks, so the values set here are what such fields end
        // up with.
        T record{};
        RecordJson::Read(*value, record);
        return record;
    } catch (const platform::JsonReadError& error) {
        // The exception can arrive after some fields were already filled. That half-read record is
        // local and is dropped here, so the caller gets a complete read or nothing.
        Log::Error("[RemoteConfigDataSet] ERROR deserializing: " + std::string(key) + ". Exception: " + error.what());
        return std::nullopt;
    }
}

// The template bodies live in this source file, so other files can link only against the types
// instantiated in this list. Using a further T elsewhere needs a line here.
template bool RemoteConfigDataSet::TryGetValue<bool>(const Json&, std::string_view, bool);
template int32_t RemoteConfigDataSet::TryGetValue<int32_t>(const Json&, std::string_view, int32_t);
template uint64_t RemoteConfigDataSet::TryGetValue<uint64_t>(const Json&, std::string_view, uint64_t);
template float RemoteConfigDataSet::TryGetValue<float>(const Json&, std::string_view, float);
template double RemoteConfigDataSet::TryGetValue<double>(const Json&, std::string_view, double);
template std::string RemoteConfigDataSet::TryGetValue<std::string>(const Json&, std::string_view, std::string);
template std::optional<RCCalendarRewardData> RemoteConfigDataSet::TryDeserialize<RCCalendarRewardData>(
    const Json&, std::string_view);
template std::optional<RCDailyWeeklyIAPData> RemoteConfigDataSet::TryDeserialize<RCDailyWeeklyIAPData>(
    const Json&, std::string_view);

// Assigns every field on each call, so a key absent from a later document returns to its fallback
// and doesn't keep the earlier value. Some fallbacks differ from the member initialisers:
// JackpotFloorReward starts at 300000 but becomes 400000 when its key is missing. InitDefaults in
// the tests mirrors these fallbacks and has to change with them.
void RemoteConfigDataSet::Init(const Json& data) {
    Log::Line("[RemoteConfigDataSet] Init");
    // Read as float and widened into a double field. The fallbacks 1.5 and 2 are exact in both
    // types, so they equal the initialisers.
    AdDelayNewUserFactor = TryGetValue<float>(data, "ad_delay_factor_for_new_users", 1.5f);
    AdDelayNewUserMaxSessions = TryGetValue<float>(data, "ad_delay_factor_max_sessions", 2.0f);
    BonusCoins = TryGetValue<int32_t>(data, "bonus_coins", 50);
    HourlyBonusInterval = TryGetValue<int32_t>(data, "bonus_interval_seconds", 7200);
    HourlyBonusIntervalPayer = TryGetValue<int32_t>(data, "bonus_interval_payer_seconds", 3600);
    MinTimeBetweenSalePopup = TryGetValue<int32_t>(data, "min_time_between_sale_popup", 600);
    MinTimeBetweenCollectReminder = TryGetValue<int32_t>(data, "min_time_between_collect_reminder", 180);
    minTimeBetweenAds_ = TryGetValue<int32_t>(data, "min_time_between_ads", 180);
    minDrawsBeforeAdShow_ = TryGetValue<int32_t>(data, "min_draws_before_ad_show", 30);
    drawsBetweenAds_ = TryGetValue<int32_t>(data, "draws_between_ads", 30);
    sessionTimeUntilFirstAd_ = TryGetValue<int32_t>(data, "session_time_until_first_ad", 30);
    IsGameStartAdUnitOn = TryGetValue<bool>(data, "is_game_start_ad_unit_on", false);
    IsSelectMapAdUnitOn = TryGetValue<bool>(data, "is_select_map_ad_unit_on", true);
    IsRVSelectScreenButtonOn = TryGetValue<bool>(data, "is_rv_button_on_select_screen_on", true);
    // Lookup is by exact key, and a key need not resemble its field: this one says card_draw where
    // the field says DrawCount.
    IsDrawCountAdUnitOn = TryGetValue<bool>(data, "is_card_draw_ad_unit_on", true);
    SessionsUntilReviewPrompt = TryGetValue<int32_t>(data, "sessions_until_review", 2);
    MinDrawCountInSessionForRatingsToShow = TryGetValue<int32_t>(data, "MinDrawCountInSessionForRatingsToShow", 10);
    RVBonusCoinAmount = TryGetValue<int32_t>(data, "rv_bonus_coins_amount", 50);
    RVStreakBonusAmount = TryGetValue<uint64_t>(data, "RVStreakBonusAmount", 150);
    IsDoubleBonusCoinsForRVOn = TryGetValue<bool>(data, "is_double_bonus_coins_rv", false);
    IsRvCoinClaimPopupExtended = TryGetValue<bool>(data, "is_rv_coin_claim_popup_extended", true);
    JackpotIncrementalReward = TryGetValue<float>(data, "Jackpot_Incremental_Reward", 30.0f);
    JackpotFloorReward = TryGetValue<uint64_t>(data, "Jackpot_Floor_Reward", 400000);
    EpicJackpotFloorReward = TryGetValue<uint64_t>(data, "Epic_Jackpot_Floor_Reward", 1200000);
    StartingCoinGrant = TryGetValue<uint64_t>(data, "StartingCoinGrant", 2500);
    SecondDayCoinGrant = TryGetValue<uint64_t>(data, "SecondDayCoinGrant", 1500);
    LapsedPlayerCoinGrant = TryGetValue<uint64_t>(data, "LapsedPlayerCoinGrant", 2000);
    LapsedPlayerDuration = TryGetValue<int32_t>(data, "LapsedPlayerDuration", 604800);
    IsLapsedPlayerFeatureOn = TryGetValue<bool>(data, "IsLapsedPlayerFeatureOn", true);
    MinTimeBetweenRatingsShow = TryGetValue<int32_t>(data, "min_time_between_ratings_show", 259200);
    MinTimeBetweenRatingsShowIfReviewed =
        TryGetValue<int32_t>(data, "min_time_between_ratings_show_if_reviewed", 2592000);
    MaxRatingsShowPerVersion = TryGetValue<int32_t>(data, "max_ratings_shows_per_version", 3);
    IsRatingsDialogOn = TryGetValue<bool>(data, "is_ratings_dialog_on", true);
    NewLayoutAndJackpotRewardQualifyTimestamp =
        TryGetValue<int32_t>(data, "New_Layout_And_Jackpot_Reward_Qualify_Timestamp", 1739806472);
    NewLayoutAndJackpotReward = TryGetValue<uint64_t>(data, "New_Layout_And_Jackpot_Reward", 12500);
    // The nested records have no built-in fallback. A missing or malformed one leaves the optional
    // empty, even if an earlier Init had filled it.
    calendarRewardData = TryDeserialize<RCCalendarRewardData>(data, "CalendarRewardData");
    dailyWeeklyIAPData = TryDeserialize<RCDailyWeeklyIAPData>(data, "DailyWeeklyIAPData");
    GamePlaySceneName = TryGetValue<std::string>(data, "GamePlaySceneName", "GamePlayScene");
    Log::Line("[RemoteConfigDataSet] Init Finished");
}

// The comparison is strict, so a session count equal to the limit still gets the factor. With
// limit 2 and factor 1.5, two sessions give 1.5 and three give 1.0.
double RemoteConfigDataSet::NewUserMulti(int32_t sessionsTotal) const {
    return static_cast<double>(sessionsTotal) > AdDelayNewUserMaxSessions ? 1.0 : AdDelayNewUserFactor;
}

// With the fallback values, 180 is stretched to 270 up to the second session and is 180 from the
// third on.
int32_t RemoteConfigDataSet::MinTimeBetweenAds(int32_t sessionsTotal) const {
    return Scaled(minTimeBetweenAds_, NewUserMulti(sessionsTotal));
}

int32_t RemoteConfigDataSet::MinDrawsBeforeAdShow(int32_t sessionsTotal) const {
    return Scaled(minDrawsBeforeAdShow_, NewUserMulti(sessionsTotal));
}

int32_t RemoteConfigDataSet::DrawsBetweenAds(int32_t sessionsTotal) const {
    return Scaled(drawsBetweenAds_, NewUserMulti(sessionsTotal));
}

int32_t RemoteConfigDataSet::SessionTimeUntilFirstAd(int32_t sessionsTotal) const {
    return Scaled(sessionTimeUntilFirstAd_, NewUserMulti(sessionsTotal));
}

}  // namespace orv
