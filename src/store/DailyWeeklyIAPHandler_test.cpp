/*
 * Checks the daily and weekly offers with Clock pinned to chosen moments of December 2026. The
 * fixture installs a configuration with a Monday daily offer in two spending tiers and a Saturday
 * weekly offer in one. Each test then builds a handler, whose constructor already evaluates both
 * offers. The tests cover the window edges under several device time zones, a purchase that hides
 * its offer, the choice of tier and a missing configuration.
 */
#include "store/DailyWeeklyIAPHandler.h"

#include <cstdlib>
#include <string>

#include "platform/ui/Text.h"
#include "store/IAPTimer.h"
#include "store/SingleIAPHandler.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

using platform::Clock;

int64_t Utc(int32_t month, int32_t day, int32_t hour, int32_t minute = 0, int32_t second = 0) {
    return Clock::FromUtc({2026, month, day, hour, minute, second, 0});
}
// Seven days of 86400 seconds, so adding it lands on the same weekday and UTC hour.
constexpr int64_t kWeek = 604800;

class OffersTest : public testing::PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        RCDailyWeeklyIAPData rc;
        // Weekday 1 with a length of 86400 s gives a window from Monday 05:00 to Tuesday 05:00
        // UTC.
        rc.DailyIAP_Lower = RCIAPData{{1}, 86400, "orv_daily_5000coins", 25, 0, 4000};
        rc.DailyIAP_Higher = RCIAPData{{1}, 86400, "orv_daily_15000coins", 25, 50, 12000};
        rc.WeeklySpecialIAP_Lower = RCIAPData{{6}, 86400, "orv_weekly_25000coins", 50, 0, 20000};
        Data().remoteConfigData.dailyWeeklyIAPData = rc;
    }
    platform::Runtime runtime;
};

TEST_F(OffersTest, WindowsOpenAndEndAt0500UtcWhateverTheDeviceZone) {
    // 2026-12-21 is a Monday; the daily offer opens on Mondays, the weekly one on Saturdays.
    const struct {
        int64_t now;
        bool daily;
        int64_t dailyEnd;
        bool weekly;
        int64_t weeklyEnd;
    } cases[] = {
        {Utc(12, 21, 4, 59, 59), false, -1, false, -1},
        {Utc(12, 21, 5), true, Utc(12, 22, 5), false, -1},
        {Utc(12, 22, 3), true, Utc(12, 22, 5), false, -1},
        {Utc(12, 22, 5, 0, 1), false, -1, false, -1},
        {Utc(12, 26, 5), false, -1, true, Utc(12, 27, 5)},
        {Utc(12, 27, 2), false, -1, true, Utc(12, 27, 5)},  // Sunday: last Saturday's window
        {Utc(12, 27, 5, 0, 1), false, -1, false, -1},
    };
    const char* deviceZone = std::getenv("TZ");
    // The text is copied because the pointer from getenv may no longer be valid after setenv
    // changes the variable.
    const std::string restore = deviceZone ? deviceZone : "";
    for (const char* zone : {"UTC", "Pacific/Auckland", "America/Los_Angeles"}) {
        setenv("TZ", zone, 1);
        // Makes the C library pick up the changed TZ, which local-time functions would use.
        tzset();
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << zone << " at " << c.now);
            Clock::SetFixed(c.now);
            // Built after the clock is set, since the constructor evaluates the offers for the
            // current time.
            DailyWeeklyIAPHandler handler;
            EXPECT_EQ(handler.daily.eligible, c.daily);
            EXPECT_EQ(handler.daily.endTime, c.dailyEnd);
            EXPECT_EQ(handler.weekly.eligible, c.weekly);
            EXPECT_EQ(handler.weekly.endTime, c.weeklyEnd);
        }
    }
    if (deviceZone)
        setenv("TZ", restore.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(OffersTest, CardShowsTheOfferAndABoughtOfferHidesUntilItsNextWindow) {
    Clock::SetFixed(Utc(12, 21, 6));
    SingleIAPHandler card("Daily");
    card.percentageLabel = &card.Add<platform::ui::Text>("Bonus");
    card.coin2Amount = &card.Add<platform::ui::Text>("Before");
    card.timer = &card.Add<IAPTimer>();
    DailyWeeklyIAPHandler handler;
    // The constructor ran before the card was attached, so SetupCards has to run again to fill it.
    handler.dailyIAP = &card;
    handler.SetupCards();
    ASSERT_TRUE(handler.daily.eligible);
    EXPECT_TRUE(card.active);
    EXPECT_EQ(card.productId, "orv_daily_5000coins");
    EXPECT_EQ(card.percentageLabel->GetText(), "+25%\nBONUS");
    EXPECT_EQ(card.coinAmountLabel->GetText(), "<sprite=0> 5,000");
    EXPECT_EQ(card.coin2Amount->GetText(), "4,000");
    EXPECT_EQ(card.fakeAmount, 4000u);
    // At Monday 06:00 the window, which ends on Tuesday at 05:00, has 23 hours left.
    EXPECT_EQ(card.timer->label->GetText(), "23h 0m");

    EventManager::IAPPurchased("orv_daily_5000coins");
    EXPECT_EQ(Data().backend.adPresentation.LastDailyBoughtTime, Utc(12, 21, 6));
    EXPECT_EQ(Data().backend.adPresentation.LastWeeklyBoughtTime, 0);
    EXPECT_EQ(backend.setUserDataCalls, std::vector<bool>{true});
    // Two steps of 0.2 s fall on either side of the delayed evaluation: 0.2 s is too early, 0.4 s
    // is past it.
    runtime.Advance(0.2);
    EXPECT_TRUE(card.active);  // re-evaluated 0.3 s after the purchase
    runtime.Advance(0.2);
    EXPECT_FALSE(handler.daily.eligible);
    EXPECT_FALSE(card.active);
    // Monday 28 December at 06:00 lies in a new window, and the purchase of the 21st belongs to
    // the previous one.
    Clock::SetFixed(Utc(12, 21, 6) + kWeek);
    handler.SetupCards();
    EXPECT_TRUE(handler.daily.eligible);
    EXPECT_TRUE(card.active);
}

TEST_F(OffersTest, SpendPicksTheTierAndAMissingConfigurationHidesBoth) {
    Clock::SetFixed(Utc(12, 21, 6));
    // The two amounts sit on either side of the higher tier's limit of 50, which itself already
    // counts as higher.
    for (const auto& [spend, product] : {std::pair{49.99f, "orv_daily_5000coins"}, std::pair{50.0f, "orv_daily_15000coins"}}) {
        Data().backend.userData.gameStats.IapTotalPurchaseAmount = spend;
        DailyWeeklyIAPHandler handler;
        ASSERT_TRUE(handler.daily.data);
        EXPECT_EQ(handler.daily.data->ProductID, product);
        EXPECT_EQ(handler.weekly.data->ProductID, "orv_weekly_25000coins");  // no higher weekly tier
    }
    Data().remoteConfigData.dailyWeeklyIAPData.reset();
    DailyWeeklyIAPHandler handler;
    EXPECT_FALSE(handler.daily.eligible);
    EXPECT_FALSE(handler.weekly.eligible);
}

}  // namespace
}  // namespace orv
