/*
 * Checks how the remote configuration is loaded and how ad pacing is derived from it. Tests that
 * call Init start from the shipped asset document, often with a key altered, and several compare
 * the whole object with InitDefaults, so that a change in an unrelated field is noticed too. Init
 * returns nothing, so the captured log is what tells a value that was read from one that fell
 * back. Each LogCapture is created after the setup loads, which keeps their lines out of the
 * counts.
 */
#include "playerdata/RemoteConfigDataSet.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/Assets.h"
#include "testing/LogCapture.h"

namespace orv {
namespace {

using platform::Json;
using platform::LogLevel;
using testing::LogCapture;

// Uses EXPECT because the ASSERT macros work only in functions returning void. A missing or
// unparsable asset is therefore recorded as a failure, and the test goes on with an empty object.
Json ShippedDocument() {
    const auto text = platform::ReadFileText(std::string(ORV_ASSETS_DIR) + "/remote-config.json");
    EXPECT_TRUE(text.has_value());
    const auto json = platform::ParseJson(text.value_or(""));
    EXPECT_TRUE(json.has_value());
    return json.value_or(Json::object());
}

// The values Init falls back to for every key.
RemoteConfigDataSet InitDefaults() {
    // Starts from the member initialisers and overrides just the fields whose fallback in Init is
    // different. The two nested records stay empty, as they do when their keys are missing.
    RemoteConfigDataSet rc;
    rc.JackpotIncrementalReward = 30;
    rc.JackpotFloorReward = 400000;
    rc.EpicJackpotFloorReward = 1200000;
    rc.StartingCoinGrant = 2500;
    rc.SecondDayCoinGrant = 1500;
    rc.LapsedPlayerCoinGrant = 2000;
    rc.IsLapsedPlayerFeatureOn = true;
    rc.NewLayoutAndJackpotRewardQualifyTimestamp = 1739806472;
    rc.NewLayoutAndJackpotReward = 12500;
    return rc;
}

// Collects the digits after the last underscore, so "p_100coins" gives 100. Without an underscore,
// rfind returns npos, npos + 1 wraps to 0 and the whole id is scanned. An id with no digits there
// makes std::stoi throw, which fails the test.
int32_t CoinsInProductId(const std::string& id) {
    std::string digits;
    for (char c : id.substr(id.rfind('_') + 1))
        if (c >= '0' && c <= '9') digits += c;
    return std::stoi(digits);
}

TEST(RemoteConfigDataSet, ShippedDocumentLoadsCleanly) {
    const Json document = ShippedDocument();
    RemoteConfigDataSet rc;
    LogCapture log;
    rc.Init(document);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // Compares the complete message list, so an additional line of any level would fail here as
    // well.
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"[RemoteConfigDataSet] Init", "[RemoteConfigDataSet] Init Finished"}));
    // Init doesn't read this key, so it is checked on the document itself.
    EXPECT_EQ(document.at("MIN_SUPPORTED_CLIENT_VERSION"), "1.0.0");

    ASSERT_TRUE(rc.calendarRewardData.has_value());
    EXPECT_EQ(rc.calendarRewardData->calendarRewardingDays, (std::vector<int32_t>{3, 7, 14, 21, 30}));
    EXPECT_EQ(rc.calendarRewardData->calendarRewardAmounts.size(), 5u);
    EXPECT_EQ(rc.calendarRewardData->dailyRewardAmounts,
              (std::vector<uint64_t>{100, 150, 200, 300, 400, 600, 1000}));

    ASSERT_TRUE(rc.dailyWeeklyIAPData.has_value());
    const RCDailyWeeklyIAPData& offers = *rc.dailyWeeklyIAPData;
    for (const auto* offer : {&offers.DailyIAP_Lower, &offers.DailyIAP_Higher, &offers.WeeklySpecialIAP_Lower,
                              &offers.WeeklySpecialIAP_Higher}) {
        // The two ASSERTs guard the dereferences below: a failing one leaves the test before an
        // empty optional is used.
        ASSERT_TRUE(offer->has_value());
        ASSERT_TRUE((*offer)->ProductID.has_value());
        // The coin amount in the product id has to exceed the struck-through amount, which ties
        // two separately edited members of the document together.
        EXPECT_GT(CoinsInProductId(*(*offer)->ProductID), (*offer)->StrikethroughAmount);
        EXPECT_FALSE((*offer)->ResetWeekdays.empty());
        EXPECT_GT((*offer)->Duration, 0);
    }
    EXPECT_GT(offers.DailyIAP_Higher->UserPPower, 0);
    EXPECT_EQ(CoinsInProductId(*offers.DailyIAP_Lower->ProductID), 5000);

    // The document states exactly the fallback values.
    RemoteConfigDataSet expected = InitDefaults();
    // The records were checked above and InitDefaults has none, so they are copied over to let the
    // comparison decide on the plain values.
    expected.calendarRewardData = rc.calendarRewardData;
    expected.dailyWeeklyIAPData = rc.dailyWeeklyIAPData;
    EXPECT_EQ(rc, expected);
}

TEST(RemoteConfigDataSet, EmptyDocumentGivesEveryDefaultAndWarnsPerKey) {
    RemoteConfigDataSet rc;
    // Loading the full document first fills both records, so the second Init has to clear them and
    // not merely leave them empty.
    rc.Init(ShippedDocument());
    LogCapture log;
    rc.Init(Json::object());

    EXPECT_EQ(rc, InitDefaults());
    EXPECT_FALSE(rc.calendarRewardData.has_value());
    EXPECT_FALSE(rc.dailyWeeklyIAPData.has_value());
    // One warning for each key that Init reads: 36 plain values and 2 records. Adding or removing
    // a key in Init changes these numbers.
    EXPECT_EQ(log.Count(LogLevel::Warning), 38u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    size_t keys = 0, objects = 0;
    for (const auto& line : log.Lines()) {
        // starts_with yields a bool, which adds 1 for a match and 0 otherwise.
        keys += line.message.starts_with("[RemoteConfigDataSet] Missing or null key: ");
        objects += line.message.starts_with("[RemoteConfigDataSet] Missing or null JSON object: ");
    }
    EXPECT_EQ(keys, 36u);
    EXPECT_EQ(objects, 2u);
    // These four lines cover the default's text for an integer, a float, a bool and a string.
    EXPECT_TRUE(log.Contains("[RemoteConfigDataSet] Missing or null key: bonus_coins, using default: 50"));
    EXPECT_TRUE(log.Contains("[RemoteConfigDataSet] Missing or null key: ad_delay_factor_for_new_users, using default: 1.5"));
    EXPECT_TRUE(log.Contains("[RemoteConfigDataSet] Missing or null key: is_ratings_dialog_on, using default: true"));
    EXPECT_TRUE(log.Contains("[RemoteConfigDataSet] Missing or null key: GamePlaySceneName, using default: GamePlayScene"));
    EXPECT_TRUE(log.Contains("[RemoteConfigDataSet] Missing or null JSON object: DailyWeeklyIAPData"));

    // A document that is not an object has no keys either.
    log.Clear();
    rc.Init(Json::array({1, 2}));
    EXPECT_EQ(rc, InitDefaults());
    EXPECT_EQ(log.Count(LogLevel::Warning), 38u);
}

TEST(RemoteConfigDataSet, UnusableValueFallsBackAloneWithOneError) {
    struct Case {
        const char* key;
        Json value;
    };
    // The cases fail at two different points. Most are refused by the conversion, while -1 and
    // -1.5 convert properly to their signed types and are then rejected by the check for numbers
    // below 0.
    const Case cases[] = {
        {"bonus_interval_seconds", "fast"},              // word for an int
        {"bonus_interval_seconds", 2.5},                 // fraction for an int
        {"bonus_interval_seconds", 4294967296LL},        // out of range
        {"Jackpot_Floor_Reward", -5},                    // negative for an unsigned
        {"min_time_between_sale_popup", -1},             // negative seconds
        {"min_time_between_collect_reminder", -1},
        {"ad_delay_factor_for_new_users", -1.5},         // negative factor
        {"is_ratings_dialog_on", 1},                     // number for a bool
        {"Jackpot_Incremental_Reward", "30"},            // numeric text for a float
        {"GamePlaySceneName", 7},                        // number for a string
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        Json document = ShippedDocument();
        // 75 differs from the fallback of 50, so finding it afterwards proves that a neighbouring
        // key is still read from the document.
        document["bonus_coins"] = 75;
        document[c.key] = c.value;

        RemoteConfigDataSet rc;
        LogCapture log;
        rc.Init(document);

        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
        // The shipped values equal the fallbacks, so the broken key ends at its usual value and
        // BonusCoins is the one plain field that differs.
        RemoteConfigDataSet expected = InitDefaults();
        expected.BonusCoins = 75;
        expected.calendarRewardData = rc.calendarRewardData;
        expected.dailyWeeklyIAPData = rc.dailyWeeklyIAPData;
        EXPECT_EQ(rc, expected);
        EXPECT_TRUE(rc.calendarRewardData.has_value());
    }
}

TEST(RemoteConfigDataSet, ErrorLineNamesKeyDefaultAndCause) {
    LogCapture log;
    // TryGetValue is static, so the exact wording can be tested without an object or a run of
    // Init.
    EXPECT_EQ(RemoteConfigDataSet::TryGetValue<int32_t>(Json{{"bonus_coins", "many"}}, "bonus_coins", 50), 50);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "[RemoteConfigDataSet] ERROR parsing key: bonus_coins, using default: 50. "
                                  "Exception: expected a 32-bit integer, got string \"many\""}));
}

// A null takes the same path as an absent key in both functions: a warning, not an error. For the
// record this happens before RecordJson sees the null.
TEST(RemoteConfigDataSet, NullCountsAsMissing) {
    LogCapture log;
    EXPECT_EQ(RemoteConfigDataSet::TryGetValue<uint64_t>(Json{{"StartingCoinGrant", nullptr}}, "StartingCoinGrant", 2500),
              2500u);
    EXPECT_FALSE(RemoteConfigDataSet::TryDeserialize<RCCalendarRewardData>(Json{{"CalendarRewardData", nullptr}},
                                                                           "CalendarRewardData"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(RemoteConfigDataSet, BadNestedRecordIsAbsentWithOneError) {
    // The bad inputs are a string in place of the object, a word inside a number list, a negative
    // amount for an unsigned element, and a number in place of a list. Each one discards the whole
    // record, including members that were fine.
    for (const Json& bad : {Json("monthly"), Json{{"calendarRewardingDays", {3, "seven"}}},
                            Json{{"dailyRewardAmounts", {100, -150}}}, Json{{"calendarRewardAmounts", 5}}}) {
        SCOPED_TRACE(bad.dump());
        Json document = ShippedDocument();
        document["CalendarRewardData"] = bad;
        RemoteConfigDataSet rc;
        LogCapture log;
        rc.Init(document);
        EXPECT_FALSE(rc.calendarRewardData.has_value());
        EXPECT_TRUE(rc.dailyWeeklyIAPData.has_value());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("[RemoteConfigDataSet] ERROR deserializing: CalendarRewardData. Exception: "));
        // 400000 is not the initialiser (300000), so this shows that Init also processed the plain
        // values.
        EXPECT_EQ(rc.JackpotFloorReward, 400000u);
    }
}

TEST(RemoteConfigDataSet, NestedMembersMissingFromJsonStayEmpty) {
    // RecordJson looks up members by field name, so "unknown" is never asked for and causes no
    // error, while fields without a member keep their initial values.
    const Json document = {{"DailyWeeklyIAPData", {{"DailyIAP_Lower", {{"ProductID", "p_100coins"}}}}},
                           {"CalendarRewardData", {{"dailyRewardAmounts", {1, 2}}, {"unknown", true}}}};
    const auto offers = RemoteConfigDataSet::TryDeserialize<RCDailyWeeklyIAPData>(document, "DailyWeeklyIAPData");
    ASSERT_TRUE(offers.has_value());
    ASSERT_TRUE(offers->DailyIAP_Lower.has_value());
    // Comparing the optional directly with the text also fails if it is empty, so no separate
    // has_value check is needed.
    EXPECT_EQ(offers->DailyIAP_Lower->ProductID, "p_100coins");
    EXPECT_TRUE(offers->DailyIAP_Lower->ResetWeekdays.empty());
    EXPECT_EQ(offers->DailyIAP_Lower->Duration, 0);
    EXPECT_FALSE(offers->DailyIAP_Higher.has_value());
    const auto calendar = RemoteConfigDataSet::TryDeserialize<RCCalendarRewardData>(document, "CalendarRewardData");
    ASSERT_TRUE(calendar.has_value());
    EXPECT_EQ(calendar->dailyRewardAmounts, (std::vector<uint64_t>{1, 2}));
    EXPECT_TRUE(calendar->calendarRewardingDays.empty());
}

TEST(RemoteConfigDataSet, AdPacingIsStretchedForNewPlayers) {
    RemoteConfigDataSet rc;
    rc.Init(ShippedDocument());
    // Two sessions equal the limit and still count as new. The exact comparison works because 1.5
    // has an exact binary form.
    EXPECT_EQ(rc.NewUserMulti(2), 1.5);
    EXPECT_EQ(rc.MinTimeBetweenAds(2), 270);
    EXPECT_EQ(rc.MinDrawsBeforeAdShow(2), 45);
    EXPECT_EQ(rc.DrawsBetweenAds(2), 45);
    EXPECT_EQ(rc.SessionTimeUntilFirstAd(0), 45);
    // Three sessions is the first count above the limit, so the stored values come back unscaled.
    EXPECT_EQ(rc.NewUserMulti(3), 1.0);
    EXPECT_EQ(rc.MinTimeBetweenAds(3), 180);
    EXPECT_EQ(rc.MinDrawsBeforeAdShow(3), 30);
    EXPECT_EQ(rc.DrawsBetweenAds(3), 30);
    EXPECT_EQ(rc.SessionTimeUntilFirstAd(3), 30);

    Json document = ShippedDocument();
    document["draws_between_ads"] = 25;  // 37.5 rounds to 38
    // Loads into the same object again, and the getter picks up the new base value because nothing
    // scaled is stored.
    rc.Init(document);
    EXPECT_EQ(rc.DrawsBetweenAds(1), 38);
}

}  // namespace
}  // namespace orv
