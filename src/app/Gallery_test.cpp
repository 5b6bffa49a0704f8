/*
 * Checks the gallery by what it draws and how it reacts. The fixture renders it offscreen at
 * 1280x720 and reads the pixels back, and the tests find nodes by name and sample colours at
 * relative points of their bounds. Taps and keys go straight to the stage. A last test runs the
 * built program as a separate process and inspects the PNG it writes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/AppCore.h"
#include "app/Gallery.h"
#include "platform/audio/HeadlessAudioPlayer.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlBitmaps.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "testing/TempDir.h"

namespace orv {
namespace {

using platform::ui::Bitmap;
using platform::ui::Color;
using platform::ui::Node;
using platform::ui::Rect;

// Relative point of a node's screen rectangle.
Color At(const Bitmap& pixels, const Node& node, float fx, float fy) {
    Rect r = node.WorldBounds();
    return pixels.Pixel(static_cast<int>(r.x + r.width * fx), static_cast<int>(r.y + r.height * fy));
}

// Blue may be a little lower than the rest, so a slightly warm white still counts as paper.
bool IsPaper(Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.85f; }

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(system.Ok());
        platform::ui::Screen::SetSize(1280, 720);
        ASSERT_TRUE(core.Ok());
        core.Build(Gallery::Create);
        // Frames must run before the read, as the renderer's pixels are copied once here and the
        // layout test samples that copy.
        core.Frame(0.0);
        core.Frame(1.0 / 60);
        pixels = core.Renderer().ReadPixels();
    }
    Node& Find(const char* name) {
        Node* n = core.Stage().Find(name);
        EXPECT_NE(n, nullptr) << name;
        return *n;
    }

    // Members are built in this order and destroyed in reverse: the core draws with the target's
    // renderer, so it has to come after the target and go before it.
    platform::sdl::SdlSystem system{true};
    platform::sdl::OffscreenTarget target{1280, 720};
    AppCore core{target.Renderer(), true};
    Bitmap pixels;
};

TEST_F(GalleryTest, DrawnRegionsMatchTheLayout) {
    ASSERT_EQ(pixels.Width(), 1280);
    ASSERT_EQ(pixels.Height(), 720);

    // Every card is laid out inside the cards panel and shows paper at its top middle.
    Rect panel = Find(Gallery::kCardsPanel).WorldBounds();
    for (const char* card : {"Card_A_Spades", "Card_10s_Hearts", "Card_K_Clubs", "Card_7s_Diamonds",
                             "Card_2s_W_Hearts", "Card_Joker"}) {
        Node& n = Find(card);
        Rect r = n.WorldBounds();
        EXPECT_TRUE(r.x >= panel.x && r.Right() <= panel.Right() && r.y >= panel.y && r.Bottom() <= panel.Bottom())
            << card;
        EXPECT_TRUE(IsPaper(At(pixels, n, 0.5f, 0.08f))) << card;
    }
    Color heart = At(pixels, Find("Card_A_Hearts"), 0.5f, 0.5f);
    EXPECT_GT(heart.r, 0.6f);
    EXPECT_LT(heart.g, 0.3f);
    Color back = At(pixels, Find("Card_Back"), 0.5f, 0.2f);
    EXPECT_GT(back.b, back.r + 0.2f);

    // Sampled a tenth of the way in, clear of the label in the middle.
    Color normal = At(pixels, Find(Gallery::kNormalButton), 0.1f, 0.5f);
    EXPECT_GT(normal.g, normal.r + 0.2f);
    Color pressed = At(pixels, Find(Gallery::kPressedButton), 0.1f, 0.5f);
    EXPECT_GT(pressed.b, pressed.r + 0.2f);
    Color disabled = At(pixels, Find(Gallery::kDisabledButton), 0.1f, 0.5f);
    EXPECT_LT(std::abs(disabled.r - disabled.b), 0.1f);
    EXPECT_LT(disabled.r, normal.g);

    // The progress bar is lit up to its fill amount and dark beyond.
    auto& fill = dynamic_cast<platform::ui::Image&>(Find(Gallery::kProgressFill));
    // These limits keep both samples below well away from the fill's edge.
    ASSERT_GT(fill.fillAmount, 0.3f);
    ASSERT_LT(fill.fillAmount, 0.9f);
    // Halfway through the lit part and halfway through the rest: a fill of 0.6 is sampled at 0.3
    // and 0.8.
    Color lit = At(pixels, fill, fill.fillAmount / 2, 0.5f);
    Color unlit = At(pixels, fill, (1 + fill.fillAmount) / 2, 0.5f);
    EXPECT_GT(lit.r, 0.7f);
    EXPECT_LT(unlit.r, 0.2f);

    // Gaps between panels show the table felt.
    Rect buttons = Find("ButtonsPanel").WorldBounds();
    // The middle of the gap: the cards panel ends at 856 and the buttons start at 872, which gives
    // x 864.
    Color felt = pixels.Pixel(static_cast<int>(panel.Right() + buttons.x) / 2, 300);
    EXPECT_GT(felt.g, felt.r + 0.15f);
}

TEST_F(GalleryTest, ButtonClickCountsAndDisabledButtonIgnoresTaps) {
    auto tap = [&](const char* name) {
        platform::ui::Rect r = Find(name).WorldBounds();
        core.Stage().PointerDown(r.Center());
        core.Stage().PointerUp(r.Center());
        core.Frame(1.0 / 60);
    };
    tap(Gallery::kNormalButton);
    tap(Gallery::kNormalButton);
    tap(Gallery::kDisabledButton);
    auto& count = dynamic_cast<platform::ui::Text&>(Find(Gallery::kClickCount));
    EXPECT_EQ(count.GetText(), "Clicks: <b>2</b>");
    auto& audio = dynamic_cast<platform::HeadlessAudioPlayer&>(core.Audio());
    // Two sounds for three taps: the disabled button is silent as well as uncounted.
    EXPECT_EQ(audio.PlayedClips(), (std::vector<std::string>{"click", "click"}));
}

TEST_F(GalleryTest, ReplacedGalleryLeavesNoShortcutBehind) {
    // SetUp has already built one gallery, so this one replaces it.
    core.Build(Gallery::Create);
    core.Frame(1.0 / 60);  // the old canvas is gone now
    core.Stage().KeyDown(' ');
    auto& count = dynamic_cast<platform::ui::Text&>(Find(Gallery::kClickCount));
    // Exactly one click on the new counter, which started from zero: the key reached the new
    // button once.
    EXPECT_EQ(count.GetText(), "Clicks: <b>1</b>");
}

TEST(OrvantaCommandTest, ScreenshotWritesAPngOfTheRequestedSizeWithoutADisplay) {
    orv::testing::TempDir dir;
    std::string file = (dir.Path() / "gallery.png").string();
    // Unsetting both display variables makes the program run as on a machine without a screen.
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY \"") + ORV_APP_EXECUTABLE +
                          "\" --gallery --screenshot \"" + file + "\" --size 1024x768 --assets \"" + ORV_ASSETS_DIR + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    platform::sdl::SdlSystem system(true);
    Bitmap png = platform::sdl::LoadPng(file);
    EXPECT_EQ(png.Width(), 1024);
    EXPECT_EQ(png.Height(), 768);
    // The 16:9 gallery is centred on a 4:3 screen: felt above it, cards in the middle.
    Color above = png.Pixel(512, 40);
    // At 1024 wide the gallery is 576 high, leaving (768 - 576) / 2 = 96 above it, so y 40 is
    // outside the frame.
    EXPECT_GT(above.g, above.r + 0.15f);

    // A size without a height must end in a failing exit status.
    EXPECT_NE(std::system((std::string("\"") + ORV_APP_EXECUTABLE + "\" --size 12 >/dev/null 2>&1").c_str()), 0);
}

}  // namespace
}  // namespace orv
