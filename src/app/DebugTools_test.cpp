#include "app/DebugTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/PlayScriptTest.h"
#include "playerdata/GameInfoFileHandler.h"

namespace orv {
namespace {

using platform::ui::Bitmap;
using platform::ui::Color;

constexpr const char* kToTableAndMenu = "click GameMode_JacksOrBetter\nwait 0.5\nkey F11\nkey F12\nwait 0.2\n";

bool Greyish(Color c) { return std::abs(c.r - c.b) < 0.1f && std::abs(c.r - c.g) < 0.1f && c.r > 0.3f; }

TEST_F(PlayScriptTest, DebugMenuIsAbsentWithoutItsSetting) {
    if (DebugTools::Enabled()) GTEST_SKIP() << "this build has the debug menu built in";
    unsetenv("ORVANTA_DEBUG_MENU");
    const std::string script = kCollectWelcome + std::string(kToTableAndMenu);
    ASSERT_EQ(Play(script + "click DebugTabCoins\n"), 1);
    const auto lastLine = std::count(script.begin(), script.end(), '\n') + 1;
    EXPECT_NE(Read("err.txt").find("line " + std::to_string(lastLine) +
                                   ": no visible node \"DebugTabCoins\" (there is none of that name)"),
              std::string::npos)
        << Read("err.txt");
    EXPECT_EQ(Play("debug royal\n"), 1);
    EXPECT_NE(Read("err.txt").find("line 1: debug commands need the debug menu"), std::string::npos) << Read("err.txt");
}

TEST_F(PlayScriptTest, DebugPanelsOpenByTheKeysAndStackTheDeck) {
    // The table's collect reminder is closed first: the keys wait while it is up.
    std::string script = kCollectWelcome + std::string("click GameMode_JacksOrBetter\nwait 1\nclick BonusReadyLaterButton\n"
                                                       "wait 0.5\nkey F11\nkey F12\nwait 0.2\n");
    const char* tabs[] = {"DebugTabCards", "DebugTabCoins", "DebugTabAds", "DebugTabAccount", "DebugTabLogs"};
    for (int i = 0; i < 5; ++i)
        script += std::string("click ") + tabs[i] + "\nwait 0.2\nscreenshot " + Path("panel" + std::to_string(i) + ".png") + "\n";
    script += "click DebugTabCoins\nclick DebugAdd100000\nwait 0.1\nprint DebugBalance\n"
              "click DebugTabCards\n"
              // Ace, ten, jack, queen, king of hearts: the king is dealt first.
              "click 13\nclick 22\nclick 23\nclick 24\nclick 25\nclick DebugSetCards\n"
              "key Space\nwait 3\nprint MiddleLabel\n";
    setenv("ORVANTA_DEBUG_MENU", "1", 1);
    const int status = Play(script);
    unsetenv("ORVANTA_DEBUG_MENU");
    ASSERT_EQ(status, 0) << Read("err.txt");
    for (int i = 0; i < 5; ++i) {
        Bitmap shot = Shot("panel" + std::to_string(i) + ".png");
        ASSERT_EQ(shot.Width(), 1280);
        // The shown panel's tab is blue, the others grey.
        for (int tab = 0; tab < 5; ++tab) {
            const Color c = shot.Pixel(22 + 160 * tab, 40);
            EXPECT_TRUE(tab == i ? Blueish(c) : Greyish(c)) << "panel " << i << " tab " << tab;
        }
    }
    // Each panel's own controls: the ace of spades' white face, the green add buttons, the
    // blue buttons of the ads and account panels, the logs panel's grey CLEAR and blue ARCHIVE.
    EXPECT_GT(Shot("panel0.png").Pixel(30, 190).r, 0.9f);
    EXPECT_TRUE(Greenish(Shot("panel1.png").Pixel(60, 218)));
    EXPECT_TRUE(Blueish(Shot("panel2.png").Pixel(40, 160)));
    EXPECT_TRUE(Blueish(Shot("panel3.png").Pixel(35, 155)));
    EXPECT_TRUE(Greyish(Shot("panel4.png").Pixel(40, 160)));
    EXPECT_TRUE(Blueish(Shot("panel4.png").Pixel(285, 160)));
    const std::string out = Read("out.txt");
    EXPECT_NE(out.find("DebugBalance: $1,025.00"), std::string::npos) << out;
    // Setting the cards closed the menu; the deal is the royal flush.
    EXPECT_NE(out.find("MiddleLabel: ROYAL FLUSH"), std::string::npos) << out;
}

// What the menu opens shows above it and takes the taps: the mediation debugger, a forced
// ad, the rating prompt.
TEST_F(PlayScriptTest, DebugMenuOpensTheMediationDebuggerAdsAndTheRatingPromptAboveItself) {
    const std::string script =
        kCollectWelcome + std::string("click GameMode_JacksOrBetter\nwait 1\nclick BonusReadyLaterButton\nwait 0.5\n") +
        "key F11\nkey F12\nwait 0.2\nclick DebugTabAds\nwait 0.2\nclick DebugAdStopper\nwait 0.5\nprint DebugAdStopper\n"
        "click DebugMediationDebugger\nwait 0.5\nprint SandboxDebuggerText\nclick SandboxDebuggerClose\n"
        "click DebugForceIS\nwait 1\nscreenshot " + Path("ad.png") + "\nwait 5\nclick SandboxAdClose\nwait 1\n"
        "click DebugTabAccount\nwait 0.2\nclick DebugRateMe\nwait 1\nscreenshot " + Path("rate.png") +
        "\nclick RateMeLater\nwait 1\n";
    setenv("ORVANTA_DEBUG_MENU", "1", 1);
    const int status = Play(script);
    unsetenv("ORVANTA_DEBUG_MENU");
    ASSERT_EQ(status, 0) << Read("err.txt");
    const std::string out = Read("out.txt");
    EXPECT_NE(out.find("DebugAdStopper: On\n"), std::string::npos) << out;
    // One print is one line: the text's line breaks are spelled out.
    EXPECT_NE(out.find("SandboxDebuggerText: SDK: initialised\\nUser consent"), std::string::npos) << out;
    EXPECT_NE(out.find("Interstitial 0000000000000000: loaded\\n"), std::string::npos) << out;
    // The ad's backdrop covers the menu's tabs; the prompt's stars show with the menu closed.
    Bitmap ad = Shot("ad.png"), rate = Shot("rate.png");
    EXPECT_FALSE(Blueish(ad.Pixel(342, 40)));
    EXPECT_FALSE(Greyish(ad.Pixel(22, 40)));
    for (int x : {472, 556, 640, 724, 808}) {
        const Color c = rate.Pixel(x, 343);
        EXPECT_TRUE(c.r > 0.8f && c.g > 0.6f && c.b < 0.4f) << x;
    }
    EXPECT_FALSE(Greyish(rate.Pixel(182, 40)));
    const Review review =
        GameInfoFileHandler::ReadFromFile(dir.Path() / "data" / GameInfoFileHandler::fileName).backend.userData.review;
    EXPECT_EQ(review.ReviewPromptsSinceLastVersion, 1);
}

}  // namespace
}  // namespace orv
