/*
 * Checks the tally table directly, then runs whole counts by advancing a runtime owned by the
 * fixture. The count tests follow the label texts, the clips passed to the sound player and how
 * often each completion runs. They cover extending a count, asking for a lower end and
 * interruption by a balance change.
 */
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "playerdata/EventManager.h"
#include "table/CashLabelAnimator.h"
#include "testing/table/TableTestFixture.h"

namespace orv {
namespace {

// The cases sit on both sides of the steps, with ratios cut to whole numbers: 9/5 is 1, 201/5 is
// 40 and 205/5 is 41. The last two use a bet of 0, where the coin amount decides around 500.
TEST(CashLabelTallyTest, SoundAndDurationFollowTheWinOverTheBet) {
    struct Case {
        uint64_t win, bet;
        const char* clip;
        float seconds;
    };
    for (Case c : {Case{25, 5, "winBright3", 1.5f}, Case{10, 5, "winBright1", 0.5f}, Case{40, 5, "winBright3", 1.5f},
                   Case{9, 5, "winBright0", 0.4f}, Case{15, 5, "winBright2", 1}, Case{200, 5, "winBright4", 2},
                   Case{201, 5, "winBright4", 2}, Case{205, 5, "winBright5", 4}, Case{4000, 5, "winBright6", 12},
                   Case{600, 0, "winBright5", 4}, Case{500, 0, "winBright1", 0.5f}}) {
        const auto tally = CashLabelAnimator::TallyFor(c.win, c.bet);
        EXPECT_STREQ(tally.clip, c.clip) << c.win << "/" << c.bet;
        EXPECT_FLOAT_EQ(tally.duration, c.seconds) << c.win << "/" << c.bet;
    }
}

class CashLabelTest : public testing::PlayerDataTest {
protected:
    platform::Runtime runtime;  // before the data manager, which follows its frames
    // Held by the fixture so that they outlive the animators, which are local to each test and
    // keep pointers to them.
    platform::ui::Text coins, credits, win;
};

TEST_F(CashLabelTest, CountsUpExtendsAndCompletesOnce) {
    Data().backend.userData.TotalCoins = 1000;
    Data().localSettings.CoinDenomination = 0;
    std::vector<std::string> sounds;
    CashLabelAnimator label(coins, &credits, &win, [&](const std::string& clip) { sounds.push_back(clip); });
    int first = 0, second = 0, third = 0;
    label.StartCount(0, 1000, [&] { ++first; }, 0);
    runtime.Advance(1, 10);
    EXPECT_EQ(credits.GetText(), "CREDIT 0");  // denomination 0 counts no credits
    label.StartCount(0, 900, [&] { ++second; }, 0);
    EXPECT_EQ(second, 1);  // ends lower: completes at once
    EXPECT_EQ(first, 0);
    label.StartCount(0, 1200, [&] { ++third; }, 0);
    EXPECT_EQ(first, 1);  // the running completion runs; the count goes on to 1200
    EXPECT_EQ(label.startCoins, 0u);
    runtime.Advance(5, 10);
    EXPECT_EQ(third, 1);
    EXPECT_FALSE(label.isAnimating);
    // The label ends on the requested 1200, although the balance is still 1000.
    EXPECT_EQ(coins.GetText(), "$12.00");
    EXPECT_EQ(sounds, (std::vector<std::string>{"winBright5", "winBright5"}));  // none for the lower count

    // A balance change shows the balance and drops a running count without its completion.
    int dropped = 0;
    label.StartCount(0, 5000, [&] { ++dropped; }, 0);
    EventManager::CoinsHaveBeenChanged();
    runtime.Advance(5, 10);
    EXPECT_EQ(dropped, 0);
    // This is the balance of 1000, not the 5000 the dropped count was heading for.
    EXPECT_EQ(coins.GetText(), "$10.00");
}

TEST_F(CashLabelTest, WinningsLabelCountsCreditsWon) {
    Data().backend.userData.TotalCoins = 1100;
    Data().localSettings.CoinDenomination = 5;
    CashLabelAnimator label(coins, &credits, &win);
    // The count runs from 1000 to 1100. The win is 100 / 5 = 20 credits, so half the duration
    // shows 10, while the credits label ends at 1100 / 5 = 220.
    label.AnimateCoinAdditionWithoutAddingWithTotalBet(100, 25, {}, 5);  // r = 4: one second
    runtime.Advance(0.5, 10);
    EXPECT_EQ(win.GetText(), "WIN 10");
    runtime.Advance(1, 10);
    EXPECT_EQ(win.GetText(), "WIN 20");
    EXPECT_EQ(credits.GetText(), "CREDIT 220");
}

}  // namespace
}  // namespace orv
