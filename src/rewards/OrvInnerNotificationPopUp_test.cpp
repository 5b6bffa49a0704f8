/*
 * Checks the banner's texts, pictures and timing by driving a runtime and the banner through
 * simulated frames. Each test sets player data, calls a Notify method or raises a change, then
 * steps time with Frames and looks at what is shown. No real time passes, so the two-second limit
 * can be tested closely from both sides.
 */
#include "rewards/OrvInnerNotificationPopUp.h"

#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "playerdata/EventManager.h"
#include "rules/EnumExtensions.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

class BannerTest : public testing::PlayerDataTest {
protected:
    // The base goes first, as the banner's constructor registers with the collaborators and the
    // winners event. TearDown runs the other way round, so the banner leaves its slots while the
    // fixture's data is still up.
    void SetUp() override {
        PlayerDataTest::SetUp();
        banner = std::make_unique<OrvInnerNotificationPopUp>();
    }
    void TearDown() override {
        banner.reset();
        PlayerDataTest::TearDown();
    }
    // Steps the runtime before the banner, in frames of 0.05 s. The small tolerance absorbs
    // rounding in the sum, so Frames(1) takes exactly 20 steps and not 21.
    void Frames(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            runtime.Step(0.05);
            banner->Update(0.05f, 0.05f);
        }
    }
    std::string Subtext() const { return banner->subtext->GetText(); }

    platform::Runtime runtime;
    std::unique_ptr<OrvInnerNotificationPopUp> banner;
};

TEST_F(BannerTest, HourlyBannerShowsTheBonusAndClosesItselfAfterTwoSeconds) {
    // A claim made now leaves the calendar not claimable, so no calendar banner replaces the
    // hourly one during the frames below.
    Data().backend.userData.calendarRewardData.LastWeeklyClaimDate = platform::Clock::CurrentUnixTime();
    EXPECT_EQ(Collaborators::Shared().OrvInnerNotificationPopUp, banner.get());
    Data().remoteConfigData.BonusCoins = 1500;
    banner->NotifyHourlyBonusReady();
    EXPECT_EQ(banner->titleLabel->GetText(), "<sprite=8> HOURLY BONUS READY <sprite=8>");
    EXPECT_EQ(Subtext(), "Your Hourly Bonus is ready. Go to the Store to claim your <sprite=0>1,500 Bonus now!");
    EXPECT_EQ(banner->image->picture, banner->spriteAtlas[0]);
    Frames(1);
    banner->NotifyEpicJackpotStart();  // replaces the texts; the first timer still closes it
    EXPECT_EQ(banner->image->picture, banner->spriteAtlas[3]);
    // At 1.9 s the banner is still up, and at 2.1 s the first timer has closed it; the second
    // banner's own timer would be due at 3 s.
    Frames(0.9);
    EXPECT_TRUE(banner->isShowing);
    Frames(0.2);
    EXPECT_FALSE(banner->isShowing);
}

TEST_F(BannerTest, RefusedBonusClaimIsToldBriefly) {
    banner->NotifyHourlyBonusClaimRefused();
    EXPECT_TRUE(banner->isShowing);
    EXPECT_EQ(banner->titleLabel->GetText(), "<sprite=8> BONUS NOT COLLECTED <sprite=8>");
    EXPECT_EQ(Subtext(), "The server did not take your Hourly Bonus claim. Try again in a moment!");
    // Just past the default showDuration of 2.
    Frames(2.1);
    EXPECT_FALSE(banner->isShowing);
}

TEST_F(BannerTest, JackpotWinReadsTheFirstWinnerInDollars) {
    // The second entry is there to show that the front one is picked.
    data->jackpotWinEvents = {{0, "A", "a", 123456, static_cast<int32_t>(GameMode::JacksOrBetter)},
                              {0, "B", "b", 5, 0}};
    EventManager::JackpotWinnersChanged();
    EXPECT_EQ(Subtext(), "<sprite=7> A Player has won $1,234.56 playing " +
                             EnumExtensions::GetDescription(GameMode::JacksOrBetter) + "!");
    banner->NotifyJackpotWin(1000000000, GameMode::JacksOrBetter);
    // A whole-dollar amount is written without cents.
    EXPECT_NE(Subtext().find("won $10,000,000 playing"), std::string::npos) << Subtext();
}

TEST_F(BannerTest, CalendarBannerOnlyWhenTheCalendarTurnsClaimable) {
    auto& calendar = Data().backend.userData.calendarRewardData;
    calendar.LastWeeklyClaimDate = 0;  // claimable at launch: no banner
    Frames(0.1);
    EXPECT_FALSE(banner->isShowing);
    calendar.LastWeeklyClaimDate = platform::Clock::CurrentUnixTime();
    // Lets an Update see the calendar as not claimable; without these frames the later change
    // would go unnoticed.
    Frames(0.1);
    // One day in seconds, enough to make the calendar claimable again.
    platform::Clock::Advance(86400);
    Frames(0.1);
    EXPECT_TRUE(banner->isShowing);
    EXPECT_EQ(banner->titleLabel->GetText(), "<sprite=18> DAILY BONUS READY <sprite=18>");
    Frames(3);
    EXPECT_FALSE(banner->isShowing);
}

}  // namespace
}  // namespace orv
