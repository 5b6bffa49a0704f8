/*
 * Checks the renderer by drawing into a 64x48 off-screen target and comparing pixels read back, so
 * blending, tinting and clipping are tested by their result. Other cases cover the text cache and
 * its generation counter, a text node drawn through a canvas, and PNG files saved, loaded and
 * registered from a temporary folder. The renderer cases share a fixture that builds SDL, target,
 * fonts and renderer anew for each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlBitmaps.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "testing/TempDir.h"

namespace orv::platform::sdl {
namespace {

using ui::Color;
using ui::Vertex;

// Member order matters: SDL starts before the target and fonts that use it, and destruction runs
// in reverse, so the renderer releases its textures while the target still exists.
class SdlRendererTest : public ::testing::Test {
protected:
    SdlSystem system{true};
    OffscreenTarget target{64, 48};
    SdlFonts fonts{SdlFonts::FindDejaVu().first, SdlFonts::FindDejaVu().second};
    SdlRenderer renderer{target.Renderer(), fonts};

    // Uses the corner and index order that DrawAxisAlignedQuads accepts, so these quads test the
    // blit path and not the triangle geometry.
    void Quad(ui::TextureId texture, ui::Rect r, Color c) {
        Vertex v[4] = {{{r.x, r.y}, c, {0, 0}}, {{r.Right(), r.y}, c, {1, 0}}, {{r.Right(), r.Bottom()}, c, {1, 1}},
                       {{r.x, r.Bottom()}, c, {0, 1}}};
        int idx[6] = {0, 1, 2, 0, 2, 3};
        renderer.DrawTriangles(texture, v, 4, idx, 6);
    }
};

TEST_F(SdlRendererTest, DrawsHeadlessIntoMemory) {
    ASSERT_TRUE(system.Ok());
    ASSERT_TRUE(target.Ok());
    EXPECT_EQ(renderer.OutputSize(), (ui::Vec2{64, 48}));
    renderer.BeginFrame(Color::FromBytes(0, 0, 255));
    Quad(ui::kNoTexture, {8, 8, 16, 16}, Color::FromBytes(255, 0, 0));
    // A texture tinted by the vertex colour, half transparent over the background.
    ui::TextureId white = renderer.CreateTexture(ui::Bitmap(4, 4, Color::White()));
    ASSERT_NE(white, ui::kNoTexture);
    Quad(white, {40, 8, 16, 16}, Color::FromBytes(0, 255, 0, 128));
    // A translucent plain fill blends too.
    Quad(ui::kNoTexture, {26, 30, 10, 10}, Color::FromBytes(255, 0, 0, 128));
    // Clipped: only the part inside the clip rectangle is drawn.
    renderer.SetClip(ui::Rect{0, 30, 20, 18});
    // The quad covers rows 26 to 47 but the clip starts at row 30 and ends before column 20. Pixel
    // (10, 40) therefore turns white, while (10, 27) and (40, 40) stay blue.
    Quad(ui::kNoTexture, {0, 26, 64, 22}, Color::White());
    // A clip from a broken layout (NaN) clips everything away.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    renderer.SetClip(ui::Rect{nan, 0, 64, 48});
    // Were the NaN clip taken as starting at 0, this quad would whiten pixel (2, 2), which is
    // expected to stay blue.
    Quad(ui::kNoTexture, {0, 0, 6, 6}, Color::White());
    renderer.SetClip(std::nullopt);
    renderer.EndFrame();

    ui::Bitmap pixels = renderer.ReadPixels();
    ASSERT_EQ(pixels.Width(), 64);
    // Allows about 5 of 255 levels per channel for blend rounding; alpha is not compared.
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    };
    EXPECT_TRUE(near(pixels.Pixel(16, 16), Color::FromBytes(255, 0, 0)));
    EXPECT_TRUE(near(pixels.Pixel(2, 2), Color::FromBytes(0, 0, 255)));
    // Green at alpha 128 over blue leaves 128 of green and 255 - 128 = 127 of blue.
    EXPECT_TRUE(near(pixels.Pixel(48, 16), Color::FromBytes(0, 128, 127))) << pixels.Pixel(48, 16).g;
    EXPECT_TRUE(near(pixels.Pixel(10, 40), Color::White()));
    EXPECT_TRUE(near(pixels.Pixel(40, 40), Color::FromBytes(0, 0, 255)));
    EXPECT_TRUE(near(pixels.Pixel(10, 27), Color::FromBytes(0, 0, 255)));
    EXPECT_TRUE(near(pixels.Pixel(30, 34), Color::FromBytes(128, 0, 127))) << pixels.Pixel(30, 34).r;
}

TEST_F(SdlRendererTest, FontMeasuresAndTextIsCached) {
    ASSERT_TRUE(fonts.Ok());
    EXPECT_GT(fonts.Width("WWWW", 20, false), fonts.Width("iiii", 20, false));
    EXPECT_GT(fonts.Width("Bold", 20, true), fonts.Width("Bold", 20, false));
    EXPECT_GT(fonts.LineHeight(40), fonts.LineHeight(20));
    ui::TextTexture a = renderer.Text("Hello", 20, false);
    EXPECT_EQ(a.width, static_cast<int>(fonts.Width("Hello", 20, false)));
    // The same texture id shows a cache hit; the bold face on the next line must get its own
    // entry.
    EXPECT_EQ(renderer.Text("Hello", 20, false).texture, a.texture);
    EXPECT_NE(renderer.Text("Hello", 20, true).texture, a.texture);

    // Dropping the cache is announced by a new generation; texts drawn later re-render.
    renderer.textCacheLimit = 1;
    uint64_t generation = renderer.TextCacheGeneration();
    // Regular and bold "Hello" make two entries, which exceeds the limit of 1, so the cache is
    // emptied here.
    renderer.BeginFrame(Color::Black());
    EXPECT_GT(renderer.TextCacheGeneration(), generation);
    // A zero size shows that the texture itself was destroyed, not just its cache entry.
    EXPECT_EQ(renderer.TextureSize(a.texture), (ui::Vec2{}));
}

TEST_F(SdlRendererTest, TextIsDrawnWhereItsNodeIs) {
    ui::PictureRegistry pictures;
    ui::UiContext ctx;
    ctx.fonts = &fonts;
    ctx.pictures = &pictures;
    ctx.renderer = &renderer;
    ui::Canvas canvas;
    ui::Text& text = canvas.Add<ui::Text>("T", "<b>II</b>", 30);
    text.Place({0, 0}, {0, 0}, {32, 0}, {32, 48});
    canvas.LayoutCanvas(ctx, {64, 48});
    renderer.BeginFrame(Color::Black());
    canvas.Draw(ctx, Color::White());
    ui::Bitmap pixels = renderer.ReadPixels();
    int leftLit = 0, rightLit = 0;
    for (int y = 0; y < 48; ++y) {
        // Adds 1 for each bright pixel, to the left count for columns 0 to 31 and to the right
        // count for 32 to 63.
        for (int x = 0; x < 64; ++x) (x < 32 ? leftLit : rightLit) += pixels.Pixel(x, y).r > 0.5f;
    }
    EXPECT_EQ(leftLit, 0);
    EXPECT_GT(rightLit, 50);
}

TEST(SdlBitmapsTest, PngRoundTripAndUnreadableFile) {
    SdlSystem system(true);
    orv::testing::TempDir dir;
    ui::Bitmap b(5, 3, Color::FromBytes(10, 20, 30, 255));
    // A translucent pixel in the last corner checks that alpha and the row layout survive the
    // round trip exactly.
    b.SetPixel(4, 2, Color::FromBytes(200, 100, 50, 128));
    ASSERT_TRUE(SavePng(b, dir.Path() / "x.png"));
    ui::Bitmap back = LoadPng(dir.Path() / "x.png");
    ASSERT_EQ(back.Width(), 5);
    ASSERT_EQ(back.Height(), 3);
    EXPECT_EQ(back.Pixel(0, 0), Color::FromBytes(10, 20, 30, 255));
    EXPECT_EQ(back.Pixel(4, 2), Color::FromBytes(200, 100, 50, 128));
    EXPECT_TRUE(LoadPng(dir.Path() / "missing.png").Empty());
    // Saving does not create the missing folder, so it has to report failure.
    EXPECT_FALSE(SavePng(b, dir.Path() / "no-such-dir" / "x.png"));
}

TEST_F(SdlRendererTest, PngFolderRegistersPicturesByFileName) {
    orv::testing::TempDir dir;
    ASSERT_TRUE(SavePng(ui::Bitmap(8, 4, Color::White()), dir.Path() / "Icon_Trophy.png"));
    ASSERT_TRUE(SavePng(ui::Bitmap(2, 2, Color::White()), dir.Path() / "Banner.png"));
    { std::ofstream(dir.Path() / "notes.txt") << "not a picture"; }
    { std::ofstream(dir.Path() / "Broken.png") << "not a png"; }
    ui::PictureRegistry pictures;
    // Two of the four files count: the text file and the undecodable PNG are passed over without
    // failing the call.
    EXPECT_EQ(RegisterPngFolder(dir.Path(), pictures, renderer), 2);
    ASSERT_NE(pictures.Find("Icon_Trophy"), nullptr);
    EXPECT_EQ(pictures.Find("Icon_Trophy")->region, (ui::Rect{0, 0, 8, 4}));
    EXPECT_EQ(pictures.Find("notes"), nullptr);
    EXPECT_EQ(RegisterPngFolder(dir.Path() / "missing", pictures, renderer), 0);
}

}  // namespace
}  // namespace orv::platform::sdl
