/*
 * Drives a Stage the way a host would, with pointer, wheel and key calls in screen pixels, and
 * checks what was hit, clicked, scrolled or drawn. Rectangles exist only after Layout, so a test
 * adds its nodes, lays them out and then sends input. Handlers bump local counters or append to a
 * string captured by reference, and the expectations read those afterwards. The last pointer test
 * also runs Update between press and release, since that is where destroyed nodes go away.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDoubles.h"

namespace orv::platform::ui {
namespace {

// The fixed 800 x 600 screen makes the coordinates in the tests absolute.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(800, 600); }

    // Both anchors are zero, so for a direct child of a canvas r is in screen pixels. The counter
    // is held by pointer and has to outlive the button.
    Button& AddButton(Node& parent, const char* name, Rect r, int* clicks) {
        Button& b = parent.Add<Button>(name);
        b.Place({0, 0}, {0, 0}, r.Position(), r.Size());
        b.AddClickHandler([clicks] { ++*clicks; });
        return b;
    }
    // Lays out first so that nodes added or changed since the last pass are hit where they now
    // are. Press and release share one point, so a tap cannot turn into a drag.
    void Tap(Vec2 p) {
        stage.Layout();
        stage.PointerDown(p);
        stage.PointerUp(p);
    }

    testing::FixedFonts fonts;
    PictureRegistry pictures;
    // Declared last because it is built from pictures and fonts; it is also destroyed before them.
    Stage stage{pictures, &fonts};
};

TEST_F(StageTest, TopmostVisibleTargetIsHitAcrossCanvases) {
    Canvas& low = stage.AddCanvas("Low", 0);
    Canvas& high = stage.AddCanvas("High", 5);
    int lowClicks = 0, highClicks = 0, overlayClicks = 0;
    Button& under = AddButton(low, "Under", {0, 0, 200, 200}, &lowClicks);
    AddButton(high, "Over", {100, 100, 200, 200}, &highClicks);
    // A later sibling on the same canvas is drawn above and hit first.
    AddButton(low, "Overlay", {0, 0, 50, 50}, &overlayClicks);
    // A label over the button is not a raycast target: the button underneath gets the hit.
    Text& label = under.Add<Text>("Label", "x");
    // The label now covers the whole button, so a hit anywhere on Under also passes through the
    // label.
    label.Stretch();
    stage.Layout();

    EXPECT_EQ(stage.HitTest({150, 150}), stage.Find("Over"));
    EXPECT_EQ(stage.HitTest({20, 20}), stage.Find("Overlay"));
    // This point is outside Overlay (0 to 50) and Over (from 100), which leaves Under and its
    // label.
    EXPECT_EQ(stage.HitTest({80, 60}), &under);
    EXPECT_EQ(stage.HitTest({500, 500}), nullptr);

    high.Hide();
    // (150, 150) lies in both Over and Under, so the checks from here on show whether Over is
    // skipped.
    EXPECT_EQ(stage.HitTest({150, 150}), &under);
    high.Show();
    stage.Find("Over")->active = false;
    EXPECT_EQ(stage.HitTest({150, 150}), &under);
    stage.Find("Over")->active = true;
    stage.Find("Over")->color.a = 0;  // invisible
    EXPECT_EQ(stage.HitTest({150, 150}), &under);
    // An invisible tap target is hit, unless an ancestor is clear too.
    stage.Find("Over")->hitWhenClear = true;
    EXPECT_EQ(stage.HitTest({150, 150}), stage.Find("Over"));
    // The canvas is itself an ancestor of Over, so its zero alpha outweighs hitWhenClear.
    high.color.a = 0;
    EXPECT_EQ(stage.HitTest({150, 150}), &under);
}

TEST_F(StageTest, ModalCanvasBlocksEverythingBelowIt) {
    Canvas& game = stage.AddCanvas("Game", 0);
    Canvas& popup = stage.AddCanvas("Popup", 10);
    popup.modal = true;
    int gameClicks = 0, popupClicks = 0;
    AddButton(game, "Deal", {0, 0, 100, 100}, &gameClicks);
    AddButton(popup, "Close", {300, 300, 100, 100}, &popupClicks);

    // Nothing in the popup lies at this point; the modal canvas still ends the search before Deal
    // is reached.
    Tap({50, 50});
    EXPECT_EQ(gameClicks, 0);
    Tap({350, 350});
    EXPECT_EQ(popupClicks, 1);
    popup.Hide();
    Tap({50, 50});
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(StageTest, ShownModalCanvasTakesTheKeys) {
    Canvas& popup = stage.AddCanvas("Popup", 10);
    Canvas& top = stage.AddCanvas("Top", 20);
    popup.modal = top.modal = true;
    std::string ran;
    // Without an owner this handler waits until no modal canvas is shown.
    stage.AddKeyHandler(' ', [&] { ran += "game "; });
    stage.AddKeyHandler(' ', [&] { ran += "popup "; }, &popup);
    stage.AddKeyHandler(' ', [&] { ran += "top "; }, &top);
    stage.KeyDown(' ');
    top.Hide();
    stage.KeyDown(' ');
    popup.Hide();
    stage.KeyDown(' ');
    // One word per key press: each press reaches one handler, and hiding a modal canvas hands the
    // keys to the next one down.
    EXPECT_EQ(ran, "top popup game ");
}

TEST_F(StageTest, ClickNeedsPressAndReleaseOverAnInteractableButton) {
    Canvas& c = stage.AddCanvas("C");
    int clicks = 0, hooked = 0, presses = 0, releases = 0;
    Button& b = AddButton(c, "B", {0, 0, 100, 100}, &clicks);
    b.AddPressHandler([&] { ++presses; });
    b.AddReleaseHandler([&] { ++releases; });
    stage.onButtonClick = [&](Button&) { ++hooked; };
    stage.Layout();

    stage.PointerDown({10, 10});
    EXPECT_EQ(b.CurrentState(), Button::State::Pressed);
    stage.PointerUp({10, 10});
    EXPECT_EQ(b.CurrentState(), Button::State::Normal);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hooked, 1);

    stage.PointerDown({10, 10});
    // The release handler still runs here, so presses and releases stay paired, but no click
    // follows.
    stage.PointerUp({300, 300});  // released elsewhere
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(releases, 2);

    b.interactable = false;
    EXPECT_EQ(b.CurrentState(), Button::State::Disabled);
    Tap({10, 10});
    // A direct Click obeys interactable just as the tap does.
    b.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 2);
}

TEST_F(StageTest, ButtonLooksFollowTheState) {
    // The leading 1 and 2 are the texture ids that the recorded batches are checked for below.
    pictures.Add("Normal", Picture{1, {0, 0, 4, 4}, 0, 0, 0, 0, {4, 4}});
    pictures.Add("Down", Picture{2, {0, 0, 4, 4}, 0, 0, 0, 0, {4, 4}});
    Canvas& c = stage.AddCanvas("C");
    int clicks = 0;
    Button& b = AddButton(c, "B", {0, 0, 100, 100}, &clicks);
    b.picture = "Normal";
    b.pressedLook.picture = "Down";
    b.disabledLook.tint = Color{0.5f, 0.5f, 0.5f, 0.5f};
    testing::RecordingRenderer r;
    auto drawn = [&] {
        stage.Layout();
        stage.Draw(r);
        // at(0) throws if nothing was drawn, so an empty frame fails the test instead of reading
        // past the end.
        return r.batches.at(0);
    };
    EXPECT_EQ(drawn().texture, 1u);
    stage.PointerDown({5, 5});
    EXPECT_EQ(drawn().texture, 2u);
    stage.PointerUp({5, 5});
    b.interactable = false;
    auto batch = drawn();
    // The disabled look names no picture, so the normal one stays and only the tint shows.
    EXPECT_EQ(batch.texture, 1u);
    EXPECT_FLOAT_EQ(batch.vertices[0].color.a, 0.5f);
}

TEST_F(StageTest, DraggingAScrollViewCancelsTheButtonPressUnderIt) {
    Canvas& c = stage.AddCanvas("C");
    ScrollView& view = c.Add<ScrollView>("View");
    view.Place({0, 0}, {0, 0}, {0, 0}, {200, 100});
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        Button& row = view.Content().Add<Button>("Row" + std::to_string(i));
        row.sizeDelta = {0, 50};
        row.AddClickHandler([&] { ++clicks; });
    }
    stage.Layout();
    stage.Layout();  // the content's height is known from the first pass
    // Ten rows of 50 make 500 of content; less the 100 visible, 400 can be scrolled.
    EXPECT_FLOAT_EQ(view.MaxOffset(), 400);

    Tap({50, 20});
    EXPECT_EQ(clicks, 1);

    stage.PointerDown({50, 90});
    stage.PointerMove({50, 85});  // within the threshold: still a press
    EXPECT_FALSE(view.Dragging());
    stage.PointerMove({50, 30});
    EXPECT_TRUE(view.Dragging());
    // The offset counts from the press point, 90 - 30 = 60, so the 5 pixels moved before the drag
    // began are not lost.
    EXPECT_FLOAT_EQ(view.Offset(), 60);
    stage.PointerUp({50, 30});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(view.Dragging());

    view.SetScrollPosition(0);
    stage.Layout();
    stage.Wheel({50, 50}, -2);  // two notches down
    // Negative notches raise the offset, here by 40 each.
    EXPECT_FLOAT_EQ(view.Offset(), 80);
    stage.Wheel({500, 500}, -2);  // not over the view
    EXPECT_FLOAT_EQ(view.Offset(), 80);
}

TEST_F(StageTest, DestroyingThePressedButtonInItsHandlerIsSafe) {
    Canvas& c = stage.AddCanvas("C");
    int clicks = 0;
    Button& b = AddButton(c, "B", {0, 0, 100, 100}, &clicks);
    b.AddPressHandler([&b] { b.Destroy(); });
    stage.Layout();
    stage.PointerDown({10, 10});
    // The button goes away while the pointer is still down, so the release must find no pressed
    // button left to click.
    stage.Update(0.016f, 0.016f);  // removes the button
    stage.PointerUp({10, 10});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(stage.Find("B"), nullptr);
}

TEST_F(StageTest, KeyHandlersRunForTheirKey) {
    int space = 0, escape = 0;
    stage.AddKeyHandler(' ', [&] { ++space; });
    stage.AddKeyHandler(Keys::Escape, [&] { ++escape; });
    stage.KeyDown(' ');
    stage.KeyDown(' ');
    // A key without a handler is ignored.
    stage.KeyDown('x');
    EXPECT_EQ(space, 2);
    EXPECT_EQ(escape, 0);
}

TEST_F(StageTest, RemovedKeyHandlersNoLongerRunEvenWhenRemovedByAnotherHandler) {
    int first = 0, second = 0;
    uint64_t secondId = 0;
    uint64_t firstId = stage.AddKeyHandler(Keys::Enter, [&] {
        ++first;
        // secondId is captured by reference because it is assigned only after this lambda exists.
        // The removal happens while KeyDown is still running handlers for the same key, and the
        // second one must be skipped in that same press.
        stage.RemoveKeyHandler(secondId);
    });
    secondId = stage.AddKeyHandler(Keys::Enter, [&] { ++second; });
    stage.KeyDown(Keys::Enter);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    stage.RemoveKeyHandler(firstId);
    stage.KeyDown(Keys::Enter);
    EXPECT_EQ(first, 1);
}

}  // namespace
}  // namespace orv::platform::ui
