/*
 * Tests LayoutRules on a small screen placed by hand, with fixed fonts so that text sizes are
 * known. Screenful builds a sound screen; a test changes one thing in it and calls its Check,
 * which lays the canvas out again before applying the rules. The table test expects a particular
 * violation for each change, with rectangles that follow from the numbers in the constructor. The
 * last test takes the Stage overload and the global Screen settings instead.
 */
#include "testing/LayoutRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDoubles.h"

namespace orv::testing {
namespace {

using namespace platform::ui;

// An 800x600 screen whose safe area leaves 40 px at both sides and 20 at the bottom: a top
// bar, a popup with a title and two buttons side by side (touching), a badge on one.
struct Screenful {
    // The context points to the fonts and pictures, and the canvas owns the nodes below. Declared
    // in this order, the canvas is destroyed first.
    platform::ui::testing::FixedFonts fonts;
    PictureRegistry pictures;
    UiContext ctx;
    Canvas canvas{"Root"};
    Node* bar;
    Node* popup;
    Text* title;
    Node* ok;
    Node* cancel;
    Node* badge;

    Screenful() {
        ctx.fonts = &fonts;
        ctx.pictures = &pictures;
        bar = &canvas.Add<Node>("Bar");
        // Centred in 800 px, the bar spans x 40 to 760 and so touches both sides of the safe area
        // exactly.
        bar->Place({0.5f, 0}, {0.5f, 0}, {0, 0}, {720, 60});
        popup = &canvas.Add<Node>("PopUp");
        popup->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
        title = &popup->Add<Text>("Title", "SETTINGS", 20);  // 80 px wide at this size
        title->Place({0.5f, 0}, {0.5f, 0}, {0, 10}, {200, 30});
        title->hAlign = Text::HAlign::Center;
        ok = &popup->Add<Node>("Ok");
        // The popup spans x 200 to 600 and y 150 to 450. Ok hangs from its bottom left corner: x
        // 200 + 100 = 300, bottom 450 - 20 = 430, top 390.
        ok->Place({0, 1}, {0, 1}, {100, -20}, {100, 40});
        cancel = &popup->Add<Node>("Cancel");
        // Starts at x 400, just where Ok ends.
        cancel->Place({0, 1}, {0, 1}, {200, -20}, {100, 40});
        AddCenteredLabel(*cancel, "CancelLabel", "CANCEL", 16);  // bold: 58 px wide
        badge = &ok->Add<Node>("Badge");
        // Centred on Ok's top right corner at (400, 390), so half of it already lies past Cancel's
        // left edge; Check therefore declares that pair.
        badge->Place({1, 0}, {0.5f, 0.5f}, {0, 0}, {20, 20});
        Layout();
    }
    void Layout() { canvas.LayoutCanvas(ctx, {800, 600}); }
    Text& FindText(const char* name) { return *canvas.FindAs<Text>(name); }
    std::vector<std::string> Check() {
        Layout();
        return LayoutRules({40, 0, 720, 580})
            .Controls({"Bar", "PopUp", "Ok", "Cancel", "Badge"})
            .AllowOverlap("Badge", "Cancel")
            .Check(canvas, ctx);
    }
};

// Touching edges, a popup around its buttons, a declared pair and texts that fit: none
// of it is a violation.
TEST(LayoutRulesTest, ASoundScreenHasNoViolations) {
    Screenful s;
    s.badge->anchoredPosition = {5, 0};  // reaches into Cancel by design
    const auto violations = s.Check();
    EXPECT_TRUE(violations.empty()) << LayoutRules::Join(violations);
}

TEST(LayoutRulesTest, EachRuleCatchesItsFault) {
    struct Case {
        const char* what;
        std::function<void(Screenful&)> breakIt;
        std::string expected;
    };
    // Each expected text is the start of a violation. For the scaled popup: its height becomes
    // 750, centred from y -75 to 675; Ok's bottom is then at 675 - 20 * 2.5 = 625 and its top at
    // 525, so it passes the safe bottom of 580.
    const Case cases[] = {
        {"the bar runs into the notch", [](Screenful& s) { s.bar->sizeDelta.x = 800; },
         "Bar [x 0 y 0 w 800 h 60] leaves the safe area [x 40 y 0 w 720 h 580]"},
        {"the popup's scale pushes a button into the home strip", [](Screenful& s) { s.popup->scale = {1, 2.5f}; },
         "Ok [x 300 y 525 w 100 h 100] leaves the safe area"},
        {"the buttons overlap", [](Screenful& s) { s.cancel->anchoredPosition.x = 170; },
         "Ok [x 300 y 390 w 100 h 40] overlaps Cancel [x 370 y 390 w 100 h 40] in [x 370 y 390 w 30 h 40]"},
        {"the badge overlaps the bar", [](Screenful& s) { s.badge->anchoredPosition.y = -335; }, "Bar [x 40 y 0 w 720 h 60] overlaps Badge [x 390 y 45 w 20 h 20]"},
        {"a label longer than its button", [](Screenful& s) { s.FindText("CancelLabel").SetText("CANCEL PURCHASE"); },
         "CancelLabel of Cancel (\"CANCEL PURCHASE\") draws over [x 378 y 400 w 144 h 20], past its box [x 400 y 390 w 100 h 40]"},
        {"a wrapped title taller than its box", [](Screenful& s) {
             // Wrapped at 200 px, the title breaks into two lines, 50 px high in a box of 30.
             // Unwrapped it would overflow sideways instead.
             s.title->wrap = true;
             s.title->SetText("SOUND AND MUSIC SETTINGS");
         }, "Title of PopUp (\"SOUND AND MUSIC SETTINGS\") draws over [x 325 y 160 w 150 h 50], past its box [x 300 y 160 w 200 h 30]"},
        {"a control the screen lacks", [](Screenful& s) { s.cancel->SetName("Close"); }, "Cancel is not on the screen"},
        {"a hidden control", [](Screenful& s) { s.popup->active = false; }, "Ok is not shown"},
    };
    for (const Case& c : cases) {
        // A new screen for each case, so that faults do not add up.
        Screenful s;
        c.breakIt(s);
        const auto violations = s.Check();
        // One change can cause several violations, as the scaled popup leaves the safe area along
        // with its button, so the expected one may be anywhere in the list.
        const bool reported = std::any_of(violations.begin(), violations.end(),
                                          [&](const std::string& v) { return v.starts_with(c.expected); });
        EXPECT_TRUE(reported) << c.what << ", got:\n" << LayoutRules::Join(violations);
    }
}

// On a stage the checker lays the canvases out over the screen itself and counts a control
// in a hidden canvas as not shown.
TEST(LayoutRulesTest, ChecksAStageAtTheScreenSize) {
    Screen::SetSize(720, 1280);
    Screen::SetNotchEmulation(true);
    platform::ui::testing::FixedFonts fonts;
    PictureRegistry pictures;
    Stage stage(pictures, &fonts);
    Canvas& top = stage.AddCanvas("Top");
    top.Add<Node>("Bar").Place({0.5f, 0}, {0.5f, 0}, {0, 0}, {720, 60});
    Canvas& store = stage.AddCanvas("Store");
    store.Add<Node>("Buy").Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 60});
    store.Hide();
    const auto violations = LayoutRules(Screen::SafeArea()).Controls({"Bar", "Buy"}).Check(stage);
    // The screen settings are global. They are put back before the ASSERT, which would leave the
    // test early on failure.
    Screen::SetNotchEmulation(false);
    Screen::SetSize(1280, 720);
    ASSERT_EQ(violations.size(), 2u) << LayoutRules::Join(violations);
    // Missing or hidden controls are reported before the safe area is checked, so Buy comes first
    // although Bar was named first. Being hidden, Buy takes no part in the later checks.
    EXPECT_EQ(violations[0], "Buy is not shown");
    EXPECT_EQ(violations[1], "Bar [x 0 y 0 w 720 h 60] leaves the safe area [x 0 y 84 w 720 h 1155]");
}

}  // namespace
}  // namespace orv::testing
