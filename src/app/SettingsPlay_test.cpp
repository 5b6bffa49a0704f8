#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "app/PlayScriptTest.h"
#include "playerdata/GameInfoFileHandler.h"

namespace orv {
namespace {

using platform::ui::Bitmap;
using platform::ui::Color;

std::string Rgb(Color c) {
    return std::to_string(int(c.r * 255)) + "," + std::to_string(int(c.g * 255)) + "," + std::to_string(int(c.b * 255));
}
bool Gold(Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }
bool Grey(Color c) { return std::abs(c.r - c.g) < 0.08f && std::abs(c.g - c.b) < 0.1f && c.r > 0.25f && c.r < 0.7f; }

TEST_F(PlayScriptTest, TheSettingsPanelSlidesInFromTheLobbyAndItsSwitchesWork) {
    ASSERT_EQ(Play(kCollectWelcome + std::string("click SettingsButton\nwait 1\nscreenshot ") + Path("settings.png") +
                   "\nclick VibrationSwitch\nwait 0.5\nscreenshot " + Path("off.png") +
                   "\nclick SettingsCloseButton\nwait 1\nscreenshot " + Path("closed.png") + "\n"),
              0)
        << Read("err.txt");
    Bitmap open = Shot("settings.png"), off = Shot("off.png"), closed = Shot("closed.png");
    // The panel covers the right of the screen with its switches on (green); the lobby to its left is dimmed.
    EXPECT_TRUE(Greenish(open.Pixel(1140, 288))) << Rgb(open.Pixel(1140, 288));
    EXPECT_TRUE(Grey(off.Pixel(1140, 288))) << Rgb(off.Pixel(1140, 288));
    EXPECT_TRUE(Greenish(off.Pixel(1140, 212)));
    EXPECT_LT(open.Pixel(90, 170).b, closed.Pixel(90, 170).b - 0.2f);
    // Closed: the lobby's top bar and its fourth tile are back where the panel was.
    EXPECT_TRUE(Blueish(closed.Pixel(1180, 46)));
    EXPECT_FALSE(Greenish(closed.Pixel(1140, 288)));
    const GameInfo saved = GameInfoFileHandler::ReadFromFile(dir.Path() / "data" / GameInfoFileHandler::fileName);
    EXPECT_FALSE(saved.localSettings.appSettings.VibrationState);
    EXPECT_TRUE(saved.localSettings.appSettings.MusicState);
}

// The content with the prompt's pacing relaxed to one draw in any session.
std::filesystem::path RelaxedAssets(const std::filesystem::path& to) {
    std::filesystem::copy(ORV_ASSETS_DIR, to, std::filesystem::copy_options::recursive);
    std::ifstream in(to / "remote-config.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    text = std::regex_replace(text, std::regex("\"sessions_until_review\": *[0-9]+"), "\"sessions_until_review\": 0");
    text = std::regex_replace(text, std::regex("\"MinDrawCountInSessionForRatingsToShow\": *[0-9]+"),
                              "\"MinDrawCountInSessionForRatingsToShow\": 1");
    std::ofstream(to / "remote-config.json") << text;
    return to;
}

TEST_F(PlayScriptTest, TheRatingPromptFollowsACountedUpWinAndTurnsToFeedbackForTwoStars) {
    const std::filesystem::path assets = RelaxedAssets(dir.Path() / "assets");
    // Thirty hands without holds: the first win brings the prompt, which stays up over the rest.
    std::string script = kCollectWelcome + std::string("click GameMode_JacksOrBetter\nwait 1\nclick BonusReadyLaterButton\nwait 0.5\n");
    for (int hand = 0; hand < 30; ++hand) script += "key Space\nwait 1.5\nkey Space\nwait 3\n";
    script += "screenshot " + Path("rate.png") + "\nclick RateMeStar1\nclick RateMeSubmit\nwait 0.5\nscreenshot " +
              Path("feedback.png") + "\nclick RateMeNoThanks\nwait 0.5\nscreenshot " + Path("after.png") + "\n";
    ASSERT_EQ(Play(script, "--seed 8 --assets \"" + assets.string() + "\""), 0) << Read("err.txt");
    Bitmap rate = Shot("rate.png"), feedback = Shot("feedback.png"), after = Shot("after.png");
    for (int x : {472, 556, 640, 724, 808}) EXPECT_TRUE(Gold(rate.Pixel(x, 343))) << x;
    EXPECT_TRUE(Greenish(rate.Pixel(770, 490)));  // submit
    EXPECT_FALSE(Gold(feedback.Pixel(472, 343)));  // no stars on the feedback panel
    EXPECT_TRUE(Greenish(feedback.Pixel(770, 490)));  // send mail
    EXPECT_FALSE(Greenish(after.Pixel(770, 490)));
    const Review review =
        GameInfoFileHandler::ReadFromFile(dir.Path() / "data" / GameInfoFileHandler::fileName).backend.userData.review;
    EXPECT_EQ(review.UserTotalReviewTimes, 1);
    EXPECT_EQ(review.ReviewPromptsSinceLastVersion, 3);
}

}  // namespace
}  // namespace orv
