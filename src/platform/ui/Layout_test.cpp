/*
 * Checks layout results against hand-computed rectangles, using fake fonts so that no font files
 * are needed. Tests add nodes to the fixture's canvas, run Layout and then read world bounds,
 * which are in screen pixels, while node fields are in canvas units. Changed fields show up in the
 * bounds only after another Layout, which is why several tests call it repeatedly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/Stack.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDoubles.h"

namespace orv::platform::ui {
namespace {

// The context holds the addresses of fonts and pictures, so keeping all three in one object
// ensures they live as long as the tree that uses them.
struct Fixture {
    testing::FixedFonts fonts;
    PictureRegistry pictures;
    UiContext ctx;
    Canvas canvas{"Root"};
    Fixture() {
        ctx.fonts = &fonts;
        ctx.pictures = &pictures;
    }
    void Layout(Vec2 screen = {800, 600}) { canvas.LayoutCanvas(ctx, screen); }
};

Rect ScreenRect(const Node& n) { return n.WorldBounds(); }

TEST(LayoutTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    // The bottom-right case puts the pivot at (790, 590), and subtracting the full size gives
    // (690, 540). The stretched case is 800 - 40 by 600 - 20, or 760x580; its pivot at (405, 300)
    // less half that size gives (25, 10).
    const Case cases[] = {
        {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"bottom-right, pivot at its own corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {690, 540, 100, 50}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-40, -20}, {25, 10, 760, 580}},
        {"full-width top bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 60}, {0, 0, 800, 60}},
    };
    for (const Case& c : cases) {
        // A fresh canvas for each case keeps earlier nodes out of the result.
        Fixture f;
        Node& n = f.canvas.Add<Node>("N");
        n.anchorMin = c.anchorMin;
        n.anchorMax = c.anchorMax;
        n.pivot = c.pivot;
        n.anchoredPosition = c.position;
        n.sizeDelta = c.sizeDelta;
        f.Layout();
        EXPECT_EQ(ScreenRect(n), c.expected) << c.what;
    }
}

TEST(LayoutTest, EmptyScreenKeepsAScaledCanvasFinite) {
    // A minimised window reports no pixels; nothing may turn into NaN or infinity.
    for (Vec2 screen : {Vec2{0, 0}, Vec2{0, 600}, Vec2{-5, 600}}) {
        Fixture f;
        // With a reference size the scale depends on the screen size, so an empty screen has to
        // fall back to 1.
        f.canvas.referenceSize = {400, 300};
        Node& child = f.canvas.Add<Node>("Child");
        child.Stretch(10, 10, 10, 10);
        f.Layout(screen);
        EXPECT_FLOAT_EQ(f.canvas.ScaleFactor(), 1) << screen.x << "x" << screen.y;
        Rect r = ScreenRect(child);
        EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.width) && r.width >= 0) << screen.x << "x" << screen.y;
    }
}

TEST(LayoutTest, ChildrenFollowParentScaleRotationAndCanvasScale) {
    Fixture f;
    f.canvas.referenceSize = {400, 300};  // 800x600 screen: two pixels per unit
    Node& parent = f.canvas.Add<Node>("Parent");
    parent.Place({0, 0}, {0, 0}, {10, 10}, {100, 100});
    Node& child = parent.Add<Node>("Child");
    child.Stretch(10, 10, 10, 10);
    f.Layout();
    EXPECT_FLOAT_EQ(f.canvas.ScaleFactor(), 2);
    // In units the child starts at 10 + 10 = 20 and is 100 - 20 = 80 wide; the canvas scale of 2
    // doubles both.
    EXPECT_EQ(ScreenRect(child), (Rect{40, 40, 160, 160}));

    parent.scale = {0.5f, 0.5f};
    parent.pivot = {0.5f, 0.5f};
    parent.anchoredPosition = {60, 60};  // same place, now scaled about its centre
    f.Layout();
    // The child reaches 40 units either side of the centre at 60. Halved, that is 40..80 units, or
    // 80..160 pixels.
    EXPECT_EQ(ScreenRect(child), (Rect{80, 80, 80, 80}));

    parent.scale = {1, 1};
    parent.rotation = 90;
    f.Layout();
    // A quarter turn about the centre maps the child's top-left corner to the top-right.
    Vec2 corner = child.LocalToWorld({0, 0});
    // The corner lies at (-40, -40) from the centre and turns to (40, -40), which is (100, 20) in
    // units and (200, 40) in pixels.
    EXPECT_NEAR(corner.x, 200, 1e-3);
    EXPECT_NEAR(corner.y, 40, 1e-3);
    Vec2 back = child.WorldToLocal(corner);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST(LayoutTest, ExpandingCanvasKeepsTheWholeReferenceVisible) {
    Fixture f;
    f.canvas.referenceSize = {1280, 720};
    f.canvas.expand = true;
    f.Layout({1024, 768});
    // The ratios are 1024 / 1280 = 0.8 and 768 / 720 = 1.07. Expanding takes the smaller, so the
    // canvas becomes 768 / 0.8 = 960 units high, more than the 720 asked for.
    EXPECT_FLOAT_EQ(f.canvas.ScaleFactor(), 0.8f);
    EXPECT_FLOAT_EQ(f.canvas.Size().y, 960);
    f.canvas.expand = false;
    // Without expand, matchHeight 0 follows the width ratio and 1 the height ratio.
    f.canvas.matchHeight = 0;
    f.Layout({1024, 768});
    EXPECT_FLOAT_EQ(f.canvas.ScaleFactor(), 0.8f);
    f.canvas.matchHeight = 1;
    f.Layout({1024, 768});
    EXPECT_NEAR(f.canvas.ScaleFactor(), 768.0f / 720, 1e-5);
}

TEST(LayoutTest, FindSearchesDescendantsAndSkipsDestroyedNodes) {
    Fixture f;
    Node& a = f.canvas.Add<Node>("A");
    Node& b = a.Add<Node>("Target");
    f.canvas.Add<Node>("Target");
    EXPECT_EQ(f.canvas.Find("Target"), &b);  // depth first
    b.Destroy();
    EXPECT_NE(f.canvas.Find("Target"), &b);
    // Destroy only marks the node, so it still counts as a child and b stays valid until the purge
    // below; b must not be used after that.
    EXPECT_EQ(a.Children().size(), 1u);
    f.canvas.PurgeDestroyed();
    EXPECT_TRUE(a.Children().empty());
    EXPECT_EQ(f.canvas.Find("Missing"), nullptr);
}

TEST(LayoutTest, ColourAndActiveAreInherited) {
    Fixture f;
    Node& parent = f.canvas.Add<Node>("P");
    parent.color = {1, 0.5f, 1, 0.5f};
    Node& child = parent.Add<Node>("C");
    child.color = {0.5f, 1, 1, 0.5f};
    // Components multiply down the tree, so two half alphas give 0.25.
    EXPECT_EQ(child.InheritedColor(), (Color{0.5f, 0.5f, 1, 0.25f}));
    parent.active = false;
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST(StackTest, VerticalStackPlacesChildrenWithSpacingPaddingAndAlignment) {
    Fixture f;
    Stack& s = f.canvas.Add<Stack>("S", Stack::Direction::Vertical);
    s.Place({0, 0}, {0, 0}, {0, 0}, {200, 400});
    s.SetPadding(10);
    s.spacing = 5;
    s.expandCross = false;
    s.crossAlign = Stack::Align::Center;
    Node& a = s.Add<Node>("A");
    a.sizeDelta = {100, 40};
    Node& hidden = s.Add<Node>("Hidden");
    hidden.active = false;
    Node& free = s.Add<Node>("Free");
    free.ignoreLayout = true;
    free.Place({0, 0}, {0, 0}, {150, 300}, {10, 10});
    Node& b = s.Add<Node>("B");
    b.sizeDelta = {60, 20};
    f.Layout();
    // Padding leaves 180 units across. A starts at 10 + (180 - 100) / 2 = 50 and B at 10 + (180 -
    // 60) / 2 = 70. B's top is 10 + 40 + 5 = 55, so the hidden and free nodes add neither height
    // nor spacing.
    EXPECT_EQ(ScreenRect(a), (Rect{50, 10, 100, 40}));
    EXPECT_EQ(ScreenRect(b), (Rect{70, 55, 60, 20}));
    EXPECT_EQ(ScreenRect(free), (Rect{150, 300, 10, 10}));
    EXPECT_FLOAT_EQ(s.PreferredHeight(f.ctx, 200), 10 + 40 + 5 + 20 + 10);
    // Across the stack the widest child counts, not the sum.
    EXPECT_FLOAT_EQ(s.PreferredWidth(f.ctx), 10 + 100 + 10);
}

TEST(StackTest, HorizontalStackCentresContentAndExpandsAcross) {
    Fixture f;
    Stack& s = f.canvas.Add<Stack>("S", Stack::Direction::Horizontal);
    s.Place({0, 0}, {0, 0}, {0, 0}, {300, 50});
    s.spacing = 10;
    s.mainAlign = Stack::Align::Center;
    for (const char* name : {"A", "B"}) s.Add<Node>(name).sizeDelta = {100, 10};
    f.Layout();
    // The content is 100 + 10 + 100 = 210 wide, so half of the remaining 90 goes before A. Both
    // children take the stack's height of 50 in place of their own 10.
    EXPECT_EQ(ScreenRect(*s.Find("A")), (Rect{45, 0, 100, 50}));
    EXPECT_EQ(ScreenRect(*s.Find("B")), (Rect{155, 0, 100, 50}));
}

TEST(StackTest, FittedStackTakesPreferredSizesOfWrappedText) {
    Fixture f;
    Stack& s = f.canvas.Add<Stack>("S", Stack::Direction::Vertical);
    // The height starts at 0 because fitContent is expected to supply it.
    s.Place({0, 0}, {0, 0}, {0, 0}, {100, 0});
    s.controlChildSize = true;
    s.fitContent = true;
    Text& t = s.Add<Text>("T", "aaaa bbbb cccc", 10);  // 5 units a byte: each word is 20 wide
    t.wrap = true;
    Node& gap = s.Add<Node>("Gap");
    gap.sizeDelta = {0, 7};
    f.Layout();
    // "aaaa bbbb cccc" is 70 wide: it fits in 100 units on one line of 12.5.
    EXPECT_FLOAT_EQ(t.Size().y, 12.5f);
    // One unit short of two words, so each word gets its own line: 3 * 12.5 = 37.5.
    s.sizeDelta.x = 44;  // "aaaa bbbb" needs 45
    f.Layout();
    EXPECT_FLOAT_EQ(t.Size().y, 37.5f);  // three lines
    EXPECT_FLOAT_EQ(s.Size().y, 37.5f + 7);
    EXPECT_FLOAT_EQ(gap.LocalPosition().y, 37.5f);
}

}  // namespace
}  // namespace orv::platform::ui
