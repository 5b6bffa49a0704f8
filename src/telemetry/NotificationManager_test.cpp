#include "telemetry/NotificationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/RecordingLocalNotifications.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

using platform::Clock;
using platform::DateTime;
using platform::LocalNotification;

constexpr int64_t kDay = 86400;
// Wednesday noon is two and a half days before Saturday 00:00, which gives row 3 its delay of `2 *
// kDay + kDay / 2`.
const int64_t kWednesdayNoon = Clock::FromUtc(DateTime{2026, 12, 23, 12, 0, 0, 0});  // epic window opens Sat 00:00
const int64_t kSundayNoon = Clock::FromUtc(DateTime{2026, 12, 27, 12, 0, 0, 0});     // epic window running

// Title of each schedule row, by row number.
const std::vector<std::string> kTitles = {
    "",
    "🌟 HOURLY BONUS READY! 🌟",
    "🎁NEW COIN GIFT!🎁",
    "🏆 $12k EPIC JACKPOTS LIVE! 🏆",
    "🗓️DAILY BONUS READY!🗓️",
    "⛓️‍💥Don't lose your streak!⛓️‍💥",
    "🎆 MEGA JACKPOTS ACTIVE! 🎆",
    "💰Free Coins await!💰",
    "📫 Collect Your BONUSES! 📫",
    "🍀Today is your lucky day!🍀",
    "💸 Don't lose your Coins! 💸",
    "🪙2000 COIN GIFT!🪙",
    "🎆 MEGA JACKPOTS WINNERS! 🎆",
    "💰Free Coins await!💰",
    "😞 It has been a while! 😞",
    "💵Collect FREE Credits!💵",
    "🚀 Shuffle and Play! 🚀",
    "♥️♠️ The Cards are Waiting! ♣️♦️",
    "☄️Play and win BIG! ☄️",
    "🙌 FREE COIN Bonus Awaits! 🙌",
    "🎆 MEGA JACKPOTS ACTIVE! 🎆",
    "😞 It has been a while! 😞",
};

// Delays of rows 4 and 6 to 21, which never depend on the player.
const std::vector<int64_t> kFixedTail = {172800,  259200,  345600,  432000,  518400,  604800,
                                         864000,  1209600, 1468800, 1814400, 2073600, 2419200,
                                         2592000, 3024000, 3456000, 3888000};

// A reminder the schedule should hold: its index in `kTitles` and its delay in seconds from now.
// The index is not the badge number, which closes up when a row is left out.
struct Row {
    int row;
    int64_t delay;
};

class NotificationManagerTest : public testing::PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        RemoteConfigDataSet& config = Data().remoteConfigData;
        config.BonusCoins = 50;
        config.SecondDayCoinGrant = 1500;
        config.LapsedPlayerCoinGrant = 2000;
        // `Player` uses the same 3600 to place the last reward, so the two must change together.
        config.HourlyBonusInterval = 3600;
    }

    // `bonusRemaining` 0: the hourly bonus is claimable now.
    void Player(int64_t now, int64_t installedAgo, bool secondDayClaimed, int64_t bonusRemaining) {
        Clock::SetFixed(now);
        Data().backend.appData.InstallTime = now - installedAgo;
        Data().backend.adPresentation.SecondDayCoinClaimTime = secondDayClaimed ? now - 10 : 0;
        // With 3000 seconds remaining the last reward lies 600 seconds back, since 600 + 3000
        // makes up the interval.
        Data().backend.adPresentation.LastRewardTime = bonusRemaining == 0 ? 0 : now - 3600 + bonusRemaining;
    }

    // Completes a case's varying rows into the whole schedule. Row 4 goes in just before the last
    // element, so {1, 2, 3, 5} becomes {1, 2, 3, 4, 5}, and rows 6 to 21 follow. `head` must not
    // be empty and must end with row 5.
    static std::vector<Row> Expected(std::vector<Row> head) {
        head.insert(head.begin() + static_cast<std::ptrdiff_t>(head.size()) - 1, {4, kDay});
        for (size_t i = 0; i < kFixedTail.size(); ++i) head.push_back({static_cast<int>(i) + 6, kFixedTail[i]});
        return head;
    }

    platform::RecordingLocalNotifications service;
};

TEST_F(NotificationManagerTest, ScheduleFollowsThePlayerRowByRowWithBadgesCountingScheduledRows) {
    struct Case {
        const char* name;
        int64_t now, installedAgo;
        bool secondDayClaimed;
        int64_t bonusRemaining;
        std::vector<Row> head;  // the rows before 6, row 5 last (row 4 goes in before it)
    };
    // For the fresh player the bonus is ready in 3000 seconds: row 1 fires 120 seconds after that,
    // at 3120, and row 5 a day later still, at 89520. Row 2 falls one day after installation,
    // 86400 - 5 = 86395. A claimable bonus removes row 1 and makes row 5 count from now; a claimed
    // gift or an install a full day old removes row 2; a running epic window removes row 3.
    const std::vector<Case> cases = {
        {"fresh player", kWednesdayNoon, 5, false, 3000,
         {{1, 3120}, {2, kDay - 5}, {3, 2 * kDay + kDay / 2}, {5, 3000 + 86520}}},
        {"claimable bonus, gift claimed, epic running", kSundayNoon, 5, true, 0, {{5, 86520}}},
        {"second-day player", kWednesdayNoon, kDay + kDay / 2, false, 3000,
         {{1, 3120}, {3, 2 * kDay + kDay / 2}, {5, 3000 + 86520}}},
        {"install exactly a day ago", kSundayNoon, kDay, false, 0, {{5, 86520}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player(c.now, c.installedAgo, c.secondDayClaimed, c.bonusRemaining);
        // The cases share `service`, so the cancel at the start of a refresh is what keeps the
        // previous case's rows out of `pending`.
        NotificationManager manager(service);
        manager.SetupLocalNotifications();

        const std::vector<Row> expected = Expected(c.head);
        // A wrong row count ends the test here, before the loop could index past the end of
        // `pending`.
        ASSERT_EQ(service.pending.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const LocalNotification& n = service.pending[i];
            SCOPED_TRACE("row " + std::to_string(expected[i].row));
            EXPECT_EQ(n.title, kTitles[static_cast<size_t>(expected[i].row)]);
            EXPECT_EQ(n.fireTime - c.now, expected[i].delay);
            // Badges follow the position, not the row: with rows 1 to 3 absent, row 4 carries
            // number 1.
            EXPECT_EQ(n.number, static_cast<int>(i) + 1);
            EXPECT_EQ(n.channelId, "channel_id");
            EXPECT_EQ(n.smallIcon, "icon_small");
            EXPECT_EQ(n.largeIcon, "icon_large");
        }
        EXPECT_TRUE(service.unroutable.empty());
    }
    // Four managers have been set up by now, yet a single channel is on record.
    EXPECT_EQ(service.channels,
              (std::vector<platform::NotificationChannel>{{"channel_id", "Default Channel", "Generic notifications", 4}}));
}

TEST_F(NotificationManagerTest, BodiesCarryTheConfiguredAmountsAndTheProductName) {
    Player(kWednesdayNoon, 5, false, 3000);
    NotificationManager manager(service);
    manager.SetupLocalNotifications();
    // This player gets the full schedule, so index i holds row i + 1.
    ASSERT_EQ(service.pending.size(), 21u);
    EXPECT_EQ(service.pending[0].text, "Collect your 🪙50 Coin Bonus!");
    EXPECT_EQ(service.pending[1].text, "Claim your New 🪙1500 Coin Gift!");
    EXPECT_EQ(service.pending[3].text, "Collect your DAILY BONUS Coins! ⛓️‍💥 Don't break on your streak!");
    EXPECT_EQ(service.pending[10].text, "FREE 🪙2000 COIN GIFT 🎁 ADDED! Come back and CLAIM NOW!");
    EXPECT_EQ(service.pending[15].text, "Shuffle the cards and have a BLAST 🚀 with Orvanta!");
    EXPECT_EQ(service.pending[16].text, "🃏 Start playing and start winning!  🃏");

    int badge = 44;
    manager.ScheduleNotification(30, "Test {0}", badge, "Orvanta");
    EXPECT_EQ(service.pending.back().text, "Test Orvanta");
    EXPECT_EQ(service.pending.back().number, 44);
    EXPECT_EQ(badge, 45);
}

TEST_F(NotificationManagerTest, RefreshReplacesEveryEarlierReminderAndSwitchOffOnlyCancels) {
    Player(kWednesdayNoon, 5, false, 3000);
    NotificationManager manager(service);
    manager.SetupLocalNotifications();
    ASSERT_EQ(service.pending.size(), 21u);

    // Two hours later the bonus is claimable: the whole schedule restarts from the new now.
    Clock::Advance(7200);
    // The last reward is now 600 + 7200 = 7800 seconds old, past the 3600 interval, so row 1 drops
    // out and row 2 takes number 1.
    manager.SetupLocalNotifications();
    ASSERT_EQ(service.pending.size(), 20u);
    EXPECT_EQ(service.pending[0].title, kTitles[2]);
    EXPECT_EQ(service.pending[0].number, 1);
    EXPECT_EQ(service.pending.back().fireTime, kWednesdayNoon + 7200 + 45 * kDay);
    EXPECT_EQ(service.cancelAllCalls, 2);

    Data().localSettings.appSettings.NotificationState = false;
    manager.SetupLocalNotifications();
    EXPECT_TRUE(service.pending.empty());
    EXPECT_EQ(service.cancelAllCalls, 3);
}

TEST_F(NotificationManagerTest, OddLapsedDurationsFireAtOnceOrAfterTwoSeconds) {
    for (const auto& [duration, delay] : std::vector<std::pair<int32_t, int64_t>>{{0, 0}, {-50, 2}}) {
        Player(kSundayNoon, 5, true, 0);
        Data().remoteConfigData.LapsedPlayerDuration = duration;
        NotificationManager manager(service);
        manager.SetupLocalNotifications();
        // Without rows 1 to 3, row 11 sits at index 7, behind rows 4 to 10. Its delay follows
        // `LapsedPlayerDuration`.
        ASSERT_EQ(service.pending.size(), 18u);
        EXPECT_EQ(service.pending[7].title, kTitles[11]);
        EXPECT_EQ(service.pending[7].fireTime - kSundayNoon, delay);
    }
}

TEST_F(NotificationManagerTest, LoginDataLaysTheScheduleFiveSecondsLater) {
    platform::Runtime runtime;
    Player(kWednesdayNoon, 5, false, 3000);
    NotificationManager manager(service);
    EXPECT_EQ(service.permissionRequests, 1);

    EventManager::LoginDataLoaded();
    // 4.9 seconds is just short of the five second delay; the next step brings the total to 5.1.
    runtime.Advance(4.9);
    EXPECT_EQ(service.cancelAllCalls, 0);
    runtime.Advance(0.2);
    EXPECT_EQ(service.cancelAllCalls, 1);
    EXPECT_EQ(service.pending.size(), 21u);
}

}  // namespace
}  // namespace orv
