/*
 * Checks rich-text parsing and text layout with a fake font whose widths can be worked out by
 * hand: a byte is half the pixel size wide, 0.6 of it in bold, and a line is 1.25 sizes high. The
 * parser tests look at spans alone. The layout tests ask a Text for sizes, lines and pieces
 * through a context that has no renderer; one test attaches a recording renderer and compares the
 * quads that were drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDoubles.h"

namespace orv::platform::ui {
namespace {

TEST(RichTextTest, TagsBecomeStyledSpans) {
    // The last colour tag is left open on purpose: it still applies up to the end of the string.
    auto spans = RichText::Parse("a<color=#FF0000>b<b>c</b></color><size=30>d</size><sprite=2>e<color=gold>f");
    ASSERT_EQ(spans.size(), 7u);
    EXPECT_EQ(spans[0].text, "a");
    EXPECT_FALSE(spans[0].color);
    EXPECT_EQ(spans[1].text, "b");
    EXPECT_EQ(spans[1].color, Color::FromBytes(255, 0, 0));
    EXPECT_EQ(spans[2].text, "c");
    EXPECT_TRUE(spans[2].bold);
    EXPECT_EQ(spans[2].color, Color::FromBytes(255, 0, 0));
    EXPECT_EQ(spans[3].text, "d");
    EXPECT_EQ(spans[3].size, 30);
    // Closing the bold and colour tags must restore the plain style, or "d" would inherit it.
    EXPECT_FALSE(spans[3].bold);
    EXPECT_EQ(spans[4].sprite, 2);
    EXPECT_EQ(spans[5].text, "e");
    EXPECT_EQ(spans[6].color, Color::FromBytes(255, 215, 0));
}

TEST(RichTextTest, UnknownOrMalformedTagsStayLiteral) {
    const char* cases[] = {"1 < 2 > 0", "<color=#GG0000>x", "<color=nosuch>x", "</b>x", "<size=abc>x",
                           "<sprite=-1>x", "<i>x</i>", "<b", "<color=#FF0000"};
    for (const char* text : cases) {
        // The literal text may come back in several spans, so only the joined text is compared,
        // not the span count.
        auto spans = RichText::Parse(text);
        std::string joined;
        for (const auto& s : spans) joined += s.text;
        EXPECT_EQ(joined, text) << text;
    }
}

// The context points at the fixture's own fonts and pictures, so the fixture must stay in place
// and outlive any use of ctx.
struct TextFixture {
    testing::FixedFonts fonts;
    PictureRegistry pictures;
    UiContext ctx;
    TextFixture() {
        ctx.fonts = &fonts;
        ctx.pictures = &pictures;
        // A sprite twice as wide as high.
        pictures.Add("Wide", Picture{1, {0, 0, 40, 20}, 0, 0, 0, 0, {40, 20}});
        pictures.SetSpriteSheet({"Wide"});
    }
};

TEST(RichTextTest, EscapedTextShowsItsMarkupLiterally) {
    for (const std::string text : {"<size=512><color=#FF0000>HACKED", "a</noparse><b>b", "<noparse>", "<<>>", "plain"}) {
        // The escaped text sits between live tags: the bold must reach it, and the "!" after it
        // shows that parsing resumes. Exactly two spans means that no tag inside the text, not
        // even a closing noparse, took effect.
        const auto spans = RichText::Parse("<b>" + RichText::Escape(text) + "</b>!");
        ASSERT_EQ(spans.size(), 2u) << text;
        EXPECT_EQ(spans[0].text, text);
        EXPECT_TRUE(spans[0].bold);
        // A size of 0 means that no size tag applied.
        EXPECT_EQ(spans[0].size, 0);
        EXPECT_FALSE(spans[0].color);
        EXPECT_EQ(spans[1].text, "!");
    }
    // An unclosed noparse keeps everything after it literal.
    EXPECT_EQ(RichText::Parse("<noparse><b>x")[0].text, "<b>x");
}

TEST(TextTest, PreferredSizesOfRichText) {
    TextFixture f;
    Text t("T", "ab<b>cd</b><size=20>e</size><sprite=0>", 10);
    // ab: 2*5, cd bold: 2*6, e at 20: 10, sprite at the base size: 10 high, so 20 wide.
    EXPECT_FLOAT_EQ(t.PreferredWidth(f.ctx), 10 + 12 + 10 + 20);
    EXPECT_FLOAT_EQ(t.PreferredHeight(f.ctx, 1000), 25);  // the tallest size sets the line

    // Two lines of three letters: 3 * 5 = 15 wide and 2 * 12.5 = 25 high.
    t.SetText("one\ntwo");
    EXPECT_FLOAT_EQ(t.PreferredWidth(f.ctx), 15);
    EXPECT_FLOAT_EQ(t.PreferredHeight(f.ctx, 1000), 25);
    // With markup off the tags count as letters: 8 * 5 = 40.
    t.richText = false;
    t.SetText("<b>x</b>");
    EXPECT_FLOAT_EQ(t.PreferredWidth(f.ctx), 40);
    EXPECT_FLOAT_EQ(Text("E", "", 10).PreferredHeight(f.ctx, 100), 0);
}

TEST(TextTest, FitWidthPicksTheLargestSizeThatFits) {
    TextFixture f;
    Text t("T", "abcdefghij", 30);  // ten letters: 5 units each per 10 of size
    struct Case {
        float width;
        // Width 99 gives 19 because 19 * 5 = 95 fits and 20 * 5 = 100 does not. Widths 10 and 0
        // fit no size and end at the default minimum of 8.
        int size;
    } cases[] = {{150, 30}, {1000, 30}, {100, 20}, {99, 19}, {10, 8}, {0, 8}};
    for (Case c : cases) {
        EXPECT_EQ(t.FitWidth(f.ctx, 30, c.width), c.size) << c.width;
        EXPECT_EQ(t.fontSize, c.size) << c.width;
    }
    // The widest line counts.
    t.SetText("ab\nabcd");
    // Four letters take 2 units per unit of size, so 40 allows 20. The search starts from the
    // maximum passed in, not from the 8 that the last case left in fontSize.
    EXPECT_EQ(t.FitWidth(f.ctx, 30, 40), 20);
}

TEST(TextTest, ColouredRunsFollowTheDrawnWidthOfTheRunBefore) {
    // At a scaled screen the runs are rasterized at another pixel size, whose widths are not
    // the layout's exactly; each run starts where the one before ends on screen.
    TextFixture f;
    testing::RecordingRenderer renderer;
    f.ctx.renderer = &renderer;
    Text t("T", "<color=#FF0000>abc</color> de<color=#00FF00>fgh</color>", 12);
    t.Place({0, 0}, {0, 0}, {0, 0}, {400, 40});
    t.hAlign = Text::HAlign::Center;
    t.Layout(f.ctx, {400, 40}, Affine::Scale({0.9f, 0.9f}));
    renderer.BeginFrame(Color::Black());
    t.Draw(f.ctx, Color::White());
    // One batch for each coloured or plain run, in reading order.
    ASSERT_EQ(renderer.batches.size(), 3u);
    auto left = [&](size_t i) {
        float x = 1e9f;
        for (const Vertex& v : renderer.batches[i].vertices) x = std::min(x, v.position.x);
        return x;
    };
    auto right = [&](size_t i) {
        float x = -1e9f;
        for (const Vertex& v : renderer.batches[i].vertices) x = std::max(x, v.position.x);
        return x;
    };
    EXPECT_NEAR(left(1), right(0), 1e-3f);
    EXPECT_NEAR(left(2), right(1), 1e-3f);
    // Centred by the drawn width.
    EXPECT_NEAR(left(0) + right(2), 400 * 0.9f, 1e-3f);
}

TEST(TextTest, WrapsAtSpacesAndKeepsLongWordsWhole) {
    TextFixture f;
    Text t("T", "aaaa bb cccccccccc d", 10);
    t.wrap = true;
    // "aaaa bb" takes 7 * 5 = 35 of the 40 units; the ten-letter word needs 50, so it overflows on
    // a line of its own and "d" starts the next.
    const auto& laid = t.LayoutAt(f.ctx, 40);
    ASSERT_EQ(laid.lines.size(), 3u);
    EXPECT_EQ(laid.pieces[laid.lines[0].firstPiece].text, "aaaa bb");  // exactly 35 wide
    EXPECT_EQ(laid.pieces[laid.lines[1].firstPiece].text, "cccccccccc");  // wider than 40, alone
    EXPECT_EQ(laid.pieces[laid.lines[2].firstPiece].text, "d");
    EXPECT_FLOAT_EQ(laid.lines[1].width, 50);
    EXPECT_FLOAT_EQ(laid.height, 3 * 12.5f);
    // One unit narrower and "bb" moves down.
    EXPECT_EQ(t.LayoutAt(f.ctx, 34).pieces[0].text, "aaaa");
    EXPECT_EQ(t.LayoutAt(f.ctx, 34).lines.size(), 4u);
    // Turning wrapping off and on again lays the lines out anew.
    t.wrap = false;
    // The width stays at 34, so only the changed wrap flag can tell the cached lines apart from
    // the ones wanted.
    EXPECT_EQ(t.LayoutAt(f.ctx, 34).lines.size(), 1u);
    t.wrap = true;
    EXPECT_EQ(t.LayoutAt(f.ctx, 34).lines.size(), 4u);
}

TEST(TextTest, StyledRunsSplitIntoPiecesOnOneLine) {
    TextFixture f;
    Text t("T", "x <color=red>red words</color> y", 10);
    const auto& laid = t.LayoutAt(f.ctx);
    ASSERT_EQ(laid.lines.size(), 1u);
    ASSERT_EQ(laid.pieces.size(), 3u);
    EXPECT_EQ(laid.pieces[1].text, "red words");
    // "x " before the run is 2 * 5 = 10 wide; the run's 9 letters add 45, which puts the last
    // piece at 55. The space inside "red words" does not split the run.
    EXPECT_FLOAT_EQ(laid.pieces[1].x, 10);
    EXPECT_TRUE(laid.pieces[1].color.has_value());
    EXPECT_FLOAT_EQ(laid.pieces[2].x, 10 + 45);
}

}  // namespace
}  // namespace orv::platform::ui
