/*
 * Checks the cloud round trip and the legacy migration of the player record. Cloud tests turn a
 * record into a flat map, pass it through JSON text as storage would, and compare the loaded
 * record with the original or with an adjusted copy. Legacy tests feed hand-made maps to the full
 * copy, the light migration and the number parser, and look at the resulting fields as well as the
 * log lines. Whole-record comparisons are used where possible, so a field changed by mistake fails
 * the test even if it is not named there.
 */
#include "playerdata/GameInfoTransformer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "testing/LogCapture.h"

namespace orv {
namespace {

using platform::CloudItem;
using platform::Json;
using platform::JsonReadError;
using platform::LogLevel;
using testing::LogCapture;

// What the cloud storage hands back: every value through its JSON text.
GameInfoTransformer::CloudItems RoundTrip(const GameInfoTransformer::FlatMap& map) {
    GameInfoTransformer::CloudItems items;
    // Going through dump() and parse() matters: types and precision that only live in memory would
    // otherwise hide a value that JSON text cannot carry, such as NaN.
    for (const auto& [key, value] : map) items.emplace(key, CloudItem(key, Json::parse(value.dump())));
    return items;
}

// Gives the fields values other than their defaults where the tests need to see whether a field
// was written, loaded or dropped.
BackendData FilledRecord() {
    BackendData data;
    UserData& user = data.userData;
    user.LegacyUserId = 4000000000u;
    user.DisplayName = "Ann";
    user.UserId = "u-1";
    // The largest uint64_t shows that the balance stays an integer all the way; a detour through
    // double would round it. It is above the limit applied to legacy balances, which the cloud
    // conversion does not check.
    user.TotalCoins = std::numeric_limits<uint64_t>::max();
    user.SupportCoinGrant = 300;
    user.AdjoeCoinReward = 77;
    // These brace lists fill members by position, so adding or reordering members in the records
    // shifts the values that follow.
    user.review = {true, 2, "1.2.0", 1700000000, 3};
    user.gameStats = {900, 12, 3, 2, 9, 4, 19.98f, 9.99f, 0.25f};
    user.calendarRewardData.LastWeeklyClaimDate = 1700000100;
    user.calendarRewardData.CurrentWeeklyClaims = 3;
    user.calendarRewardData.CurrentMonthlyClaims = 33;
    user.calendarRewardData.PreviousMonthCycleClaims = 30;
    user.calendarRewardData.MonthlyClaimMap = {MontlyClaimData(3, 1700000200), MontlyClaimData(7, 1700000300)};
    data.appData = {"1.0.0", "1.1.0", 1600000000, 1700000400, true, true, true, true, 0, 0, false, false, 0, std::nullopt};
    data.adPresentation = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, true};
    return data;
}

TEST(GameInfoTransformer, DefaultRecordGivesThirtyFourKeysAndComesBack) {
    const BackendData original;
    LogCapture log;
    const auto map = GameInfoTransformer::TransformUserDataToFlatDictionary(original);
    // The count includes the calendar object, which is written even when it holds only defaults. A
    // new cloud field that is not a string changes this number and the 39 in the next test.
    EXPECT_EQ(map.size(), 34u);
    // The first five are strings without a value. AdjoeCoinReward is a number, so its absence
    // shows that its sync mode keeps it out of the map.
    for (const char* absent : {"DisplayName", "UserId", "LastReviewedProductVersion", "LastVersionUsed",
                               "CurrentVersion", "AdjoeCoinReward"})
        EXPECT_EQ(map.count(absent), 0u) << absent;
    for (const auto& [key, value] : map) EXPECT_FALSE(value.is_string()) << key;
    // ASSERT stops the test here if the key is missing, because map.at() below would throw.
    ASSERT_EQ(map.count("CalendarRewardData"), 1u);
    EXPECT_EQ(map.at("CalendarRewardData"),
              Json::parse(R"({"LastWeeklyClaimDate":0,"CurrentWeeklyClaims":-1,"CurrentMonthlyClaims":0,
                              "PreviousMonthCycleClaims":-1,"MonthlyClaimMap":[]})"));
    EXPECT_TRUE(log.Contains("TransformUserDataToFlatDictionary Finish TotalCoins:0"));

    EXPECT_EQ(GameInfoTransformer::TransformFromFlatDictionary(RoundTrip(map)), original);

    // Present but empty strings are left out as well.
    BackendData blank;
    // Each of the five strings is now present but empty, and the map must still equal the one from
    // the default record.
    blank.userData.DisplayName = "";
    blank.userData.UserId = "";
    blank.userData.review.LastReviewedProductVersion = "";
    blank.appData.LastVersionUsed = "";
    blank.appData.CurrentVersion = "";
    EXPECT_EQ(GameInfoTransformer::TransformUserDataToFlatDictionary(blank), map);
}

TEST(GameInfoTransformer, FilledRecordRestoresReadFieldsOnly) {
    const BackendData original = FilledRecord();
    const auto map = GameInfoTransformer::TransformUserDataToFlatDictionary(original);
    // The 34 keys of a default record plus the five strings that now have text. AdjoeCoinReward is
    // 77 here and still adds no key.
    EXPECT_EQ(map.size(), 39u);
    EXPECT_EQ(map.at("DisplayName"), "Ann");
    // AdRevenue and Migration2Completed are in the map here, yet the expected record below has
    // them at their defaults: they are written but not read back.
    EXPECT_EQ(map.at("AdRevenue"), 0.25f);
    EXPECT_EQ(map.at("Migration2Completed"), true);
    EXPECT_EQ(map.at("CalendarRewardData").at("MonthlyClaimMap"),
              Json::parse(R"([{"day":3,"date":1700000200},{"day":7,"date":1700000300}])"));

    // Created after the write, so the capture holds only the two lines of the load and can be
    // compared as a whole.
    LogCapture log;
    const BackendData back = GameInfoTransformer::TransformFromFlatDictionary(RoundTrip(map));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"TransformFromFlatDictionary Start",
                                                        "TransformFromFlatDictionary Finish TotalCoins:18446744073709551615"}));

    // Starts from the original and resets just the fields that do not survive the round trip. A
    // field whose sync mode changes has to be added here or removed.
    BackendData expected = original;
    expected.userData.AdjoeCoinReward = 0;
    expected.userData.gameStats.AdRevenue = 0;
    expected.appData.NeedsMigration = false;
    expected.appData.Migration1Completed = false;
    expected.appData.Migration2Completed = false;
    expected.appData.AdjoeFeaturePresented = false;
    expected.adPresentation.LastEpicJackpotAnouncmentPresented = 0;
    expected.adPresentation.WasCalendarAnnouncementPresented = false;
    EXPECT_EQ(back, expected);
}

TEST(GameInfoTransformer, MissingItemsKeepDefaults) {
    GameInfoTransformer::CloudItems items;
    // One item is enough to load a record; the comparison below shows that the fields without an
    // item are left alone.
    items.emplace("TotalCoins", CloudItem("TotalCoins", 42));
    const BackendData back = GameInfoTransformer::TransformFromFlatDictionary(items);
    BackendData expected;
    expected.userData.TotalCoins = 42;
    EXPECT_EQ(back, expected);
}

TEST(GameInfoTransformer, UnreadableItemFailsTheWholeConversion) {
    // Each pair has the wrong type or range for its field: text for a number, a negative for an
    // unsigned field, a fraction for an integer, a number for a flag. The cloud read is stricter
    // than the legacy one, which accepts 1 as true. The last pair puts the bad value deep inside
    // the calendar list, so nested errors must surface too.
    for (const auto& [key, value] : std::vector<std::pair<std::string, Json>>{
             {"TotalCoins", "lots"}, {"LegacyUserId", -1}, {"DrawCount", 1.5}, {"TappedReviewButtonOrPrompt", 1},
             {"DisplayName", 5}, {"CalendarRewardData", "x"},
             {"CalendarRewardData", Json{{"MonthlyClaimMap", {{{"day", "three"}}}}}}}) {
        SCOPED_TRACE(key + " = " + value.dump());
        GameInfoTransformer::CloudItems items;
        items.emplace(key, CloudItem(key, value));
        EXPECT_THROW(GameInfoTransformer::TransformFromFlatDictionary(items), JsonReadError);
    }
}

TEST(GameInfoTransformer, MigrationCopiesKnownLegacyKeys) {
    // Mixes native JSON values with numbers and flags kept as text, since the legacy store holds
    // both. All 15 known keys are present, and g_totalCoins is an extra one that this copy must
    // ignore.
    const GameInfoTransformer::LegacyMap dict = {
        {"userId", "123"},          {"tappedReviewButtonOrPrompt", "True"}, {"reviewPromptsSinceLastVersion", 2},
        {"drawCount", "450"},       {"videoViews", 7},                      {"sessionsTotal", 31},
        {"sessionsSinceLastUpdate", 4}, {"iapTotalPurchaseAmount", "4.99"}, {"iapHighestPurchasePoint", 4.99},
        {"lastVersionUsed", "2.3"}, {"installTime", 1500000000},            {"lastRewardTime", "1600000000"},
        {"coinDenomination", 25},   {"soundState", false},                  {"musicState", 0},
        {"g_totalCoins", 999},
    };
    GameInfo info;
    // A balance set beforehand shows that the copy works on the given record and does not replace
    // it; it must still be 5 afterwards, not 999.
    info.backend.userData.TotalCoins = 5;
    LogCapture log;
    GameInfoTransformer::TransformFromFlatMigrationDictionary(dict, info);

    EXPECT_EQ(log.Messages().front(), "[TransformFromFlatMigrationDictionary]  dictionary size:16");
    // One opening line plus one line for each of the 15 known keys. That it equals the dictionary
    // size of 16 is a coincidence, as the g_totalCoins entry gets no line.
    EXPECT_EQ(log.Messages().size(), 16u);
    EXPECT_TRUE(log.Contains("Successfully retrieved and set 'musicState'."));
    const UserData& user = info.backend.userData;
    EXPECT_EQ(user.TotalCoins, 5u);
    EXPECT_EQ(user.LegacyUserId, 123u);
    EXPECT_TRUE(user.review.TappedReviewButtonOrPrompt);
    EXPECT_EQ(user.review.ReviewPromptsSinceLastVersion, 2);
    EXPECT_EQ(user.gameStats.DrawCount, 450);
    EXPECT_EQ(user.gameStats.VideoViews, 7);
    EXPECT_EQ(user.gameStats.SessionsTotal, 31);
    EXPECT_EQ(user.gameStats.SessionsSinceLastUpdate, 4);
    // One amount came as text and the other as a number; both must end at the same float.
    EXPECT_EQ(user.gameStats.IapTotalPurchaseAmount, 4.99f);
    EXPECT_EQ(user.gameStats.IapHighestPurchasePoint, 4.99f);
    EXPECT_EQ(info.backend.appData.LastVersionUsed, "2.3");
    EXPECT_EQ(info.backend.appData.InstallTime, 1500000000);
    EXPECT_EQ(info.backend.adPresentation.LastRewardTime, 1600000000);
    EXPECT_EQ(info.localSettings.CoinDenomination, 25u);
    EXPECT_FALSE(info.localSettings.appSettings.SoundState);
    // The legacy value was the number 0, which reads as false.
    EXPECT_FALSE(info.localSettings.appSettings.MusicState);
}

TEST(GameInfoTransformer, MigrationLogsEachMissingOrBadKeyAndGoesOn) {
    LogCapture log;
    const GameInfo untouched = GameInfoTransformer::TransformFromFlatMigrationDictionary({{"other", 1}});
    EXPECT_EQ(untouched, GameInfo());
    size_t failures = 0;
    // starts_with gives a bool, so the sum counts the failure lines; the opening line does not
    // match.
    for (const auto& message : log.Messages()) failures += message.starts_with("Failed to retrieve '");
    EXPECT_EQ(failures, 15u);
    EXPECT_TRUE(log.Contains("Failed to retrieve 'userId' or conversion error."));

    log.Clear();
    ::testing::internal::CaptureStdout();
    // "many" fails in the text parser and -4 fails as an unsigned value, while the good videoViews
    // entry must still be copied.
    const GameInfo info =
        GameInfoTransformer::TransformFromFlatMigrationDictionary({{"drawCount", "many"}, {"videoViews", 3}, {"userId", -4}});
    // The reason for a failure goes to standard output and not to the log, so it has to be
    // captured separately.
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(info.backend.userData.gameStats.DrawCount, 0);
    EXPECT_EQ(info.backend.userData.gameStats.VideoViews, 3);
    EXPECT_EQ(info.backend.userData.LegacyUserId, 0u);
    EXPECT_TRUE(log.Contains("Failed to retrieve 'drawCount' or conversion error."));
    EXPECT_TRUE(log.Contains("Successfully retrieved and set 'videoViews'."));
    EXPECT_NE(out.find("Error processing 'drawCount': "), std::string::npos);
    EXPECT_NE(out.find("Error processing 'userId': "), std::string::npos);
}

TEST(GameInfoTransformer, LegacyBalanceTakesTheFirstPresentKey) {
    struct Case {
        GameInfoTransformer::LegacyMap dict;
        uint64_t coins;
        // For the null balance this is only the beginning of the message, because the reason from
        // the exception follows it.
        const char* line;
    };
    // The second case holds a usable 9 under a later key, yet the result is 0 because the first
    // key present decides. 5000.0 passes since a whole float is written as "5000", whereas 12.5
    // keeps its fraction and takes the default 0. Null has no text and ends in the error line.
    const Case cases[] = {
        {{{"g_longTotalCoins", "12345"}, {"g_TotalCoins", 9}}, 12345, "Successfully parsed TotalCoins : 12345"},
        {{{"g_totalCoins", "word"}, {"g_TotalCoins", 9}}, 0, "Successfully parsed TotalCoins : 0"},
        {{{"g_longlongTotalCoins", 18446744073709551615ull}}, 0,
         "Failed to parse TotalCoins: 18446744073709551615 is beyond the largest coin amount"},
        {{{"g_totalCoins", 5000.0}}, 5000, "Successfully parsed TotalCoins : 5000"},
        {{{"g_totalCoins", 12.5}}, 0, "Successfully parsed TotalCoins : 0"},
        {{{"iapPurchases", 1}}, 0, "Failed to parse TotalCoins."},
        {{{"g_TotalCoins", nullptr}}, 0, "Failed to parse TotalCoins: "},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps a line logged by an earlier one from satisfying the
        // check.
        LogCapture log;
        EXPECT_EQ(GameInfoTransformer::ParseCoinsFromMigrationDictionary(c.dict), c.coins) << c.line;
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
    }
}

TEST(GameInfoTransformer, LightMigrationKeepsBalanceAndPurchasesOnly) {
    // drawCount belongs to the full copy, so comparing with a record that has only the balance and
    // purchase count shows it was left behind.
    GameInfo info = GameInfoTransformer::PerformLightDataMigration(
        {{"g_totalCoins", "2500"}, {"iapPurchases", "3"}, {"drawCount", 40}});
    GameInfo expected;
    expected.backend.userData.TotalCoins = 2500;
    expected.backend.userData.gameStats.IapPurchases = 3;
    EXPECT_EQ(info, expected);

    // An unreadable purchase count falls back to 0 and does not stop the balance from being
    // transferred.
    info = GameInfoTransformer::PerformLightDataMigration({{"g_totalCoins", 10}, {"iapPurchases", "some"}});
    EXPECT_EQ(info.backend.userData.TotalCoins, 10u);
    EXPECT_EQ(info.backend.userData.gameStats.IapPurchases, 0);
}

TEST(GameInfoTransformer, ParseUlongAcceptsOnlyUnsignedDecimals) {
    EXPECT_EQ(GameInfoTransformer::ParseUlong("18446744073709551615", 7), 18446744073709551615ull);
    // The default of 7 separates a parsed 0 from a failed parse.
    EXPECT_EQ(GameInfoTransformer::ParseUlong("0", 7), 0u);
    for (const char* blanks : {" 5", "5\n", "\t+5 ", "+5"}) EXPECT_EQ(GameInfoTransformer::ParseUlong(blanks, 7), 5u) << blanks;
    // These cover a sign, a value one above the uint64_t range, empty and blank text, trailing
    // characters and a fraction. "+ 5" fails because dropping the plus leaves a blank that the
    // parser does not skip.
    for (const char* bad : {"-1", "18446744073709551616", "", " ", "12a", "1.5", "+", "++5", "+-5", "+ 5", "1 2"})
        EXPECT_EQ(GameInfoTransformer::ParseUlong(bad, 7), 7u) << bad;
}

TEST(GameInfoTransformer, LegacyBalanceWithBlanksOrPlusTransfersAndAnUnreadableOneNeedsMigration) {
    struct Case {
        Json balance;
        uint64_t coins;
        bool needsMigration;
    };
    // "0" and "word" both give 0 coins, and only the flag tells them apart. The last two entries
    // sit on either side of the limit: 9223372036854775807 is transferred, one more is refused and
    // flagged.
    const Case cases[] = {
        {" 250000", 250000, false}, {"250000\n", 250000, false}, {"+250000", 250000, false},
        {250000, 250000, false},    {"0", 0, false},              {"word", 0, true},
        {"-5", 0, true},            {12.5, 0, true},              {nullptr, 0, true},
        // Beyond the largest coin amount a record holds.
        {"18446744073709551615", 0, true}, {"9223372036854775808", 0, true},
        {"9223372036854775807", 9223372036854775807ULL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance.dump());
        const GameInfo info = GameInfoTransformer::PerformLightDataMigration({{"g_longTotalCoins", c.balance}});
        EXPECT_EQ(info.backend.userData.TotalCoins, c.coins);
        EXPECT_EQ(info.backend.appData.NeedsMigration, c.needsMigration);
    }
    // With no balance key there is nothing to transfer, so the flag stays off.
    EXPECT_FALSE(GameInfoTransformer::PerformLightDataMigration({{"iapPurchases", 1}}).backend.appData.NeedsMigration);
    // The other legacy numbers read the same way.
    const GameInfo info =
        GameInfoTransformer::TransformFromFlatMigrationDictionary({{"drawCount", " +12\n"}, {"iapTotalPurchaseAmount", "+4.5 "}});
    // " +12\n" is trimmed to "+12", loses its plus and parses as 12.
    EXPECT_EQ(info.backend.userData.gameStats.DrawCount, 12);
    EXPECT_EQ(info.backend.userData.gameStats.IapTotalPurchaseAmount, 4.5f);
}

TEST(GameInfoTransformer, LegacyDenominationBecomesTheLargestGameAmountNotAboveIt) {
    // 25 maps to itself, and 30 and 199 go down to the amount below. The value above the whole
    // list takes its last amount, and 0, which lies below the list, takes its first.
    const std::pair<Json, uint64_t> cases[] = {
        {25, 25}, {30, 25}, {"150", 100}, {199, 100}, {100000000, 100000000}, {1000000000000ull, 100000000}, {0, 1},
    };
    for (const auto& [legacy, expected] : cases) {
        const GameInfo info = GameInfoTransformer::TransformFromFlatMigrationDictionary({{"coinDenomination", legacy}});
        EXPECT_EQ(info.localSettings.CoinDenomination, expected) << legacy.dump();
    }
}

TEST(GameInfoTransformer, NonFiniteFloatsNeverReachTheCloudAndNullFloatsReadAsDefaults) {
    BackendData data;
    data.userData.gameStats.IapTotalPurchaseAmount = std::numeric_limits<float>::quiet_NaN();
    data.userData.gameStats.IapHighestPurchasePoint = std::numeric_limits<float>::infinity();
    data.userData.gameStats.AdRevenue = -std::numeric_limits<float>::infinity();
    data.userData.TotalCoins = 900;
    const auto map = GameInfoTransformer::TransformUserDataToFlatDictionary(data);
    for (const char* key : {"IapTotalPurchaseAmount", "IapHighestPurchasePoint", "AdRevenue"}) {
        EXPECT_TRUE(map.at(key).is_number()) << key;
        // Comparing the value is what proves the replacement by 0.
        EXPECT_EQ(map.at(key), 0.0f) << key;
    }
    // Without that replacement the round trip would turn these floats into null; the untouched
    // balance shows the rest of the record loads normally.
    EXPECT_EQ(GameInfoTransformer::TransformFromFlatDictionary(RoundTrip(map)).userData.TotalCoins, 900u);

    // A record an earlier build stored with nulls still loads.
    auto stored = RoundTrip(map);
    // Overwrites the stored zeros with null. Only float fields skip a null item and keep their
    // default.
    stored["IapTotalPurchaseAmount"] = CloudItem("IapTotalPurchaseAmount", nullptr);
    stored["IapHighestPurchasePoint"] = CloudItem("IapHighestPurchasePoint", nullptr);
    const BackendData back = GameInfoTransformer::TransformFromFlatDictionary(stored);
    EXPECT_EQ(back.userData.TotalCoins, 900u);
    EXPECT_EQ(back.userData.gameStats.IapTotalPurchaseAmount, 0.0f);
    EXPECT_EQ(back.userData.gameStats.IapHighestPurchasePoint, 0.0f);
}

}  // namespace
}  // namespace orv
