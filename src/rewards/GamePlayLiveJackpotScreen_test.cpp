/*
 * Steps the banner by hand in frames of 0.1 s and checks its state, texts and height through the
 * inactive cycle, growth, collapse and the loss of the connection. The tests set the stake and the
 * fake connection and raise the matching events, as the banner reads both the events and the
 * values behind them. RunState switches state after drawing, so several checks wait a frame or
 * more past a change before they read a text.
 */
#include "rewards/GamePlayLiveJackpotScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

using Animation = GamePlayLiveJackpotScreen::Animation;

class LiveJackpotBannerTest : public testing::PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Data().remoteConfigData.JackpotIncrementalReward = 30;
        Data().remoteConfigData.JackpotFloorReward = 400000;
        // An hour since the last claim at 30 coins a second makes 400000 + 108000 = 508000 coins,
        // which the banner shows as $5,080.00.
        DataManager::LastGlobalJackpotClaimTime = static_cast<int32_t>(platform::Clock::CurrentUnixTime() - 3600);
        Stake(5, 1);
    }
    void Stake(uint64_t denomination, int32_t betLevel) {
        // Both settings are written before the first event, so that a handler never sees half of
        // the new stake.
        Data().localSettings.CoinDenomination = denomination;
        Data().localSettings.CreditBetIndex = betLevel;
        EventManager::DenominationChanged();
        EventManager::BetIndexChanged();
    }
    void Connect(bool on) {
        // Both are needed: Tick reads the flag, the event handler its argument.
        connectivity.connected = on;
        EventManager::ConnectionStatusChange(on);
    }
    // Runs the banner for `seconds` in frames of 0.1 s.
    void Run(double seconds) {
        // The margin absorbs rounding: ten additions of 0.1 come to just under 1, and Run(1) would
        // otherwise take an 11th frame.
        for (double t = 0; t < seconds - 1e-6; t += 0.1) banner.Tick(0.1f);
    }
    std::string Text() const { return banner.label->GetText(); }
    std::string Text2() const { return banner.label2->GetText(); }
    float Height() const { return banner.root->sizeDelta.y; }

    platform::ui::Node parent;
    GamePlayLiveJackpotScreen banner{parent, 1};
};

TEST_F(LiveJackpotBannerTest, UnqualifiedPlayerSeesInactiveMarqueeAndAmountInTurn) {
    banner.Start();
    Run(3);
    EXPECT_EQ(banner.currentAnimation, Animation::OfflineInactive);
    EXPECT_EQ(Text(), "INACTIVE");
    EXPECT_GT(banner.label->color.a, 0.9f);
    // Goes just past the 6 s of the first state, 6.1 in all.
    Run(3.1);
    EXPECT_EQ(banner.currentAnimation, Animation::BetTextAnimation);
    Run(0.5);
    EXPECT_EQ(Text(), "Bet $1 or More & Bet 5 to Activate");
    const float early = banner.label->anchoredPosition.x;
    Run(4);
    EXPECT_LT(banner.label->anchoredPosition.x, early);  // the marquee moves left
    Run(1.6);
    EXPECT_EQ(banner.currentAnimation, Animation::CoinAnimationInactive);
    Run(0.2);
    EXPECT_EQ(Text(), "$5,080.00");  // 400000 + 30 x 3600 coins
    EXPECT_EQ(Text2(), "");
    Run(9.9);
    EXPECT_EQ(banner.currentAnimation, Animation::OfflineInactive);
    EXPECT_EQ(Height(), banner.size);
}

TEST_F(LiveJackpotBannerTest, QualifyingStakeExtendsAndLoweringItCollapses) {
    // Set before Start, so the growth comes from Start's own check and not from an event.
    Stake(100, 5);
    banner.Start();
    EXPECT_EQ(banner.currentAnimation, Animation::ScaleUp);
    Run(1);
    EXPECT_GT(Height(), banner.size);
    EXPECT_LT(Height(), banner.sizeExtended());
    Run(1.1);
    ASSERT_EQ(banner.currentAnimation, Animation::CoinAnimationActive);
    Run(0.1);
    EXPECT_EQ(Text(), "ACTIVE");
    EXPECT_EQ(Text2(), "$5,080.00");
    EXPECT_EQ(Height(), banner.sizeExtended());
    // Well past the durations of the other states, to show that this one does not end with time.
    Run(30);
    EXPECT_EQ(banner.currentAnimation, Animation::CoinAnimationActive);

    Stake(100, 4);
    EXPECT_EQ(banner.currentAnimation, Animation::ScaleDown);
    EXPECT_EQ(Text2(), "");
    Run(2.1);
    EXPECT_EQ(banner.currentAnimation, Animation::OfflineInactive);
    EXPECT_EQ(Height(), banner.size);
    Run(0.5);
    EXPECT_EQ(Text(), "INACTIVE");

    Stake(100, 5);
    EXPECT_EQ(banner.currentAnimation, Animation::ScaleUp);
    Stake(50, 5);  // a stake change that no longer qualifies, mid-growth
    EXPECT_EQ(banner.currentAnimation, Animation::ScaleDown);
}

// At the table the banner sits at the top of a band just over its own height, with the held
// markers under the band: grown, it scales down to stay in the band and back up after.
TEST_F(LiveJackpotBannerTest, GrownBannerStaysInsideItsBand) {
    platform::ui::Screen::SetSize(1280, 720);
    platform::ui::PictureRegistry pictures;
    platform::ui::Stage stage(pictures, nullptr);
    platform::ui::Node& band = stage.AddCanvas("Table").Add<platform::ui::Node>("InfoBand");
    constexpr float kBand = 43;
    constexpr float kScale = 0.42f;
    band.Place({0, 0}, {0, 0}, {0, 0}, {1150, kBand});
    GamePlayLiveJackpotScreen placed{band, kScale};
    stage.Layout();
    Stake(100, 5);
    placed.Start();
    float tallest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        placed.Tick(0.1f);
        stage.Layout();
        // Watched in each frame, as the band must hold the banner during the growth too.
        tallest = std::max(tallest, placed.root->WorldBounds().height);
    }
    EXPECT_EQ(placed.root->sizeDelta.y, placed.sizeExtended());
    EXPECT_LE(tallest, kBand + 0.01f);
    // The lower bound shows that the banner fills the band and is not shrunk further than needed.
    EXPECT_GT(tallest, kBand - 1);
    Stake(100, 4);
    for (int frame = 0; frame < 30; ++frame) placed.Tick(0.1f);
    stage.Layout();
    EXPECT_FLOAT_EQ(placed.root->WorldBounds().height, placed.size * kScale);
}

TEST_F(LiveJackpotBannerTest, OfflineCollapsesAtOnceAndReconnectingExtendsOnlyAQualifiedPlayer) {
    struct Case {
        int32_t betLevel;
        Animation afterReconnect;
    };
    for (const Case& c : {Case{5, Animation::ScaleUp}, Case{4, Animation::OfflineInactive}}) {
        SCOPED_TRACE(c.betLevel);
        Connect(true);
        Stake(100, 5);
        GamePlayLiveJackpotScreen fresh{parent, 1};
        fresh.Start();
        // Five seconds: 2 of growth and about 3 active, so `timer` is past the 2 s of a collapse
        // when the connection goes.
        for (int i = 0; i < 50; ++i) fresh.Tick(0.1f);
        ASSERT_EQ(fresh.currentAnimation, Animation::CoinAnimationActive);

        Connect(false);
        // The first frame only switches the state and returns; the next one draws it.
        fresh.Tick(0.1f);
        EXPECT_EQ(fresh.currentAnimation, Animation::ScaleDown);
        fresh.Tick(0.1f);  // extended for more than the scale time: collapsed at once
        EXPECT_EQ(fresh.currentAnimation, Animation::OfflineInactive);
        EXPECT_EQ(fresh.root->sizeDelta.y, fresh.size);
        for (int i = 0; i < 100; ++i) fresh.Tick(0.1f);  // beyond the 6 s of the state
        EXPECT_EQ(fresh.currentAnimation, Animation::OfflineInactive);
        EXPECT_EQ(fresh.label->GetText(), "OFFLINE");

        // Written without Stake, so no stake event is raised and the reconnection alone has to
        // decide.
        Data().localSettings.CreditBetIndex = c.betLevel;
        Connect(true);
        fresh.Tick(0.1f);
        EXPECT_EQ(fresh.currentAnimation, c.afterReconnect);
        if (c.afterReconnect == Animation::OfflineInactive) {
            // The state has about 4 s behind it, so the marquee starts after about 2 s and is
            // still running at the end.
            for (int i = 0; i < 61; ++i) fresh.Tick(0.1f);
            EXPECT_EQ(fresh.currentAnimation, Animation::BetTextAnimation);
            EXPECT_FALSE(fresh.isExtended);
        }
    }
}

}  // namespace
}  // namespace orv
