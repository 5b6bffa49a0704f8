#include "store/AdScreens.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <utility>
#include <vector>

#include "app/PlayScriptTest.h"

namespace orv {
namespace {

using platform::ui::Bitmap;
using platform::ui::Color;

bool Yellowish(Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }
bool Greyish(Color c) { return std::abs(c.r - c.g) < 0.08f && std::abs(c.g - c.b) < 0.08f && c.r > 0.3f; }

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Sets environment variables for the game runs of one test.
class Environment {
public:
    explicit Environment(std::initializer_list<std::pair<const char*, const char*>> variables) {
        for (const auto& [name, value] : variables) {
            setenv(name, value, 1);
            names_.push_back(name);
        }
    }
    ~Environment() {
        for (const char* name : names_) unsetenv(name);
    }

private:
    std::vector<const char*> names_;
};

using AdScreensTest = PlayScriptTest;

TEST_F(AdScreensTest, RewardedVideosFromTheLobbyPayOnlyWhenWatchedWithTheStreakOnTheSecond) {
    ASSERT_EQ(Play(kCollectWelcome + std::string("click RVPresentButton\nwait 2\nscreenshot ") + Path("countdown.png") +
                   "\nclick SandboxAdSkip\nwait 2\n"
                   "click RVPresentButton\nwait 5.2\nscreenshot " + Path("close.png") +
                   "\nclick SandboxAdClose\nwait 1\nscreenshot " + Path("extended.png") +
                   "\nclick RVClaimWatch\nwait 5.2\nclick SandboxAdClose\nwait 1\nscreenshot " + Path("simple.png") +
                   "\nclick RVClaimClaim\nwait 3\nquit\n"),
              0)
        << Read("out.txt") << Read("err.txt");
    const std::string log = Read("out.txt") + Read("err.txt");
    // The skipped video paid nothing; each watched one its 50 coins, the second the 150 bonus too.
    EXPECT_EQ(Count(log, "Rewarded Video: closed before its end, no reward"), 1u);
    EXPECT_EQ(Count(log, "[GameManager] AddCoins 50 TotalCoinsBefore :2500 reason: WATCHED_RV"), 1u);
    EXPECT_EQ(Count(log, "[GameManager] AddCoins 50 TotalCoinsBefore :2550 reason: WATCHED_RV"), 1u);
    EXPECT_EQ(Count(log, "[GameManager] AddCoins 150 TotalCoinsBefore :2600 reason: RVStreakBonusAmount"), 1u);
    EXPECT_EQ(Count(log, "reason: WATCHED_RV"), 2u);
    EXPECT_NE(log.find("TotalCoins : 2750"), std::string::npos);

    // The ad screen: the card in the middle, skip (red) during the countdown, close (grey) after it.
    Bitmap countdown = Shot("countdown.png"), close = Shot("close.png");
    EXPECT_TRUE(Reddish(countdown.Pixel(1170, 62)));
    EXPECT_TRUE(Greyish(close.Pixel(1170, 62)));
    const Color card = countdown.Pixel(290, 180);
    EXPECT_TRUE(card.g > card.r + 0.05f && card.g > card.b);
    // The bar fills: about 40% after 2 s, full at the end.
    EXPECT_TRUE(Yellowish(countdown.Pixel(500, 420)));
    EXPECT_FALSE(Yellowish(countdown.Pixel(800, 420)));
    EXPECT_TRUE(Yellowish(close.Pixel(900, 420)));

    // The reward popup: Watch and Claim after the first video, Claim alone in the middle after the second.
    Bitmap extended = Shot("extended.png"), simple = Shot("simple.png");
    EXPECT_TRUE(Yellowish(extended.Pixel(420, 500)));
    EXPECT_TRUE(Yellowish(extended.Pixel(680, 500)));
    EXPECT_TRUE(Blueish(simple.Pixel(450, 500)));
    EXPECT_TRUE(Yellowish(simple.Pixel(550, 500)));
}

TEST_F(AdScreensTest, InterstitialAfterTheNewPlayersPacingShowsTheAdScreenAndReturnsToTheTable) {
    // A first session: 45 deals and 45 s before the first interstitial (the factor 1.5).
    std::string script = kCollectWelcome + std::string("click GameMode_JacksOrBetter\nwait 1\nclick BonusReadyLaterButton\nwait 0.5\n");
    for (int round = 0; round < 45; ++round) script += "click Deal\nwait 1\nclick Deal\nwait 1.5\n";
    script += "screenshot " + Path("ad.png") + "\nkey Space\nwait 5\nscreenshot " + Path("closable.png") +
              "\nclick SandboxAdClose\nwait 1\nscreenshot " + Path("table.png") +
              "\nclick Deal\nwait 1\nclick Deal\nwait 1.5\nclick Home\nwait 1\n";
    // Seeded: a win asks for the interstitial when its count-up ends, and a long count-up that
    // the next deal cuts short asks nothing, so the hands are fixed.
    ASSERT_EQ(Play(script, "--seed 7"), 0) << Read("out.txt") << Read("err.txt");
    const std::string log = Read("out.txt") + Read("err.txt");
    EXPECT_EQ(Count(log, "drawsSinceLastAdShown: 44"), 1u);
    EXPECT_EQ(Count(log, "ADS: Showing Interstitial"), 1u);
    EXPECT_EQ(Count(log, "they didn't tap the button!"), 1u);
    EXPECT_EQ(Count(log, "reason: WATCHED_RV"), 0u);
    // The ad took the key press; the round after it counts from 0 again, as the first round did,
    // and the return to the lobby asks once more at that count.
    EXPECT_EQ(Count(log, "drawsSinceLastAdShown: 1\n"), 3u);
    EXPECT_EQ(Count(log, "drawsSinceLastAdShown: 2\n"), 1u);
    // Every request came after a round but the last one, at the end of the return to the lobby.
    EXPECT_EQ(Count(log, "ADS: showInterstitial called..."), Count(log, "from post-draw logic") + 1);

    // Over the table: the card without a close button, then the close button; then the table again.
    Bitmap ad = Shot("ad.png"), closable = Shot("closable.png"), table = Shot("table.png");
    const Color card = ad.Pixel(290, 180);
    EXPECT_TRUE(card.g > card.r + 0.05f && card.g > card.b);
    EXPECT_FALSE(Greyish(ad.Pixel(1170, 62)));
    EXPECT_FALSE(Reddish(ad.Pixel(1170, 62)));
    EXPECT_TRUE(Greyish(closable.Pixel(1170, 62)));
    EXPECT_TRUE(Blueish(table.Pixel(290, 180)));
}

TEST_F(AdScreensTest, SandboxNetworkTakesFillRateAndRevenueFromTheEnvironment) {
    {
        Environment environment{{"ORVANTA_AD_FILL_RATE", "0"}};
        ASSERT_EQ(Play(kCollectWelcome + std::string("wait 3\nscreenshot ") + Path("nofill.png") + "\nquit\n"), 0)
            << Read("out.txt") << Read("err.txt");
    }
    const std::string noFill = Read("out.txt") + Read("err.txt");
    EXPECT_NE(noFill.find("ADS: load failed for 0000000000000000: No fill; retrying in 2 s"), std::string::npos);
    // The video button stays faded, its spinner turning.
    EXPECT_LT(Shot("nofill.png").Pixel(1100, 660).b, 0.5f);

    std::filesystem::remove_all(Path("data"));  // a new account again
    {
        Environment environment{{"ORVANTA_AD_REVENUE", "0.25"}, {"ORVANTA_AD_LATENCY", "soon"}};
        ASSERT_EQ(Play(kCollectWelcome + std::string("screenshot ") + Path("ready.png") +
                       "\nclick RVPresentButton\nwait 5.2\nclick SandboxAdClose\nwait 1\nquit\n"),
                  0)
            << Read("out.txt") << Read("err.txt");
    }
    const std::string paid = Read("out.txt") + Read("err.txt");
    EXPECT_NE(paid.find("ORVANTA_AD_LATENCY: \"soon\" is not a number of seconds; the default stays"), std::string::npos);
    EXPECT_NE(paid.find("ADS: rewarded revenue paid 0.25"), std::string::npos);
    EXPECT_NE(paid.find("reason: WATCHED_RV"), std::string::npos);
    const Color ready = Shot("ready.png").Pixel(1100, 660);
    EXPECT_TRUE(Blueish(ready) && ready.b > 0.6f);
}

}  // namespace
}  // namespace orv
