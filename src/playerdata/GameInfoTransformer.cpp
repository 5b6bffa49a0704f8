/*
 * Moves the player record to and from flat key/value maps. One walk over six nested records serves
 * both cloud directions, so a field's name, type and sync mode decide whether it is written or
 * read back, while the calendar data travels beside the walk as one JSON object. Legacy data takes
 * a separate path: a table of keys drives the full copy, and a light migration moves just the coin
 * balance and purchase count. A cloud read fails as a whole on an item that does not convert; the
 * legacy paths give up that one value and go on.
 */
#include "playerdata/GameInfoTransformer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <iostream>
#include <optional>
#include <type_traits>

#include "platform/json/JsonRead.h"
#include "platform/log/Log.h"
#include "playerdata/RecordJson.h"
#include "rules/StaticDefines.h"

namespace orv {

using platform::Json;
using platform::JsonRead;
using platform::JsonReadError;
using platform::Log;

namespace {

// Handled outside the field walk, because the calendar data is a nested record that the walk
// skips. Writer and reader both depend on this key.
constexpr const char* kCalendarKey = "CalendarRewardData";

// bool is arithmetic, so flags pass together with integers and floats. A field of another type, a
// plain std::string included, is skipped by the walk without an error.
template <class T>
constexpr bool kFlatField = std::is_arithmetic_v<T> || std::is_same_v<T, std::optional<std::string>>;

// Calls `f(name, field, sync)` for every simple or string field of the records that make
// up the flat map, in map order: the record itself, userData, review, gameStats, appData,
// adPresentation. Nested records and lists are not flat fields.
template <class Data, class F>
void ForEachFlatField(Data& data, F&& f) {
    // The test is made at compile time, so `f` is never instantiated for a nested record or list
    // that it could not convert.
    const auto flat = [&f](const char* name, auto& field, CloudSync sync) {
        if constexpr (kFlatField<std::remove_cvref_t<decltype(field)>>) f(name, field, sync);
    };
    // All six records share one key space. Two flat fields of the same name would overwrite each
    // other in the written map and both load from the same item, so names must be unique across
    // the records.
    BackendData::VisitFields(data, flat);
    UserData::VisitFields(data.userData, flat);
    Review::VisitFields(data.userData.review, flat);
    GameStats::VisitFields(data.userData.gameStats, flat);
    AppData::VisitFields(data.appData, flat);
    AdPresentation::VisitFields(data.adPresentation, flat);
}

std::string Trimmed(const std::string& text) {
    // std::isspace is undefined for negative char values, hence the casts. Text of blanks only
    // ends with begin == end and gives an empty string.
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// A number written as text, parsed whole; blanks around it and one leading "+" are
// allowed. nullopt when the text is anything else.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    std::string trimmed = Trimmed(text);
    // std::from_chars takes no leading plus, so one is dropped here. The look at the next
    // character keeps "+-5" from becoming a valid -5 for signed types; a lone "+" stays and fails
    // below.
    if (trimmed.size() > 1 && trimmed.front() == '+' && trimmed[1] != '-' && trimmed[1] != '+') trimmed.erase(0, 1);
    T value{};
    // std::from_chars takes no minus sign for unsigned types and reports a value out of range as
    // an error, so "18446744073709551616" fails for uint64_t instead of wrapping.
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // The end check rejects trailing text: "12a" yields 12 but stops one character early.
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
    // "inf" and "nan" are valid floating-point text for std::from_chars, so they have to be turned
    // away separately.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// The value as text; only simple values have one. A whole floating-point number is
// written without a fraction ("5000", not "5000.0"), so a balance kept as a float
// still parses as an integer.
std::string TextOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // The 2^63 bound keeps the cast to int64_t defined. A larger whole number falls through to
        // dump(), as does a fraction such as 12.5.
        if (std::trunc(v) == v && std::fabs(v) < std::ldexp(1.0, 63)) return std::to_string(static_cast<int64_t>(v));
    }
    // Null, arrays and objects fall past this line to the throw, which the legacy paths catch as
    // an unreadable value.
    if (value.is_number() || value.is_boolean()) return value.dump();
    throw JsonReadError(std::string("a ") + value.type_name() + " value has no text");
}

// Legacy values are simple JSON values; the earlier store also keeps numbers and
// flags as text, so decimal text converts to numbers and "true"/"false" to flags.
template <class T>
T LegacyAs(const Json& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_string()) {
            std::string text = Trimmed(value.get<std::string>());
            // Folding the case lets "True" read as true.
            for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (text == "true") return true;
            if (text == "false") return false;
        } else if (value.is_number()) {
            return value.get<double>() != 0;
        }
        return JsonRead::As<bool>(value);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        // A number is accepted for a string field as well, so 2.3 becomes "2.3". Null throws and
        // does not clear the field.
        return TextOf(value);
    } else {
        if (value.is_string()) {
            if (const auto number = ParseNumber<T>(value.get<std::string>())) return *number;
            throw JsonReadError("\"" + value.get<std::string>() + "\" is not a number of the field's type");
        }
        return JsonRead::As<T>(value);
    }
}

// The largest of the game's denominations not above `amount` (the smallest below them all).
uint64_t GameDenomination(uint64_t amount) {
    // The search needs CreditAmounts to be ascending and not empty. For 30 it stops at the first
    // amount above 30, and the entry before that is 25; an exact 25 gives 25 itself. An amount
    // above the whole list stops at end(), and the step back gives the last entry.
    const auto& amounts = StaticDefines::CreditAmounts;
    const auto above = std::upper_bound(amounts.begin(), amounts.end(), amount);
    return above == amounts.begin() ? amounts.front() : *(above - 1);
}

// `apply` converts before it assigns, so a JsonReadError from the conversion leaves the target
// field as it was.
struct LegacyField {
    const char* key;
    std::function<void(GameInfo&, const Json&)> apply;
};

const std::vector<LegacyField>& LegacyFields() {
    // Built on the first call and shared by later ones. Entries are applied and logged in this
    // order. The balance and purchase count are not in the table; the light migration reads those.
    static const std::vector<LegacyField> fields = {
        {"userId", [](GameInfo& g, const Json& v) { g.backend.userData.LegacyUserId = LegacyAs<uint32_t>(v); }},
        {"tappedReviewButtonOrPrompt",
         [](GameInfo& g, const Json& v) { g.backend.userData.review.TappedReviewButtonOrPrompt = LegacyAs<bool>(v); }},
        {"reviewPromptsSinceLastVersion",
         [](GameInfo& g, const Json& v) {
             g.backend.userData.review.ReviewPromptsSinceLastVersion = LegacyAs<int32_t>(v);
         }},
        {"drawCount", [](GameInfo& g, const Json& v) { g.backend.userData.gameStats.DrawCount = LegacyAs<int32_t>(v); }},
        {"videoViews", [](GameInfo& g, const Json& v) { g.backend.userData.gameStats.VideoViews = LegacyAs<int32_t>(v); }},
        {"sessionsTotal",
         [](GameInfo& g, const Json& v) { g.backend.userData.gameStats.SessionsTotal = LegacyAs<int32_t>(v); }},
        {"sessionsSinceLastUpdate",
         [](GameInfo& g, const Json& v) { g.backend.userData.gameStats.SessionsSinceLastUpdate = LegacyAs<int32_t>(v); }},
        {"iapTotalPurchaseAmount",
         [](GameInfo& g, const Json& v) { g.backend.userData.gameStats.IapTotalPurchaseAmount = LegacyAs<float>(v); }},
        {"iapHighestPurchasePoint",
         [](GameInfo& g, const Json& v) { g.backend.userData.gameStats.IapHighestPurchasePoint = LegacyAs<float>(v); }},
        {"lastVersionUsed",
         [](GameInfo& g, const Json& v) { g.backend.appData.LastVersionUsed = LegacyAs<std::optional<std::string>>(v); }},
        {"installTime", [](GameInfo& g, const Json& v) { g.backend.appData.InstallTime = LegacyAs<int64_t>(v); }},
        {"lastRewardTime",
         [](GameInfo& g, const Json& v) { g.backend.adPresentation.LastRewardTime = LegacyAs<int64_t>(v); }},
        {"coinDenomination",
         [](GameInfo& g, const Json& v) { g.localSettings.CoinDenomination = GameDenomination(LegacyAs<uint64_t>(v)); }},
        {"soundState", [](GameInfo& g, const Json& v) { g.localSettings.appSettings.SoundState = LegacyAs<bool>(v); }},
        {"musicState", [](GameInfo& g, const Json& v) { g.localSettings.appSettings.MusicState = LegacyAs<bool>(v); }},
    };
    return fields;
}

// The order is the precedence: LegacyBalance stops at the first key that is present.
constexpr const char* kLegacyBalanceKeys[] = {"g_totalCoins", "g_longlongTotalCoins", "g_longTotalCoins",
                                              "g_TotalCoins"};
constexpr const char* kLegacyPurchasesKey = "iapPurchases";

// The value under the first legacy balance key present, or null when there is none.
const Json* LegacyBalance(const GameInfoTransformer::LegacyMap& dict) {
    for (const char* key : kLegacyBalanceKeys) {
        // Presence alone decides, so an unreadable value under an earlier key still wins over a
        // number under a later one. The pointer refers into `dict` and is valid only while the map
        // keeps that entry.
        if (const auto it = dict.find(key); it != dict.end()) return &it->second;
    }
    return nullptr;
}

// Whether the legacy balance is present but not a readable unsigned number.
bool LegacyBalanceUnreadable(const GameInfoTransformer::LegacyMap& dict) {
    // Tells a real balance of 0 from one that could not be read, since
    // ParseCoinsFromMigrationDictionary returns 0 for both. "0" gives false here; "word", null and
    // an amount above kMaxCoins give true.
    const Json* balance = LegacyBalance(dict);
    if (balance == nullptr) return false;
    try {
        const auto coins = ParseNumber<uint64_t>(TextOf(*balance));
        return !coins || *coins > UserData::kMaxCoins;
    } catch (const JsonReadError&) {
        return true;
    }
}

}  // namespace

GameInfoTransformer::FlatMap GameInfoTransformer::TransformUserDataToFlatDictionary(const BackendData& data) {
    FlatMap map;
    ForEachFlatField(data, [&map](const char* name, const auto& field, CloudSync sync) {
        // Only CloudSync::No is left out here, while the read back accepts only CloudSync::Yes. A
        // field with any other mode is written to the cloud but never loaded from it.
        if (sync == CloudSync::No) return;
        using T = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            // An empty string is left out just like a missing one, so it loads as the field's
            // default.
            if (field.has_value() && !field->empty()) map[name] = *field;
        } else if constexpr (std::is_floating_point_v<T>) {
            // JSON has no NaN or infinity: the storage would keep null, which no load reads.
            map[name] = std::isfinite(field) ? field : T{};
        } else {
            map[name] = field;
        }
    });
    map[kCalendarKey] = Json(data.userData.calendarRewardData);
    Log::Line("TransformUserDataToFlatDictionary Finish TotalCoins:" + std::to_string(data.userData.TotalCoins));
    return map;
}

BackendData GameInfoTransformer::TransformFromFlatDictionary(const CloudItems& data) {
    Log::Line("TransformFromFlatDictionary Start");
    BackendData result;
    ForEachFlatField(result, [&data](const char* name, auto& field, CloudSync sync) {
        if (sync != CloudSync::Yes) return;
        using T = std::remove_cvref_t<decltype(field)>;
        const auto item = data.find(name);
        if (item == data.end()) return;
        // Earlier builds wrote a non-finite float as null; it reads as the default.
        if constexpr (std::is_floating_point_v<T>) {
            if (item->second.Value().is_null()) return;
        }
        // A JsonReadError from here leaves the function, so the caller never receives a
        // half-filled record and the Finish line is not logged.
        field = item->second.GetAs<T>();
    });
    if (const auto item = data.find(kCalendarKey); item != data.end())
        result.userData.calendarRewardData = item->second.GetAs<CalendarRewardData>();
    Log::Line("TransformFromFlatDictionary Finish TotalCoins:" + std::to_string(result.userData.TotalCoins));
    return result;
}

GameInfo& GameInfoTransformer::TransformFromFlatMigrationDictionary(const LegacyMap& dict, GameInfo& gameInfo) {
    Log::Line("[TransformFromFlatMigrationDictionary]  dictionary size:" + std::to_string(dict.size()));
    for (const LegacyField& field : LegacyFields()) {
        const std::string key = field.key;
        // The same text serves a missing key and a bad value; only the bad value also prints its
        // reason to std::cout.
        const std::string failure = "Failed to retrieve '" + key + "' or conversion error.";
        const auto value = dict.find(key);
        if (value == dict.end()) {
            Log::Line(failure);
            continue;
        }
        try {
            // The catch sits inside the loop, so one bad value costs only its own field. Fields
            // without a usable value keep what the caller passed in.
            field.apply(gameInfo, value->second);
            Log::Line("Successfully retrieved and set '" + key + "'.");
        } catch (const JsonReadError& error) {
            Log::Line(failure);
            std::cout << "Error processing '" << key << "': " << error.what() << std::endl;
        }
    }
    return gameInfo;
}

GameInfo GameInfoTransformer::TransformFromFlatMigrationDictionary(const LegacyMap& dict) {
    GameInfo gameInfo;
    TransformFromFlatMigrationDictionary(dict, gameInfo);
    return gameInfo;
}

GameInfo GameInfoTransformer::PerformLightDataMigration(const LegacyMap& dict) {
    GameInfo gameInfo;
    // This call returns 0 for a missing, unreadable or oversized balance, so the flag below is
    // what keeps those last two apart from a true 0.
    gameInfo.backend.userData.TotalCoins = ParseCoinsFromMigrationDictionary(dict);
    // A balance that is there but unreadable would otherwise pass as a transfer of 0.
    if (LegacyBalanceUnreadable(dict)) gameInfo.backend.appData.NeedsMigration = true;
    if (const auto purchases = dict.find(kLegacyPurchasesKey); purchases != dict.end()) {
        try {
            gameInfo.backend.userData.gameStats.IapPurchases = LegacyAs<int32_t>(purchases->second);
        } catch (const JsonReadError&) {
            // An unreadable count leaves the default.
        }
    }
    return gameInfo;
}

uint64_t GameInfoTransformer::ParseCoinsFromMigrationDictionary(const LegacyMap& dict) {
    const Json* balance = LegacyBalance(dict);
    if (balance == nullptr) {
        Log::Error("Failed to parse TotalCoins.");
        return 0;
    }
    try {
        // Text that is not an unsigned number takes the default 0 and goes on to the success line.
        // The catch below is for values with no text at all, such as null.
        const uint64_t coins = ParseUlong(TextOf(*balance), 0);
        if (coins > UserData::kMaxCoins) {
            Log::Error("Failed to parse TotalCoins: " + std::to_string(coins) + " is beyond the largest coin amount");
            return 0;
        }
        Log::Line("Successfully parsed TotalCoins : " + std::to_string(coins));
        return coins;
    } catch (const JsonReadError& error) {
        Log::Error(std::string("Failed to parse TotalCoins: ") + error.what());
        return 0;
    }
}

uint64_t GameInfoTransformer::ParseUlong(const std::string& value, uint64_t defaultValue) {
    return ParseNumber<uint64_t>(value).value_or(defaultValue);
}

}  // namespace orv
