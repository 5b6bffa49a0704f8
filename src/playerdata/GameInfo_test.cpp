/*
 * Pins the defaults of a new GameInfo, the effect of two small methods and the field lists of the
 * saved records. The field check hands each record's VisitFields a visitor that puts names in a
 * set and counts calls, so the two numbers agree when no name is reported twice. The expected
 * numbers are literals, so adding or removing a visited field means changing them here too.
 */
#include "playerdata/GameInfo.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace orv {
namespace {

TEST(GameInfo, NewRecordHasTheListedDefaults) {
    GameInfo info;
    const UserData& user = info.backend.userData;
    EXPECT_EQ(user.TotalCoins, 0u);
    EXPECT_FALSE(user.DisplayName.has_value());
    EXPECT_FALSE(user.UserId.has_value());
    EXPECT_EQ(user.calendarRewardData.CurrentWeeklyClaims, -1);
    EXPECT_EQ(user.calendarRewardData.PreviousMonthCycleClaims, -1);
    EXPECT_TRUE(user.calendarRewardData.MonthlyClaimMap.empty());
    EXPECT_FALSE(user.review.LastReviewedProductVersion.has_value());
    EXPECT_FALSE(info.backend.appData.CurrentVersion.has_value());

    const LocalSettings& local = info.localSettings;
    EXPECT_EQ(local.CoinDenomination, 5u);
    EXPECT_EQ(local.CreditBetIndex, 1);
    // The field is an optional, so this also fails when it holds no value.
    EXPECT_EQ(local.CardFlipSpeed, 1);
    EXPECT_TRUE(local.appSettings.SoundState);
    EXPECT_TRUE(local.appSettings.MusicState);
    EXPECT_TRUE(local.appSettings.VibrationState);
    EXPECT_TRUE(local.appSettings.NotificationState);

    const RemoteConfigDataSet& rc = info.remoteConfigData;
    EXPECT_EQ(rc.JackpotFloorReward, 300000u);
    EXPECT_EQ(rc.EpicJackpotFloorReward, 1100000u);
    EXPECT_EQ(rc.JackpotIncrementalReward, 0.0f);
    EXPECT_EQ(rc.StartingCoinGrant, 0u);
    EXPECT_EQ(rc.SecondDayCoinGrant, 0u);
    EXPECT_EQ(rc.LapsedPlayerCoinGrant, 0u);
    EXPECT_FALSE(rc.calendarRewardData.has_value());
    EXPECT_FALSE(rc.dailyWeeklyIAPData.has_value());
    EXPECT_EQ(rc.GamePlaySceneName, "GamePlayScene");
}

TEST(GameInfo, SetCoinsChangesOnlyTheBalance) {
    UserData user;
    // A non-zero neighbour, so that a SetCoins which reset other fields would show in the
    // whole-record comparison.
    user.SupportCoinGrant = 7;
    // Larger than 32 bits can hold (4294967295), so a narrowed balance would be caught.
    user.SetCoins(123456789012ull);
    UserData expected;
    expected.SupportCoinGrant = 7;
    expected.TotalCoins = 123456789012ull;
    EXPECT_EQ(user, expected);
}

TEST(GameInfo, CardFlipSpeedGetterStoresOneWhenAbsent) {
    LocalSettings local;
    local.CardFlipSpeed.reset();
    EXPECT_EQ(local.CardFlipSpeedGetter(), 1);
    // The getter wrote the default back into the field; it did not just return it.
    EXPECT_EQ(local.CardFlipSpeed, 1);
    local.CardFlipSpeed = 3;
    EXPECT_EQ(local.CardFlipSpeedGetter(), 3);
}

// Field names are written into the save file: every record reports each field once.
struct NameCollector {
    // Pointers to locals of CountFields, because the collector itself is passed as a temporary and
    // its results must outlive it.
    std::set<std::string>* names;
    int* count;
    template <class T>
    void operator()(const char* name, T&, CloudSync) {
        names->insert(name);
        // Counts repeats that the set swallows: names a, b, a would give 2 names but a count of 3.
        ++*count;
    }
};

template <class Record>
std::pair<size_t, int> CountFields() {
    Record record{};
    std::set<std::string> names;
    int count = 0;
    Record::VisitFields(record, NameCollector{&names, &count});
    return {names.size(), count};
}

TEST(GameInfo, EveryRecordVisitsEachFieldOnce) {
    // First the distinct names, then the visits. The size_t makes the pair the same type as the
    // one CountFields returns.
    EXPECT_EQ(CountFields<UserData>(), std::make_pair(size_t{9}, 9));
    EXPECT_EQ(CountFields<Review>(), std::make_pair(size_t{5}, 5));
    EXPECT_EQ(CountFields<GameStats>(), std::make_pair(size_t{9}, 9));
    EXPECT_EQ(CountFields<AppData>(), std::make_pair(size_t{14}, 14));
    EXPECT_EQ(CountFields<AdPresentation>(), std::make_pair(size_t{11}, 11));
    EXPECT_EQ(CountFields<CalendarRewardData>(), std::make_pair(size_t{5}, 5));
    EXPECT_EQ(CountFields<LocalSettings>(), std::make_pair(size_t{5}, 5));
    EXPECT_EQ(CountFields<AppSettings>(), std::make_pair(size_t{4}, 4));
    EXPECT_EQ(CountFields<RemoteConfigDataSet>(), std::make_pair(size_t{38}, 38));
    EXPECT_EQ(CountFields<RCIAPData>(), std::make_pair(size_t{6}, 6));
}

}  // namespace
}  // namespace orv
