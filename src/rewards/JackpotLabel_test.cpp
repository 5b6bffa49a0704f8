/*
 * Checks the running jackpot amount with a fixed clock, a growth of 30 coins a second and
 * hand-driven frames. The clock decides the jackpot itself, while runtime.Advance moves only the
 * label's count between two changes, so the tests step the two separately. The fixture's label
 * collects its written amounts in a vector; the last test writes into a real text instead.
 */
#include "rewards/JackpotLabel.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Text.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

using platform::Clock;
using platform::DateTime;

int64_t Utc(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0, int32_t second = 0) {
    return Clock::FromUtc(DateTime{year, month, day, hour, minute, second, 0});
}

class JackpotLabelTest : public testing::PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Data().remoteConfigData.JackpotIncrementalReward = 30;
        Data().remoteConfigData.JackpotFloorReward = 400000;
        Data().remoteConfigData.EpicJackpotFloorReward = 1200000;
        Clock::SetFixed(Utc(2026, 12, 16, 12));  // a Wednesday
        // An hour of growth is 3600 x 30 = 108000, which puts the regular jackpot at 400000 +
        // 108000 = 508000.
        DataManager::LastGlobalJackpotClaimTime = Clock::CurrentUnixTime() - 3600;
    }

    void Stake(uint64_t denomination, int32_t betLevel) {
        Data().localSettings.CoinDenomination = denomination;
        Data().localSettings.CreditBetIndex = betLevel;
        EventManager::DenominationChanged();
        EventManager::BetIndexChanged();
    }

    // Declared before the label and so destroyed after it: the label's frame registration goes
    // first.
    platform::Runtime runtime;
    std::vector<uint64_t> written;
    JackpotLabel label{[this](uint64_t value) { written.push_back(value); }};
};

TEST_F(JackpotLabelTest, GrowsFromTheStakesAmountBetweenTheSecondlyChanges) {
    struct Case {
        uint64_t denomination;
        int32_t betLevel;
        uint64_t amount;  // one hour after the last win
        bool qualifies;
    };
    // The royal flush pays 4000 credits; only 200 and above add it, less the 400000 in the floor.
    const Case cases[] = {
        {100, 4, 508000, false}, {100, 5, 508000, true},  {199, 4, 508000, false},
        {199, 5, 508000, true},  {200, 4, 908000, false}, {200, 5, 908000, true},
    };
    // At 200 the royal flush is worth 4000 x 200 = 800000; less 400000 it adds 400000 to the
    // 508000, giving 908000.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.denomination) + " at bet level " + std::to_string(c.betLevel));
        // The case before moved the clock on by a second, so it is set back here.
        Clock::SetFixed(Utc(2026, 12, 16, 12));
        Stake(c.denomination, c.betLevel);
        EXPECT_EQ(DataManager::playerQualifyForJackpot(), c.qualifies);
        written.clear();
        // Each case takes a new label because Start leaves `elapsed` as it is.
        label = JackpotLabel([this](uint64_t value) { written.push_back(value); });
        label.Start();
        EXPECT_EQ(written, std::vector<uint64_t>{c.amount});

        runtime.Advance(0.5, 10);
        EXPECT_EQ(label.currentValue, c.amount + 15);
        runtime.Advance(1.0, 10);
        EXPECT_EQ(label.currentValue, c.amount + 30);  // holds once a second has passed

        // The jackpot moves on: the label takes it over (two frames: the previous value
        // follows a frame later) and counts on from there.
        Clock::Advance(1);
        runtime.Advance(0.3, 10);
        EXPECT_EQ(label.currentJackpot, c.amount + 30);
        // The two frames that take over the new amount add no time; the 3 coins are 30 a second
        // for the 0.1 s after them.
        EXPECT_EQ(label.currentValue, c.amount + 30 + 3);
        EXPECT_EQ(written.back(), label.currentValue);
    }
}

TEST_F(JackpotLabelTest, EpicFloorHoldsFromTheConfiguredStartForTheConfiguredDuration) {
    DataManager::EpicJackpotStartOffset = 2 * 86400 + 3600;  // Wednesday 01:00
    DataManager::EpicJackpotDuration = 7200;
    Stake(100, 5);
    struct Case {
        int64_t at;
        uint64_t floor;
    };
    // The window includes its last second: 03:00:00 is still epic, 03:00:01 is not.
    const Case cases[] = {
        {Utc(2026, 12, 16, 0, 59, 59), 400000}, {Utc(2026, 12, 16, 1), 1200000},
        {Utc(2026, 12, 16, 3), 1200000},        {Utc(2026, 12, 16, 3, 0, 1), 400000},
        {Utc(2026, 12, 23, 1, 30), 1200000},    // the same hours of the next week
    };
    for (const Case& c : cases) {
        Clock::SetFixed(c.at);
        // A win at this very moment leaves no growth, so the amount is the bare floor.
        DataManager::LastGlobalJackpotClaimTime = Clock::CurrentUnixTime();
        label.Start();
        EXPECT_EQ(label.currentValue, c.floor) << Clock::ToUtc(c.at).hour << ":" << Clock::ToUtc(c.at).minute;
    }
}

TEST_F(JackpotLabelTest, TextLabelShowsDollarsEveryFrameAndOfflineWhileOffline) {
    Stake(100, 5);
    platform::ui::Text text;
    JackpotLabel shown(text);
    shown.Start();
    EXPECT_EQ(text.GetText(), "$5,080.00");
    runtime.Advance(0.5, 5);
    EXPECT_EQ(text.GetText(), "$5,080.15");

    connectivity.connected = false;
    runtime.Advance(0.1, 1);
    EXPECT_EQ(text.GetText(), "OFFLINE");
    connectivity.connected = true;
    runtime.Advance(0.1, 1);
    // The count ran on while offline: 0.5 + 0.1 + 0.1 s at 30 a second makes 21 cents.
    EXPECT_EQ(text.GetText(), "$5,080.21");
}

}  // namespace
}  // namespace orv
