/*
 * Plays whole ads through the real stage, network and screen, using node names to tap and read
 * what a player would. The game underneath has its own Escape handler and a full-size button,
 * whose counters reveal input that got past the ad. Show leaves an ad about 0.1 s into its 5 s
 * countdown, and the times in the tests build on that. The last test puts the mediation debugger
 * on the same stage.
 */
#include "platform/sdk/SandboxAdScreen.h"

#include <gtest/gtest.h>

#include "platform/sdk/RecordingAdListener.h"
#include "platform/sdk/SandboxAdNetwork.h"
#include "platform/sdk/SandboxMediationDebugger.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDoubles.h"

namespace orv::platform {
namespace {

class SandboxAdScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Screen::SetSize(1280, 720);
        network.Initialize(&listener, [] {});
        game.AddKeyHandler(ui::Keys::Escape, [this] { ++gameKeys; });
        // Stretched over the whole game canvas, so a tap that the ad let through would land on it
        // wherever it fell.
        Button& deal = gameCanvas.Add<ui::Button>("Deal");
        deal.Stretch();
        deal.AddClickHandler([this] { ++gameTaps; });
    }
    using Button = ui::Button;
    // Loads and shows an ad of `kind`; the load's callback is left out of `calls`.
    void Show(AdKind kind) {
        network.LoadAd(kind, "0123456789abcdef");
        // One second covers the 0.5 s load latency. The later 0.1 s delivers the Displayed and
        // Revenue callbacks, so `calls` begins with those two.
        runtime.Advance(1);
        listener.Clear();
        network.ShowAd(kind, "0123456789abcdef");
        runtime.Advance(0.1);
    }
    // Taps the named node if it is shown; false when it is not.
    bool Tap(const char* name) {
        // Positions must be current before the node's centre is used as the tap point.
        game.Layout();
        ui::Node* node = game.Find(name);
        if (!node || !node->ActiveInHierarchy()) return false;
        game.PointerDown(node->WorldCenter());
        game.PointerUp(node->WorldCenter());
        // Lets callbacks queued by the tap arrive before the test looks at them.
        runtime.Advance(0.1);
        return true;
    }
    std::string Countdown() { return game.FindAs<ui::Text>("SandboxAdCountdown")->GetText(); }

    Runtime runtime;
    ui::testing::FixedFonts fonts;
    ui::PictureRegistry pictures;
    ui::Stage game{pictures, &fonts};
    ui::Canvas& gameCanvas = game.AddCanvas("Table", 0);
    RecordingAdListener listener;
    // A fill rate of 1 keeps chance out of these tests; the ad length is 5 s.
    SandboxAdNetwork network{{1.0, 0.5, 5.0, 0.01, "US"}};
    // Declared after the stage and the network, so it is destroyed before them, as its destructor
    // needs.
    SandboxAdScreen screen{game, network};
    int gameKeys = 0;
    int gameTaps = 0;
};

TEST_F(SandboxAdScreenTest, InterstitialClosesOnlyAfterItsCountdown) {
    Show(AdKind::Interstitial);
    EXPECT_TRUE(screen.Shown());
    EXPECT_EQ(game.FindAs<ui::Text>("SandboxAdUnit")->GetText(), "Ad unit 0123456789abcdef");
    EXPECT_EQ(Countdown(), "Ad ends in 5 s");
    // Neither button is active during an interstitial's countdown, so these taps find nothing to
    // press. The Escape that follows reaches the ad but is refused by the network.
    EXPECT_FALSE(Tap("SandboxAdClose"));
    EXPECT_FALSE(Tap("SandboxAdSkip"));
    game.KeyDown(ui::Keys::Escape);
    // About 2.1 s have passed, and the 2.9 s left round up to 3.
    runtime.Advance(2);
    EXPECT_EQ(Countdown(), "Ad ends in 3 s");
    EXPECT_TRUE(network.IsShowing());

    runtime.Advance(3);
    EXPECT_EQ(Countdown(), "Ad finished");
    EXPECT_TRUE(Tap("SandboxAdClose"));
    EXPECT_FALSE(screen.Shown());
    EXPECT_EQ(listener.calls, "Displayed Revenue Hidden");
    // The screen took every key and tap while it was up.
    EXPECT_EQ(gameKeys, 0);
    EXPECT_EQ(gameTaps, 0);
    // With the ad gone, the same key reaches the game's handler again.
    game.KeyDown(ui::Keys::Escape);
    EXPECT_EQ(gameKeys, 1);
}

TEST_F(SandboxAdScreenTest, RewardedVideoPaysOnlyWhenWatchedToItsEnd) {
    const struct {
        double watched;
        const char* countdown;
        const char* button;
        const char* calls;
    } cases[] = {
        {2.5, "Reward in 3 s", "SandboxAdSkip", "Displayed Revenue Hidden"},
        {4.8, "Reward in 1 s", "SandboxAdSkip", "Displayed Revenue Hidden"},
        {5.1, "Reward earned", "SandboxAdClose", "Displayed Revenue Reward Hidden"},
        {9.0, "Reward earned", "SandboxAdClose", "Displayed Revenue Reward Hidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.watched);
        Show(AdKind::Rewarded);
        // Show has already used 0.1 s of the watched time. For 4.8 this leaves 0.2 s, shown as 1
        // s, and skipping then still pays nothing.
        runtime.Advance(c.watched - 0.1);
        EXPECT_EQ(Countdown(), c.countdown);
        EXPECT_TRUE(Tap(c.button));
        EXPECT_FALSE(screen.Shown());
        EXPECT_EQ(listener.calls, c.calls);
    }
}

TEST_F(SandboxAdScreenTest, EscapeAndTheCardAreTheAdsOwnInput) {
    Show(AdKind::Rewarded);
    EXPECT_TRUE(Tap("SandboxAdCard"));
    // The first tap's callback has been delivered by now, so this one checks that the click stays
    // reported once for the ad's whole life.
    EXPECT_TRUE(Tap("SandboxAdCard"));
    game.KeyDown(ui::Keys::Escape);  // skips
    runtime.Advance(0.1);
    EXPECT_EQ(listener.calls, "Displayed Revenue Clicked Hidden");
    EXPECT_EQ(gameKeys, 0);
}

TEST_F(SandboxAdScreenTest, MediationDebuggerFollowsTheLoadsAndClosesWithEscape) {
    SandboxMediationDebugger debugger(game, network);
    const auto text = [this] { return game.FindAs<ui::Text>("SandboxDebuggerText")->GetText(); };
    network.ShowMediationDebugger();
    ASSERT_TRUE(debugger.Shown());
    // SetUp called Initialize, but no frame has run since, so its deferred part has not yet set
    // the flag.
    EXPECT_EQ(text(),
              "SDK: not initialised\nUser consent: not given\nVerbose logging: off\nCountry: US\n"
              "Fill rate 100 %, load latency 0.5 s, ad length 5.0 s, $0.01 per impression\nNo ad unit loaded yet\n");
    network.SetHasUserConsent(true);
    Show(AdKind::Rewarded);
    // A load may complete while another ad is on screen; the list then shows one unit loaded and
    // the other showing.
    network.LoadAd(AdKind::Interstitial, "fedcba9876543210");
    runtime.Advance(1);
    EXPECT_NE(text().find("SDK: initialised\nUser consent: given\n"), std::string::npos) << text();
    EXPECT_NE(text().find("Interstitial fedcba9876543210: loaded\nRewarded 0123456789abcdef: showing\n"), std::string::npos)
        << text();
    network.Close();
    runtime.Advance(0.1);
    // The used ad keeps its line after closing, because its entry stays in the map with the flag
    // off.
    EXPECT_NE(text().find("Rewarded 0123456789abcdef: not loaded\n"), std::string::npos) << text();

    game.KeyDown(ui::Keys::Escape);
    EXPECT_FALSE(debugger.Shown());
    EXPECT_EQ(gameKeys, 0);
}

}  // namespace
}  // namespace orv::platform
