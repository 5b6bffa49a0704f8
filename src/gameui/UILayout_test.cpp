// The layout rules that place and size elements, measured after a real layout pass.
#include "gameui/UILayout.h"

#include <gtest/gtest.h>

#include "gameui/AspectFillImage.h"
#include "gameui/AspectRatioFitter.h"
#include "gameui/BottomBarScaleAdjuster.h"
#include "gameui/HorizontalAligner.h"
#include "gameui/SafeAreaResizer.h"
#include "gameui/UIAligner.h"
#include "gameui/UIComponentScaleDowner.h"
#include "gameui/UILayoutConstraintHeight.h"
#include "gameui/UILayoutConstraintVertical.h"
#include "gameui/UIMatchWidth.h"
#include "gameui/UIScaleToMatchLeadingEdge.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "playerdata/GameManager.h"
#include "testing/LogCapture.h"

namespace orv {
namespace {

using namespace platform::ui;

// A 1280x720 reference canvas on a screen of the given size.
class UILayoutTest : public ::testing::Test {
protected:
    void SetUp() override { canvas.referenceSize = {1280, 720}; }
    // Screen size, notch emulation and the saved safe area are global, so they are reset here to
    // keep one test from changing the next.
    void TearDown() override {
        Screen::SetSize(1280, 720);
        Screen::SetNotchEmulation(false);
        GameManager::savedSafeArea = {};
    }
    // Rules measure the last layout and write offsets for the next one. A test therefore calls
    // this before a rule, to give it something to measure, and again afterwards to see the result.
    void Layout(Vec2 screen = {1280, 720}) {
        Screen::SetSize(screen.x, screen.y);
        canvas.LayoutCanvas(ctx, screen);
    }
    // A rectangle in canvas units.
    Rect InCanvas(const Node& n) const {
        // Converting two opposite corners brings in the scales of the element and its ancestors,
        // which Size() leaves out.
        Vec2 a = canvas.WorldToLocal(n.LocalToWorld({0, 0})), b = canvas.WorldToLocal(n.LocalToWorld(n.Size()));
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // Both anchors are the same point, so the node keeps `size` whatever the size of its parent.
    Node& Fixed(Node& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
        Node& n = parent.Add<Node>(name);
        n.Place(anchor, pivot, position, size);
        return n;
    }

    PictureRegistry pictures;
    UiContext ctx;
    Canvas canvas{"Canvas"};
};

// The tolerance allows rounded expectations, such as 286.667 for 860 / 3.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01) << what;
}

TEST_F(UILayoutTest, MeasuresScaleAndPositionsUpToTheCanvas) {
    Node& outer = Fixed(canvas, "Outer", {0, 0}, {0, 0}, {100, 50}, {400, 300});
    outer.scale = {2, 2};
    Node& inner = Fixed(outer, "Inner", {0, 0}, {0.5f, 0.5f}, {50, 40}, {20, 10});
    inner.scale = {0.5f, 3};
    Layout({2560, 1440});  // two pixels per unit: units, not pixels, are reported
    // Both scales multiply, per axis: 0.5 * 2 = 1 and 3 * 2 = 6.
    EXPECT_EQ(UILayout::GetParentScale(inner), (Vec2{1, 6}));
    // The walk stops at the canvas before taking its scale, so the product stays at its starting
    // value.
    EXPECT_EQ(UILayout::GetParentScale(canvas), (Vec2{1, 1}));
    // The inner pivot lies at (50, 40) in the outer node, which doubles it and adds its own
    // position: 100 + 100 = 200 and 50 + 80 = 130.
    EXPECT_EQ(UILayout::GetUIElementPositionInCanvas(inner, canvas), (Vec2{200, 130}));
    // The inner pivot is also its centre, so this is the same point, (200, 130), at two pixels per
    // unit.
    EXPECT_EQ(UILayout::GetRectTransformCenter2(inner), (Vec2{400, 260}));  // screen pixels

    Node& stretched = canvas.Add<Node>("Stretched");
    stretched.Stretch(0, 100, 0, 100);
    Layout();
    // The anchors span the canvas's height of 720, so the setter has to store 200 - 720 = -520 to
    // arrive at 200.
    UILayout::SetUIComponentHeight(stretched, 200);
    Layout();
    EXPECT_FLOAT_EQ(stretched.Size().y, 200);
}

TEST_F(UILayoutTest, HeightFollowsTheScaledHeightOfTheFollowedElement) {
    Node& followed = Fixed(canvas, "Followed", {0, 0}, {0, 0}, {0, 0}, {100, 80});
    followed.scale = {1, 1.5f};
    Node& target = canvas.Add<Node>("Target");
    target.Stretch();
    Layout();
    UILayoutConstraintHeight rule;
    rule.targetUIElement = &target;
    rule.elementToFollow = &followed;
    rule.ApplyConstraint();
    Layout();
    // 80 * 1.5 = 120, reached although the target's anchors stretch it over the whole canvas.
    EXPECT_FLOAT_EQ(target.Size().y, 120);
}

TEST_F(UILayoutTest, VerticalPutsTheTargetBelowTheFollowedElementWhateverPivotsAndScales) {
    struct Case {
        const char* what;
        Vec2 followedPivot, followedScale, targetPivot, targetScale, parentScale;
    };
    // In the scaled target case the followed bottom is at 160 and the target's top belongs at 172.
    // Its pivot lies 40 * 0.5 * 0.5 = 10 lower, at 182, and the anchor is at 360, so the anchored
    // position becomes -178. In the last case the bottom is at 100 + 60 * 1.5 = 190, the top at
    // 202 and the pivot at 202 + 40 * 0.25 = 212, which gives -148.
    const Case cases[] = {
        {"top pivots", {0.5f, 0}, {1, 1}, {0.5f, 0}, {1, 1}, {1, 1}},
        {"centre pivots", {0.5f, 0.5f}, {1, 1}, {0.5f, 0.5f}, {1, 1}, {1, 1}},
        {"bottom pivots, scaled followed", {0.5f, 1}, {1, 2}, {0.5f, 1}, {1, 1}, {1, 1}},
        {"scaled target", {0.5f, 0.5f}, {1, 1}, {0.5f, 0.5f}, {1, 0.5f}, {1, 1}},
        {"followed inside a scaled parent", {0.5f, 0.5f}, {1, 1}, {0.5f, 0.25f}, {1, 1}, {1.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        Canvas fresh{"Canvas"};
        fresh.referenceSize = {1280, 720};
        Node& group = Fixed(fresh, "Group", {0, 0}, {0, 0}, {0, 100}, {600, 200});
        group.scale = c.parentScale;
        Node& followed = Fixed(group, "Followed", {0.5f, 0}, c.followedPivot, {0, 30}, {200, 60});
        followed.scale = c.followedScale;
        Node& target = Fixed(fresh, "Target", {0.5f, 0.5f}, c.targetPivot, {0, 0}, {200, 40});
        target.scale = c.targetScale;
        fresh.LayoutCanvas(ctx, {1280, 720});

        UILayoutConstraintVertical rule;
        rule.targetUIElement = &target;
        rule.elementToFollow = &followed;
        rule.spacing = 12;
        rule.ApplyConstraint();
        // The rule reads the target's size, pivot, scale and anchors but not its current position,
        // so the second run computes the same value.
        rule.ApplyConstraint();  // applying twice before a layout changes nothing
        fresh.LayoutCanvas(ctx, {1280, 720});
        // Screen and reference size are equal here, so a world pixel is one canvas unit and the
        // spacing of 12 can be compared directly.
        const float followedBottom = followed.WorldBounds().Bottom();
        EXPECT_NEAR(target.WorldBounds().y, followedBottom + 12, 0.01) << c.what;
    }
}

TEST_F(UILayoutTest, VerticalIsAppliedAtStartAndEveryFrameWithContinuesUpdate) {
    platform::Runtime runtime;
    Node& followed = Fixed(canvas, "Followed", {0, 0}, {0, 0}, {0, 50}, {100, 100});
    Node& target = Fixed(canvas, "Target", {0, 0}, {0, 0}, {0, 0}, {100, 20});
    Layout();
    UILayoutConstraintVertical rule;
    rule.targetUIElement = &target;
    rule.elementToFollow = &followed;
    rule.applyOnStart = false;
    rule.continuesUpdate = true;
    rule.Start(runtime);
    // Start applies the rule although applyOnStart is off. The followed bottom is 50 + 100 = 150
    // and the spacing is 0.
    EXPECT_FLOAT_EQ(target.anchoredPosition.y, 150);
    followed.anchoredPosition.y = 80;
    // The rule sees the followed element where the last layout put it, so the move needs a layout
    // before the next frame. The target then goes to 80 + 100 = 180.
    Layout();
    runtime.Advance(1.0 / 60);
    EXPECT_FLOAT_EQ(target.anchoredPosition.y, 180);
    // The frame callback skips an inactive target, so it stays at 180 instead of moving up to 0 +
    // 100 = 100.
    target.active = false;
    followed.anchoredPosition.y = 0;
    Layout();
    runtime.Advance(1.0 / 60);
    EXPECT_FLOAT_EQ(target.anchoredPosition.y, 180);
}

TEST_F(UILayoutTest, MatchWidthGrowsToBothSidesFromTheSourcesDrawnWidth) {
    Node& holder = Fixed(canvas, "Holder", {0, 0}, {0, 0}, {0, 0}, {500, 100});
    holder.scale = {2, 1};
    Node& source = Fixed(holder, "Source", {0, 0}, {0, 0}, {0, 0}, {150, 50});
    // The three pivots are the left edge, the middle and the right edge. Changing the width alone
    // would shift the centre for the first and the last, so these show whether the rule corrects
    // the position.
    for (float pivotX : {0.0f, 0.5f, 1.0f}) {
        Node& element = Fixed(canvas, "Element", {0.5f, 0.5f}, {pivotX, 0.5f}, {0, 0}, {100, 40});
        Layout();
        // Measured before the rule runs, as the value the wider element has to keep.
        const float centre = InCanvas(element).x + InCanvas(element).width / 2;
        UIMatchWidth rule;
        rule.element = &element;
        rule.source = &source;
        rule.AdditionalAmount = 20;
        rule.ApplyConstraint();
        Layout();
        // The source is drawn 150 * 2 = 300 wide because of its holder's scale, and
        // AdditionalAmount adds 20.
        EXPECT_FLOAT_EQ(element.Size().x, 320) << pivotX;
        EXPECT_FLOAT_EQ(InCanvas(element).x + InCanvas(element).width / 2, centre) << pivotX;
        // Each pivot gets an element of its own, so this one is removed before the next is added.
        element.Destroy();
        canvas.PurgeDestroyed();
    }
}

TEST_F(UILayoutTest, LeadingEdgeScaleLinesUpLeftEdgesAndNeverGoesBelowZero) {
    Node& target = Fixed(canvas, "Target", {0, 0}, {0.5f, 0.5f}, {600, 300}, {200, 100});
    target.scale = {3, 3};
    Node& elementA = Fixed(canvas, "A", {0, 0}, {0, 0}, {450, 0}, {10, 10});
    Layout();
    UIScaleToMatchLeadingEdge rule;
    rule.targetUIElement = &target;
    rule.elementA = &elementA;
    rule.canvas = &canvas;
    rule.ApplyConstraint();
    Layout();
    // The pivot is at 600 and the edge to reach at 450, so 150 units must be covered by the
    // unscaled half width of 100: 150 / 100 = 1.5. The earlier scale of 3 does not enter into it.
    EXPECT_FLOAT_EQ(target.scale.x, 1.5f);
    EXPECT_FLOAT_EQ(target.scale.y, 1.5f);
    EXPECT_NEAR(InCanvas(target).x, 450, 0.01);

    elementA.anchoredPosition.x = 700;  // right of the pivot: no scale reaches it
    Layout();
    // The same sum now gives (600 - 700) / 100 = -1, which has to end as 0 and not as a mirrored
    // element.
    rule.ApplyConstraint();
    EXPECT_EQ(target.scale, (Vec2{0, 0}));
}

TEST_F(UILayoutTest, AlignerPutsTheLeftEdgeAtTheOtherElementsPosition) {
    Node& row = Fixed(canvas, "Row", {0, 0}, {0, 0}, {100, 0}, {800, 100});
    Node& target = Fixed(row, "Target", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 40});
    target.scale = {2, 2};
    Node& elementA = Fixed(canvas, "A", {0, 0}, {0.5f, 0.5f}, {300, 500}, {40, 40});
    Layout();
    UIAligner aligner;
    aligner.target = &target;
    aligner.elementA = &elementA;
    // The pivot of A is at 300 in the canvas and so at 200 in the row. The target's pivot belongs
    // half its width further, at 260, and the anchor is at 400, which makes the anchored position
    // -140.
    aligner.Align();
    Layout();
    EXPECT_EQ(target.scale, (Vec2{1, 1}));
    // 300 is A's pivot; its left edge is at 280, so this tells the two apart.
    EXPECT_NEAR(InCanvas(target).x, 300, 0.01);
}

TEST_F(UILayoutTest, ScaleDownerClampsTheHeightToTheParent) {
    Node& parent = Fixed(canvas, "Parent", {0, 0}, {0, 0}, {0, 0}, {300, 200});
    Node& tall = Fixed(parent, "Tall", {0, 0}, {0, 0}, {0, 0}, {100, 260});
    Node& shorter = Fixed(parent, "Short", {0, 0}, {0, 0}, {0, 0}, {100, 150});
    Layout();
    // The tall child is cut from 260 to the parent's 200; the one of 150 already fits and must not
    // grow.
    for (Node* n : {&tall, &shorter}) {
        UIComponentScaleDowner downer;
        downer.element = n;
        downer.Start();
    }
    Layout();
    EXPECT_FLOAT_EQ(tall.Size().y, 200);
    EXPECT_FLOAT_EQ(shorter.Size().y, 150);
}

TEST_F(UILayoutTest, HorizontalAlignerSharesTheWidthEquallyAndCentresTheRow) {
    struct Case {
        const char* what;
        Vec2 screen;
        float ratio;  // of every child
        bool tabletOnly;
        float childWidth, childHeight, firstLeft;
    };
    // Row 1000 x 200 at x 100; spacing 20, padding 50: (1000 - 100 - 40) / 3 = 286.67 each.
    const Case cases[] = {
        {"wide children fill their share", {1280, 720}, 2, false, 286.667f, 143.333f, 150},
        {"tall children are limited by the row's height", {1280, 720}, 0.5f, false, 100, 200, 430},
        {"tablet-only padding dropped on a 16:9 screen", {1280, 720}, 2, true, 320, 160, 100},
        {"tablet-only padding kept on a 4:3 screen", {1024, 768}, 2, true, 286.667f, 143.333f, 150},
    };
    for (const Case& c : cases) {
        Canvas fresh{"Canvas"};
        fresh.referenceSize = {1280, 720};
        fresh.matchHeight = 0;
        Node& row = Fixed(fresh, "Row", {0, 0}, {0, 0}, {100, 10}, {1000, 200});
        for (const char* name : {"A", "B", "C"}) {
            auto& child = row.Add<AspectRatioFitter>(name, c.ratio);
            // The placeholder size differs from every expected one, so a child the aligner misses
            // would fail the check.
            child.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        }
        Screen::SetSize(c.screen.x, c.screen.y);
        // The canvas is laid out at 1280 by 720 in the 4:3 case too, so that the expected values
        // stay in the same units; only the global screen size differs.
        fresh.LayoutCanvas(ctx, {1280, 720});
        HorizontalAligner aligner;
        aligner.element = &row;
        aligner.horizontalSpacing = 20;
        aligner.leftRightPadding = 50;
        aligner.applyLeftRightPaddingOnTabletOnly = c.tabletOnly;
        aligner.ApplyConstraint();
        fresh.LayoutCanvas(ctx, {1280, 720});
        float left = c.firstLeft;
        for (const auto& child : row.Children()) {
            // Children are centred vertically in the row, which starts at y 10: a height of 160
            // gives 10 + 20 = 30.
            ExpectRect(child->WorldBounds(), {left, 10 + (200 - c.childHeight) / 2, c.childWidth, c.childHeight},
                       std::string(c.what) + " " + child->Name());
            left += c.childWidth + 20;
        }
    }
}

TEST_F(UILayoutTest, HorizontalAlignerWarnsAboutAChildWithoutAFitterAndLeavesItsSize) {
    Node& row = Fixed(canvas, "Row", {0, 0}, {0, 0}, {0, 0}, {600, 100});
    row.Add<AspectRatioFitter>("Fitted", 1).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Node& plain = Fixed(row, "PlainChild", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 30});
    Fixed(row, "Hidden", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 30}).active = false;
    Layout();
    // Capturing starts after the layout, so the count covers the aligner's work.
    testing::LogCapture log;
    HorizontalAligner aligner;
    aligner.element = &row;
    aligner.horizontalSpacing = 10;
    aligner.ApplyConstraint();
    Layout();
    // The hidden child has no fitter either, yet it must cause no second warning, and it takes no
    // room in the row.
    ASSERT_EQ(log.Count(platform::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("PlainChild"));
    EXPECT_EQ(plain.Size(), (Vec2{50, 30}));
    // Fitted 100 + 10 + plain 50, centred in 600.
    EXPECT_NEAR(InCanvas(*row.Child(0)).x, 220, 0.01);
    // The fitted child ends at 220 + 100 = 320, and the spacing of 10 follows.
    EXPECT_NEAR(InCanvas(plain).x, 330, 0.01);
}

TEST_F(UILayoutTest, SafeAreaResizerUsesTheLargerSideInsetAndHalfTheVerticalOnes) {
    struct Case {
        const char* what;
        Vec2 screen;
        ScreenRect saved;
        float multiplier;
        Rect expected;  // in pixels (one unit per pixel here)
    };
    // In the first case the left inset of 120 is used on both sides, 2400 - 240 = 2160, and the
    // bottom inset of 50 is halved, 1080 - 25 = 1055. In the portrait case the insets are 126
    // above and 60 below; halved they are 63 and 30, which leaves 2400 - 93 = 2307. With
    // multiplier 1 they count in full.
    const Case cases[] = {
        {"notch on the left only", {2400, 1080}, {120, 0, 2280, 1030}, 0.5f, {120, 0, 2160, 1055}},
        {"larger inset on the right", {2400, 1080}, {40, 0, 2260, 1080}, 0.5f, {100, 0, 2200, 1080}},
        {"portrait notch and home strip", {1080, 2400}, {0, 126, 1080, 2214}, 0.5f, {0, 63, 1080, 2307}},
        {"whole vertical insets", {1080, 2400}, {0, 126, 1080, 2214}, 1, {0, 126, 1080, 2214}},
        {"nothing saved: the screen's area", {1280, 720}, {}, 0.5f, {0, 0, 1280, 720}},
    };
    for (const Case& c : cases) {
        Canvas fresh{"Canvas"};
        Node& panel = fresh.Add<Node>("Panel");
        GameManager::savedSafeArea = c.saved;
        Screen::SetSize(c.screen.x, c.screen.y);
        SafeAreaResizer resizer;
        resizer.panel = &panel;
        resizer.verticalSafeAreaMultiplier = c.multiplier;
        resizer.Start();
        fresh.LayoutCanvas(ctx, c.screen);
        ExpectRect(panel.WorldBounds(), c.expected, c.what);
    }
}

TEST_F(UILayoutTest, SafeAreaResizerFallsBackToTheNotchedScreen) {
    Screen::SetNotchEmulation(true);
    Node& panel = canvas.Add<Node>("Panel");
    // Clearing the fixture's reference size gives one unit per pixel, so the expected rectangle
    // can be written in pixels.
    canvas.referenceSize = {};
    Screen::SetSize(720, 1280);
    SafeAreaResizer resizer;
    resizer.panel = &panel;
    resizer.Start();
    Layout({720, 1280});
    // At this width the notch is 84.48 and the home strip 40.32 pixels high. Half of each is
    // taken, so the panel starts at 42.24 and is 1280 - 62.4 = 1217.6 high.
    const float notch = 720 * 44.0f / 375, home = 720 * 21.0f / 375;
    ExpectRect(panel.WorldBounds(), {0, notch / 2, 720, 1280 - (notch + home) / 2}, "notch");
}

TEST_F(UILayoutTest, BottomBarGetsSlimmerOnTabletsWithItsLabels) {
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}}) {
        Canvas fresh{"Canvas"};
        Node& bar = fresh.Add<Node>("Bar");
        // Anchors and pivot on the bottom edge hold that edge in place, so a change of height
        // moves the top edge alone.
        bar.SetAnchors({0, 1}, {1, 1});
        bar.pivot = {0.5f, 1};
        bar.sizeDelta = {0, 100};
        Node& label = Fixed(bar, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {50, 20});
        Screen::SetSize(screen.x, screen.y);
        BottomBarScaleAdjuster adjuster;
        adjuster.bar = &bar;
        adjuster.firstLabel = &label;
        adjuster.Start();
        fresh.LayoutCanvas(ctx, screen);
        // On the 4:3 screen the bar goes from 100 to 80 high, so its top moves down by 20, from
        // 668 to 688, and the label moves down by the same 20, from -10 to 10.
        const float shift = screen.x == 1024 ? 20 : 0;
        EXPECT_FLOAT_EQ(bar.WorldBounds().y, screen.y - 100 + shift) << screen.x;
        EXPECT_FLOAT_EQ(bar.WorldBounds().Bottom(), screen.y) << screen.x;
        EXPECT_FLOAT_EQ(label.anchoredPosition.y, -10 + shift) << screen.x;
    }
}

TEST_F(UILayoutTest, AspectFillCoversTheCanvasCentredAtTheSpritesRatio) {
    Picture backdrop;
    backdrop.region = {0, 0, 400, 300};
    pictures.Add("Backdrop", backdrop);
    struct Case {
        Vec2 screen;
        Rect expected;
    };
    // The picture is 4:3. At 1280 wide it is 960 high, and the surplus of 240 is split into 120
    // above and below. At 1280 high it is 1706.67 wide, with 986.67 too much, so it starts at
    // -493.33. The last screen has the picture's own ratio and nothing is cropped.
    const Case cases[] = {
        {{1280, 720}, {0, -120, 1280, 960}},   // wider than 4:3: the height is cropped
        {{720, 1280}, {-493.33f, 0, 1706.67f, 1280}},  // portrait: the width is cropped
        {{1024, 768}, {0, 0, 1024, 768}},
    };
    for (const Case& c : cases) {
        Canvas fresh{"Canvas"};
        Node& holder = fresh.Add<Node>("Holder");
        // The offset holder separates centring on the canvas from centring on the parent, which
        // would otherwise look the same.
        holder.Stretch(100, 50, 0, 0);  // not centred on the canvas
        Image& image = holder.Add<Image>("Backdrop", "Backdrop");
        // The holder needs its place from a layout before the image can be positioned against the
        // canvas.
        fresh.LayoutCanvas(ctx, c.screen);
        AspectFillImage fill;
        fill.image = &image;
        fill.canvas = &fresh;
        fill.pictures = &pictures;
        fill.FillImageToCanvas();
        fresh.LayoutCanvas(ctx, c.screen);
        ExpectRect(image.WorldBounds(), c.expected, std::to_string(c.screen.x));
    }
}

TEST_F(UILayoutTest, AspectFillWarnsWithoutCanvasOrSprite) {
    Image& image = canvas.Add<Image>("Backdrop", "Unknown");
    Layout();
    testing::LogCapture log;
    AspectFillImage fill;
    fill.image = &image;
    fill.pictures = &pictures;
    fill.FillImageToCanvas();  // no canvas
    fill.canvas = &canvas;
    fill.FillImageToCanvas();  // a picture the registry does not know
    // With no field set at all, the call has to end in a warning as well, the third one counted
    // below.
    AspectFillImage{}.FillImageToCanvas();
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains("FillImageToCanvas: Missing Canvas or Sprite!"));
    // The calls that warn must leave the image's size as it was.
    EXPECT_EQ(image.sizeDelta, (Vec2{100, 100}));
}

}  // namespace
}  // namespace orv
