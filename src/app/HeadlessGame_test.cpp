#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/PlayScriptTest.h"
#include "platform/json/Json.h"

namespace orv {
namespace {

using platform::ui::Bitmap;
using platform::ui::Color;

TEST_F(PlayScriptTest, LobbyPagesAtWideAndTabletSizesAndAVariantTap) {
    ASSERT_EQ(Play(kCollectWelcome + std::string("screenshot ") + Path("page1.png") + "\nclick PageRight\nwait 1\nscreenshot " + Path("page2.png") +
                   "\nclick PageLeft\nwait 1\nclick GameMode_DeucesWild\nwait 0.2\n"),
              0)
        << Read("err.txt");
    // 1280x720: the first page's top row starts with Jacks or Better (blue) and Deuces Wild
    // (green); the second page's with Bonus Video Poker (blue) and Double Bonus (red).
    Bitmap page1 = Shot("page1.png"), page2 = Shot("page2.png");
    ASSERT_EQ(page1.Width(), 1280);
    EXPECT_TRUE(Blueish(page1.Pixel(90, 170)));
    EXPECT_TRUE(Greenish(page1.Pixel(380, 170)));
    EXPECT_TRUE(Blueish(page2.Pixel(90, 170)));
    EXPECT_TRUE(Reddish(page2.Pixel(380, 170)));
    std::string log = Read("out.txt") + Read("err.txt");
    EXPECT_NE(log.find("DidChoseGameMode DeucesWild"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "GameInfoData.orv"));

    // 4:3: the same pages, four columns each, between wider top and bottom spacing.
    ASSERT_EQ(Play(kCloseCalendar + std::string("screenshot ") + Path("tablet1.png") + "\nkey Right\nwait 1\nscreenshot " + Path("tablet2.png") + "\n",
                   "--size 1024x768"),
              0)
        << Read("err.txt");
    Bitmap tablet1 = Shot("tablet1.png"), tablet2 = Shot("tablet2.png");
    ASSERT_EQ(tablet1.Height(), 768);
    EXPECT_TRUE(Blueish(tablet1.Pixel(85, 240)));
    EXPECT_TRUE(Greenish(tablet1.Pixel(320, 240)));
    EXPECT_TRUE(Reddish(tablet2.Pixel(320, 240)));
    // The fourth column ends inside the screen on both pages.
    EXPECT_FALSE(Blueish(tablet1.Pixel(1000, 240)));
}

// The hand history without its time stamps.
std::string Rounds(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line, out;
    while (std::getline(in, line)) {
        size_t at = line.find("\"time\":");
        if (at != std::string::npos) line.erase(at, line.find(',', at) + 1 - at);
        out += line + "\n";
    }
    return out;
}

TEST_F(PlayScriptTest, LobbyTableHomeAndTheSameCardsForTheSameSeed) {
    // The table opens with the collect reminder of the waiting hourly bonus.
    const std::string rounds = "click GameMode_JacksOrBetter\nwait 1\nclick BonusReadyLaterButton\nwait 0.5\n"
                               "key Space\nwait 2\nclick Card1\nkey Space\nwait 3\n"
                               "key Space\nwait 2\nkey Space\nwait 3\n"
                               "key Space\nwait 2\nkey Space\nwait 3\n"
                               "click Home\nwait 0.5\nscreenshot " + Path("home.png") + "\n";
    ASSERT_EQ(Play(kCollectWelcome + rounds, "--seed 11"), 0) << Read("err.txt");
    std::string first = Rounds(dir.Path() / "data" / "HandHistory.jsonl");
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 3) << first;
    EXPECT_NE(first.find("\"variant\":\"JacksOrBetter\""), std::string::npos);
    EXPECT_NE(first.find("\"held\":[0]"), std::string::npos) << first;
    // Home leads back to the lobby: its first tile is drawn again.
    EXPECT_TRUE(Blueish(Shot("home.png").Pixel(90, 170)));

    std::filesystem::rename(dir.Path() / "data", dir.Path() / "first");
    ASSERT_EQ(Play(kCollectWelcome + rounds, "--seed 11"), 0) << Read("err.txt");
    EXPECT_EQ(Rounds(dir.Path() / "data" / "HandHistory.jsonl"), first);
}

// Quit with the cards out, and again in the double-up: each next start resumes the round at
// its table, and the round's one history line adds up to the balance the player ends with.
TEST_F(PlayScriptTest, QuitMidRoundAndMidDoubleUpResumeTheRoundWithOneLineThatAddsUp) {
    setenv("ORVANTA_DEBUG_MENU", "1", 1);
    const std::string resumed = "wait 1\nclickif CalendarClose\nwait 1\nclickif BonusReadyLaterButton\nwait 0.5\n";
    const int first = Play(std::string(kCollectWelcome) +
                           "click GameMode_JacksOrBetter\nwait 1\nclick BonusReadyLaterButton\nwait 0.5\n"
                           "debug stack Js Jh 4c 9d 2s\nkey Space\nwait 2\nclick Card1\nclick Card2\nquit\n");
    const int second = Play(resumed + "print DealLabel\ndebug stack Jc 4h 4s\nkey Space\nwait 3\nkey d\nwait 1\nquit\n");
    const std::string drawn = Read("out.txt");
    const int third = Play(resumed + "click Pick1\nwait 3\nprint CashLabel\nquit\n");
    unsetenv("ORVANTA_DEBUG_MENU");
    ASSERT_EQ(first, 0) << Read("err.txt");
    ASSERT_EQ(second, 0) << Read("err.txt");
    ASSERT_EQ(third, 0) << Read("err.txt");
    EXPECT_NE(drawn.find("DealLabel: DRAW"), std::string::npos) << drawn;

    std::ifstream in(dir.Path() / "data" / "HandHistory.jsonl");
    std::vector<platform::Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(platform::ParseJson(line).value_or(platform::Json()));
    ASSERT_EQ(lines.size(), 1u);
    const platform::Json& round = lines[0];
    EXPECT_EQ(round["dealt"], (platform::Json{"Js", "Jh", "4c", "9d", "2s"}));
    EXPECT_EQ(round["held"], (platform::Json{0, 1}));
    EXPECT_EQ(round["category"], "FullHouse");
    ASSERT_EQ(round["doubleUps"].size(), 1u);
    const uint64_t win = round["coinsWon"].get<uint64_t>();
    EXPECT_EQ(round["doubleUps"][0]["stake"], win);
    const uint64_t bet = round["denomination"].get<uint64_t>() * round["betLevel"].get<uint64_t>();
    const uint64_t after = 2500 - bet + win - win + round["doubleUps"][0]["won"].get<uint64_t>();
    EXPECT_EQ(round["balanceAfter"], after);
    char cash[64];
    std::snprintf(cash, sizeof cash, "CashLabel: $%llu.%02llu", static_cast<unsigned long long>(after / 100),
                  static_cast<unsigned long long>(after % 100));
    EXPECT_NE(Read("out.txt").find(cash), std::string::npos) << Read("out.txt");
}

TEST_F(PlayScriptTest, ScreenshotOfAChosenScene) {
    auto shoot = [&](const std::string& scene) { return PlayHere({"--screenshot", Path("scene.png"), "--scene", scene}); };
    ASSERT_EQ(shoot("GamePlayScene"), 0) << Read("err.txt");
    // The table's dark-blue paytable where the lobby has its balance box.
    Color c = Shot("scene.png").Pixel(300, 60);
    EXPECT_GT(c.b, c.r + 0.2f);
    EXPECT_EQ(shoot("NoSuchScene"), 1);
}

TEST_F(PlayScriptTest, AFailingScriptExitsNonZeroWithItsLine) {
    EXPECT_EQ(Play("wait 0.1\n# nothing here\nclick GameMode_Bogus\nquit\n"), 1);
    EXPECT_NE(Read("err.txt").find("line 3: no visible node \"GameMode_Bogus\""), std::string::npos) << Read("err.txt");
    EXPECT_EQ(Play("wait a while\n"), 1);
    EXPECT_NE(Read("err.txt").find("line 1: wait wants"), std::string::npos) << Read("err.txt");
}

TEST_F(PlayScriptTest, ADueReminderShowsInTheGameWithoutADesktopService) {
    // The shipped assets with the lapsed-player reminder 30 s after the refresh that follows
    // sign-in by 5 s.
    const std::filesystem::path assets = dir.Path() / "assets";
    std::filesystem::copy(ORV_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    std::string config = Read("assets/remote-config.json");
    const std::string lapsed = "\"LapsedPlayerDuration\": 604800";
    ASSERT_NE(config.find(lapsed), std::string::npos);
    config.replace(config.find(lapsed), lapsed.size(), "\"LapsedPlayerDuration\": 30");
    std::ofstream(assets / "remote-config.json") << config;

    ASSERT_EQ(Play("wait 30\nscreenshot " + Path("before.png") + "\nwait 6\nscreenshot " + Path("reminder.png") + "\n",
                   "--assets \"" + assets.string() + "\""),
              0)
        << Read("err.txt");
    const std::string log = Read("out.txt") + Read("err.txt");
    const std::string unavailable = "closed-game reminders are unavailable";
    ASSERT_NE(log.find(unavailable), std::string::npos) << log;
    EXPECT_EQ(log.find(unavailable), log.rfind(unavailable));
    EXPECT_NE(log.find("[LocalNotifications] Reminder: 🪙2000 COIN GIFT!🪙 - FREE 🪙2000 COIN GIFT 🎁 ADDED! "
                       "Come back and CLAIM NOW!"),
              std::string::npos)
        << log;
    // Nothing else is due within the first minute.
    EXPECT_EQ(log.find("Reminder: "), log.rfind("Reminder: "));
    // The banner's coin comes down over the top bar with the reminder.
    const auto yellow = [](Color c) { return c.r > 0.6f && c.g > 0.4f && c.b < 0.3f; };
    const Color before = Shot("before.png").Pixel(307, 64), shown = Shot("reminder.png").Pixel(307, 64);
    EXPECT_FALSE(yellow(before)) << before.r << " " << before.g << " " << before.b;
    EXPECT_TRUE(yellow(shown)) << shown.r << " " << shown.g << " " << shown.b;
}

}  // namespace
}  // namespace orv
