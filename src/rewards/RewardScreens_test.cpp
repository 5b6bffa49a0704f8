/*
 * Renders the grant popups, the offerwall reward, the collect reminder and the notification banner
 * into an offscreen target and checks that their content lies within the screen. Each test puts a
 * popup on a canvas of its own, opens it and passes it to Shot(), which runs the clip, draws a
 * frame and tests the bounds. The images are not compared with references: they are saved on
 * request for a person to look at.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "gameui/TablePictures.h"
#include "lobby/LobbyPictures.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlBitmaps.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Stage.h"
#include "platform/ui/StockPictures.h"
#include "rewards/AdjoeRewardClaimPopUp.h"
#include "rewards/BonusReadyPopUp.h"
#include "rewards/LapsedPlayerPopUp.h"
#include "rewards/OrvInnerNotificationPopUp.h"
#include "rewards/SecondDayPopUp.h"
#include "rewards/WelcomePopUp.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

using platform::ui::Bitmap;
using platform::ui::Rect;

// The reward popups and the banner drawn by SDL's software renderer; with
// ORV_SCREENSHOT_DIR set each is saved there as rewards_NAME.png.
class RewardScreensTest : public testing::PlayerDataTest {
protected:
    // Used for the offscreen target and for the screen size alike, so the bounds tested in Shot()
    // match the drawn area.
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        // A fatal failure in SetUp() keeps the test body from running, so no test draws without
        // SDL or fonts.
        ASSERT_TRUE(sdl.Ok());
        ASSERT_TRUE(fonts.Ok());
        PlayerDataTest::SetUp();
        platform::ui::StockPictures::Register(pictures, renderer);
        LobbyPictures::Register(pictures, renderer);
        TablePictures::Register(pictures, renderer);
        platform::ui::Screen::SetSize(kWidth, kHeight);
        stage = std::make_unique<platform::ui::Stage>(pictures, &fonts);
        Data().remoteConfigData.StartingCoinGrant = 2500;
        Data().remoteConfigData.SecondDayCoinGrant = 1500;
        Data().remoteConfigData.LapsedPlayerCoinGrant = 2000;
        Data().remoteConfigData.BonusCoins = 1500;
        Data().backend.userData.AdjoeCoinReward = 700;
    }
    void TearDown() override {
        // The stage owns the canvases and their popups, so these go before the base fixture takes
        // down the player data.
        stage.reset();
        PlayerDataTest::TearDown();
    }

    // Opens `popUp` on its own canvas, lets its clip end and draws the frame.
    Bitmap Shot(BasePopUp& popUp, const std::string& name) {
        // The caller must have opened the popup already. Sixty steps of 1/60 s give its clip one
        // second, and the isAnimating check below fails if that is too short.
        for (int i = 0; i < 60; ++i) {
            runtime.Step(1.0 / 60);
            stage->Update(1.0f / 60, 1.0f / 60);
        }
        stage->Layout();
        stage->Draw(renderer);
        Bitmap pixels = renderer.ReadPixels();
        if (const char* dir = std::getenv("ORV_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            platform::sdl::SavePng(pixels, std::filesystem::path(dir) / ("rewards_" + name + ".png"));
        }
        EXPECT_FALSE(popUp.isAnimating) << name;
        // Measured after the layout and with the clip at rest, so a popup that is still scaling or
        // sliding does not distort the result.
        const Rect r = popUp.content->WorldBounds();
        EXPECT_GE(r.x, 0) << name;
        EXPECT_GE(r.y, 0) << name;
        EXPECT_LE(r.Right(), kWidth) << name;
        EXPECT_LE(r.Bottom(), kHeight) << name;
        return pixels;
    }
    template <class T>
    T& OnCanvas(const std::string& name) {
        platform::ui::Canvas& canvas = stage->AddCanvas(name);
        return canvas.Add<T>();
    }

    platform::Runtime runtime;
    platform::sdl::SdlSystem sdl{true};
    platform::sdl::OffscreenTarget target{kWidth, kHeight};
    platform::sdl::SdlFonts fonts{platform::sdl::SdlFonts::FindDejaVu().first,
                                  platform::sdl::SdlFonts::FindDejaVu().second};
    // Built from the target and the fonts, so both must be declared above it. Members are
    // destroyed in reverse order, which lets the renderer go first.
    platform::sdl::SdlRenderer renderer{target.Renderer(), fonts};
    platform::ui::PictureRegistry pictures;
    std::unique_ptr<platform::ui::Stage> stage;
};

TEST_F(RewardScreensTest, GrantPopUpsOpenInsideTheScreen) {
    WelcomePopUp& welcome = OnCanvas<WelcomePopUp>("Welcome");
    welcome.Show(true);
    Shot(welcome, "welcome");
    // Closed without a clip, so the next picture shows the next popup alone.
    welcome.InstantlyClose();
    SecondDayPopUp& secondDay = OnCanvas<SecondDayPopUp>("SecondDay");
    secondDay.Show(true);
    Shot(secondDay, "second_day");
    secondDay.InstantlyClose();
    LapsedPlayerPopUp& lapsed = OnCanvas<LapsedPlayerPopUp>("Lapsed");
    lapsed.Show(true);
    Shot(lapsed, "lapsed_player");
    lapsed.InstantlyClose();
    AdjoeRewardClaimPopUp& adjoe = OnCanvas<AdjoeRewardClaimPopUp>("Adjoe");
    // Opened through its own method instead of Show(), with an empty completion because nothing
    // follows.
    adjoe.ShowAndClaimReward({});
    Shot(adjoe, "offerwall_reward");
    adjoe.InstantlyClose();
    BonusReadyPopUp& reminder = OnCanvas<BonusReadyPopUp>("Reminder");
    reminder.Show(true);
    Shot(reminder, "bonus_ready");
}

TEST_F(RewardScreensTest, BannerSitsAtTheTopOfTheScreen) {
    OrvInnerNotificationPopUp& banner = OnCanvas<OrvInnerNotificationPopUp>("Banner");
    banner.NotifyHourlyBonusReady();
    Shot(banner, "banner_bonus");
    // The banner's lower edge must lie above 240 of the 720 units, since y grows downwards.
    EXPECT_LT(banner.content->WorldBounds().Bottom(), kHeight / 3);
}

}  // namespace
}  // namespace orv
