/*
 * Checks the screen metrics, the image, scroll and particle widgets, the card painter and the
 * bitmap's byte conversion. Widget tests share a fixture that updates and lays out a canvas of 800
 * by 600, then draws it into a recording renderer whose batches are inspected. Card tests paint
 * bitmaps and sample their pixels, mostly with thresholds, so they fix where ink may and may not
 * appear rather than an exact picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/Canvas.h"
#include "platform/ui/CardPainter.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTestDoubles.h"

namespace orv::platform::ui {
namespace {

// A canvas with everything it needs to run. The context holds pointers to the other members, so a
// test keeps the fixture in place for as long as it uses the canvas.
struct Fixture {
    testing::FixedFonts fonts;
    testing::RecordingRenderer renderer;
    PictureRegistry pictures;
    UiContext ctx;
    Canvas canvas{"Root"};
    Fixture() {
        ctx.fonts = &fonts;
        ctx.pictures = &pictures;
        ctx.renderer = &renderer;
    }
    // Updates before laying out, so changes made by the update, such as a scroll offset, are in
    // the layout of the same frame. With dt 0 it serves as a plain layout pass.
    void Frame(float dt = 0) {
        canvas.Update(dt, dt);
        canvas.LayoutCanvas(ctx, {800, 600});
    }
    // Starting a frame clears the recorded batches, so each call leaves only its own drawing to
    // inspect.
    void Draw() {
        renderer.BeginFrame(Color::Black());
        canvas.Draw(ctx, Color::White());
    }
};

TEST(ScreenTest, AspectFactorBlendsFromFourThirdsToSixteenNinths) {
    // The factor falls linearly from 1 at 4:3 to 0 at 16:9 and is clamped outside that range. For
    // 1500x1000: (1.7778 - 1.5) / (1.7778 - 1.3333) = 0.625. A zero, negative or NaN dimension
    // yields 0.
    struct Case {
        float w, h, factor;
    } cases[] = {{1024, 768, 1}, {1000, 1000, 1}, {1920, 1080, 0}, {2560, 1080, 0}, {1500, 1000, 0.625f},
                 {1280, 0, 0}, {1280, -720, 0}, {std::nanf(""), 720, 0}, {1280, std::nanf(""), 0}};
    for (const Case& c : cases) EXPECT_NEAR(Screen::AspectFactor(c.w, c.h), c.factor, 1e-5) << c.w << "x" << c.h;
}

TEST(ScreenTest, NotchEmulationInsetsTheSafeArea) {
    Screen::SetSize(2436, 1125);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 2436, 1125}));
    Screen::SetNotchEmulation(true);
    Rect safe = Screen::SafeArea();
    // Screen keeps its state in statics that outlive the test, so the emulation is switched off as
    // soon as the area has been read.
    Screen::SetNotchEmulation(false);
    EXPECT_FLOAT_EQ(safe.x, 132);
    EXPECT_FLOAT_EQ(safe.Right(), 2436 - 132);
    EXPECT_FLOAT_EQ(safe.y, 0);
    EXPECT_FLOAT_EQ(safe.Bottom(), 1125 - 63);
}

TEST(ImageTest, SlicedImageKeepsItsCornersAndFillCropsTheRest) {
    Fixture f;
    // Borders of 10 on a 30x30 picture cut it into nine equal parts; the corners keep 10x10 units
    // whatever the image's size.
    f.pictures.Add("Panel", Picture{7, {0, 0, 30, 30}, 10, 10, 10, 10, {30, 30}});
    Image& img = f.canvas.Add<Image>("I", "Panel");
    img.type = Image::Type::Sliced;
    img.Place({0, 0}, {0, 0}, {0, 0}, {200, 100});
    f.Frame();
    f.Draw();
    ASSERT_EQ(f.renderer.batches.size(), 1u);
    const auto& v = f.renderer.batches[0].vertices;
    ASSERT_EQ(v.size(), 36u);  // nine quads
    // Top-left slice: 10x10 units showing the first third of the texture.
    EXPECT_EQ(v[2].position, (Vec2{10, 10}));
    EXPECT_NEAR(v[2].uv.x, 1 / 3.0f, 1e-5);
    // Bottom-right slice ends at the corner.
    EXPECT_EQ(v[34].position, (Vec2{200, 100}));

    img.fillAmount = 0.25f;  // 50 of 200 units: the right column is gone, the centre cut
    f.Draw();
    float right = 0;
    for (const Vertex& p : f.renderer.batches[0].vertices) right = std::max(right, p.position.x);
    EXPECT_FLOAT_EQ(right, 50);
    // Two remaining columns by three rows make 6 quads of 4 vertices.
    EXPECT_EQ(f.renderer.batches[0].vertices.size(), 24u);
    img.fillAmount = 0;
    f.Draw();
    // An empty fill adds no quads, and a flush without indices issues no draw call.
    EXPECT_TRUE(f.renderer.batches.empty());
}

TEST(ScrollViewTest, ElasticEdgeResistsAndSpringsBack) {
    Fixture f;
    ScrollView& view = f.canvas.Add<ScrollView>("V");
    view.Place({0, 0}, {0, 0}, {0, 0}, {100, 100});
    view.Content().Add<Node>("Tall").sizeDelta = {0, 300};
    f.Frame();
    f.Frame();
    // Content 300 high in a view of 100 leaves 200 to scroll.
    ASSERT_FLOAT_EQ(view.MaxOffset(), 200);

    view.BeginDrag();
    view.Drag({0, 150});  // pull down past the top
    EXPECT_LT(view.Offset(), 0);
    EXPECT_GT(view.Offset(), -100);  // less than the pointer moved
    view.Drag({0, 5000});
    EXPECT_GT(view.Offset(), -100);  // never more than one view length
    view.EndDrag();
    // One second of frames is enough for the spring to settle on exactly 0, not merely near it.
    for (int i = 0; i < 60; ++i) f.Frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(view.Offset(), 0);

    view.movement = ScrollView::Movement::Clamped;
    view.BeginDrag();
    // Dragging up raises the offset. The clamped mode stops it at the maximum of 200, where the
    // elastic mode would let it run over.
    view.Drag({0, -1000});
    EXPECT_FLOAT_EQ(view.Offset(), 200);
    EXPECT_FLOAT_EQ(view.ScrollPosition(), 1);
    view.EndDrag();
    view.SetScrollPosition(0.25f);
    // A quarter of the 200 units of range.
    EXPECT_FLOAT_EQ(view.Offset(), 50);
    f.Frame();
    // The offset reaches the content only through a layout, hence the frame before this check. The
    // view sits at y 0, so the content starts 50 above it.
    EXPECT_FLOAT_EQ(view.Content().WorldBounds().y, -50);
}

TEST(ScrollViewTest, ReleasedDragGlidesAndSlowsDown) {
    Fixture f;
    ScrollView& view = f.canvas.Add<ScrollView>("V");
    view.Place({0, 0}, {0, 0}, {0, 0}, {100, 100});
    // Tall enough that the glide cannot reach the end and stop early: even at a steady 20 units a
    // frame, the 32 frames after release would cover 640 of the 4900 units of range.
    view.Content().Add<Node>("Tall").sizeDelta = {0, 5000};
    f.Frame();
    f.Frame();
    view.BeginDrag();
    for (int i = 0; i < 5; ++i) {
        view.Drag({0, -20});
        // A frame passes after each drag, so the movement has a speed to carry on with after
        // release.
        f.Frame(1 / 60.0f);
    }
    view.EndDrag();
    float released = view.Offset();
    f.Frame(1 / 60.0f);
    float step1 = view.Offset() - released;
    for (int i = 0; i < 30; ++i) f.Frame(1 / 60.0f);
    float before = view.Offset();
    f.Frame(1 / 60.0f);
    float step2 = view.Offset() - before;
    EXPECT_GT(step1, 0);
    EXPECT_GT(step2, 0);
    EXPECT_LT(step2, step1);
}

TEST(ParticleSystemTest, PoolCapsParticlesAndRecyclesTheDead) {
    Fixture f;
    ParticleSystem& p = f.canvas.Add<ParticleSystem>("P", 10);
    ParticleSystem::Emission e;
    e.lifeMin = e.lifeMax = 0.5f;
    // Emit returns how many particles were really started: 10 of the 15 asked for, as the pool is
    // then full.
    EXPECT_EQ(p.Emit(15, e), 10u);
    EXPECT_EQ(p.Alive(), 10u);
    f.Frame(0.25f);
    f.Draw();
    ASSERT_EQ(f.renderer.batches.size(), 1u);
    // Ten live particles at 4 vertices each, all in a single batch.
    EXPECT_EQ(f.renderer.batches[0].vertices.size(), 40u);
    // The age is now 0.55, past the lifetime of 0.5, so every slot is free again and the next Emit
    // gets all it asks for.
    f.Frame(0.3f);
    EXPECT_EQ(p.Alive(), 0u);
    EXPECT_EQ(p.Emit(3, e), 3u);
    EXPECT_EQ(p.Capacity(), 10u);
}

TEST(CardPainterTest, PictureNamesFollowTheCardScheme) {
    using S = CardPainter::Suit;
    // The wild mark applies to twos only: the three of clubs is passed as wild and still gets the
    // plain name.
    struct Case {
        int rank;
        S suit;
        bool wild;
        const char* name;
    } cases[] = {{1, S::Spades, false, "Card_A_Spades"},     {7, S::Hearts, false, "Card_7s_Hearts"},
                 {10, S::Diamonds, false, "Card_10s_Diamonds"}, {2, S::Hearts, true, "Card_2s_W_Hearts"},
                 {2, S::Hearts, false, "Card_2s_Hearts"},    {3, S::Clubs, true, "Card_3s_Clubs"},
                 {11, S::Clubs, false, "Card_J_Clubs"},      {12, S::Hearts, false, "Card_Q_Hearts"},
                 {13, S::Spades, false, "Card_K_Spades"}};
    for (const Case& c : cases) EXPECT_EQ(CardPainter::PictureName(c.rank, c.suit, c.wild), c.name);
}

TEST(CardPainterTest, DeckRegistersEveryPictureAndFacesShowTheirSuitColour) {
    testing::FixedFonts fonts;
    testing::RecordingRenderer renderer;
    PictureRegistry pictures;
    CardPainter painter(fonts, 100, 140);
    painter.RegisterDeck(pictures, renderer);
    // 52 ordinary faces, 4 wild twos, the joker and the back.
    EXPECT_EQ(pictures.Names().size(), 52u + 4u + 2u);
    for (const char* name : {"Card_A_Hearts", "Card_10s_Spades", "Card_2s_W_Diamonds", "Card_Joker", "Card_Back"}) {
        EXPECT_NE(pictures.Find(name), nullptr) << name;
    }
    // A name that merely contains the constructed one is found by containment.
    EXPECT_EQ(pictures.FindContaining("Card_2s_W_"), pictures.Find("Card_2s_W_Spades"));

    Bitmap ace = painter.Face(1, CardPainter::Suit::Hearts);
    // The middle of a 100x140 face, where the ace has its large suit mark.
    Color centre = ace.Pixel(50, 70);
    EXPECT_GT(centre.r, 0.7f);
    EXPECT_LT(centre.g, 0.3f);
    Color paper = ace.Pixel(50, 10);
    EXPECT_GT(paper.g, 0.9f);
    EXPECT_FLOAT_EQ(ace.Pixel(0, 0).a, 0);  // rounded corner
    Color back = painter.Back().Pixel(50, 20);
    EXPECT_GT(back.b, back.r + 0.2f);

    // No such rank: a blank face, not a read past the rank labels.
    for (int rank : {0, 14, -3}) {
        Bitmap blank = painter.Face(rank, CardPainter::Suit::Hearts);
        // The same spot that is red on the ace of hearts must show paper.
        EXPECT_GT(blank.Pixel(50, 70).g, 0.9f) << rank;
    }
}

TEST(CardPainterTest, NumberCardPipsKeepClearOfTheCornerIndices) {
    testing::FixedFonts fonts;
    CardPainter painter(fonts, 100, 140);
    // Between the corner suit (up to x 18) and the outer pip columns (from x 26) the paper
    // shows all the way down, on the left and, mirrored, on the right.
    for (int rank = 2; rank <= 10; ++rank) {
        for (CardPainter::Suit suit : {CardPainter::Suit::Hearts, CardPainter::Suit::Spades}) {
            Bitmap face = painter.Face(rank, suit);
            for (int y = 34; y <= 106; ++y) {
                // 76 and 79 are the mirror images of 23 and 20 on a face 100 wide (99 - x).
                for (int x : {20, 23, 76, 79}) {
                    // Green is low in red ink and in dark ink alike, so one threshold finds a
                    // stray pip of either suit.
                    ASSERT_GT(face.Pixel(x, y).g, 0.9f) << "rank " << rank << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(CardPainterTest, CornerIndicesStayInsideTheirColumnForEveryRank) {
    // The fake font draws "10" 26 px wide at this size: wider than the corner column.
    testing::FixedFonts fonts;
    CardPainter painter(fonts, 100, 140);
    const Color ink = CardPainter::SuitColor(CardPainter::Suit::Spades);
    // Matches nearly pure, opaque ink; pixels blended with the paper along an edge do not count.
    auto isInk = [&](Color c) { return std::fabs(c.r - ink.r) < 0.05f && std::fabs(c.b - ink.b) < 0.05f && c.a > 0.9f; };
    for (int rank = 1; rank <= 13; ++rank) {
        Bitmap face = painter.Face(rank, CardPainter::Suit::Spades);
        // Without this flag a face with no index at all would pass every check for clear columns.
        bool marked = false;
        for (int y = 3; y < 28; ++y) {
            // The border columns stay clear at both corners (the lower one is the upper turned round)...
            for (int x : {0, 1, 98, 99}) {
                ASSERT_FALSE(isInk(face.Pixel(x, y))) << "rank " << rank << " at " << x << "," << y;
                // Turning the face maps (x, y) to (99 - x, 139 - y). The four columns map onto
                // each other, so the same x values serve both corners.
                ASSERT_FALSE(isInk(face.Pixel(x, 139 - y))) << "rank " << rank << " at " << x << "," << 139 - y;
            }
            // ...and the index ends before the court frame and the pips begin.
            for (int x = 22; x < 24; ++x) ASSERT_FALSE(isInk(face.Pixel(x, y))) << "rank " << rank;
            marked = marked || isInk(face.Pixel(12, y));
        }
        EXPECT_TRUE(marked) << "rank " << rank << " has no corner index";
    }
}

TEST(CardPainterTest, CourtCardsShowADoubleHeadedFigureOfTheirOwn) {
    testing::FixedFonts fonts;
    CardPainter painter(fonts, 200, 280);
    // Inside the court frame (x 54 to 145, y 51 to 230): the picture turned by 180 degrees
    // is the same picture, and king, queen and jack differ from each other.
    auto frame = [](const Bitmap& face) {
        std::vector<Color> inside;
        for (int y = 60; y < 222; y += 3)
            for (int x = 60; x < 140; x += 3) inside.push_back(face.Pixel(x, y));
        return inside;
    };
    // Counts the samples whose three channel differences add up to more than 0.3. The comparison
    // binds last, so each sample adds 0 or 1 to the count, not the difference itself.
    auto differences = [](const std::vector<Color>& a, const std::vector<Color>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            n += std::fabs(a[i].r - b[i].r) + std::fabs(a[i].g - b[i].g) + std::fabs(a[i].b - b[i].b) > 0.3f;
        return n;
    };
    for (CardPainter::Suit suit : {CardPainter::Suit::Hearts, CardPainter::Suit::Clubs}) {
        std::vector<std::vector<Color>> figures;
        for (int rank = 11; rank <= 13; ++rank) {
            Bitmap face = painter.Face(rank, suit);
            int mirrored = 0, colourful = 0;
            // Compares the upper half of the figure with its turned counterpart: (60, 60) against
            // (139, 219).
            for (int y = 60; y < 140; ++y) {
                for (int x = 60; x < 140; ++x) {
                    Color a = face.Pixel(x, y), b = face.Pixel(199 - x, 279 - y);
                    mirrored += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.05f;
                    colourful += std::fabs(a.r - a.b) > 0.3f || a.b > a.r + 0.2f;
                }
            }
            // Allows 3% of the 6400 pixels to differ, so at least 6209 must match.
            EXPECT_GT(mirrored, 80 * 80 * 97 / 100) << "rank " << rank;
            // A blank frame would be symmetrical too, so more than a fifth of the pixels must also
            // be clearly tinted, which neither paper nor grey is.
            EXPECT_GT(colourful, 80 * 80 / 5) << "rank " << rank << ": no figure drawn";
            figures.push_back(frame(face));
        }
        // The figures are stored by rank: jack, queen, king.
        EXPECT_GT(differences(figures[0], figures[1]), 40);
        EXPECT_GT(differences(figures[1], figures[2]), 40);
        EXPECT_GT(differences(figures[0], figures[2]), 40);
    }
}

TEST(BitmapTest, ColourComponentsBecomeClampedBytes) {
    Bitmap b(1, 1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN becomes 0, values beyond 0 to 1 are clamped, and 0.5 * 255 = 127.5 rounds up to 128. The
    // bytes are in the order red, green, blue, alpha.
    b.SetPixel(0, 0, {nan, 2.0f, -1.0f, 0.5f});
    const uint8_t* p = b.Data();
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(p[3], 128);
}

TEST(ImageTest, BrokenLayoutValuesDrawNothing) {
    Fixture f;
    // The texture size is left at zero, so slicing cannot turn the borders into texture
    // coordinates by dividing by it.
    f.pictures.Add("Unsized", Picture{7, {0, 0, 30, 30}, 10, 10, 10, 10, {}});
    Image& broken = f.canvas.Add<Image>("Broken");
    broken.Place({0, 0}, {0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {50, 50});
    Image& unsized = f.canvas.Add<Image>("Unsized", "Unsized");
    unsized.type = Image::Type::Sliced;
    unsized.Place({0, 0}, {0, 0}, {100, 0}, {50, 50});
    f.Frame();
    f.Draw();
    // The NaN-placed image gives no vertices; the picture without a texture size is drawn
    // whole, with finite texture coordinates.
    ASSERT_EQ(f.renderer.batches.size(), 1u);
    ASSERT_EQ(f.renderer.batches[0].vertices.size(), 4u);
    for (const Vertex& v : f.renderer.batches[0].vertices) {
        EXPECT_TRUE(std::isfinite(v.uv.x) && std::isfinite(v.uv.y));
        // Starting at 100 identifies the surviving quad as the unsized image, not the one placed
        // at NaN.
        EXPECT_GE(v.position.x, 100);
    }
}

}  // namespace
}  // namespace orv::platform::ui
