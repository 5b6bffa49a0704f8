#include "platform/ui/DrawRecorder.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDoubles.h"

namespace orv::platform::ui {
namespace {

class DrawRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(800, 600);
        pictures.AddBitmap(target, "Box", Bitmap(8, 8, Color::White()));
        Canvas& canvas = stage.AddCanvas("Canvas");
        image = &canvas.Add<Image>("Image", "Box");
        image->Place({0, 0}, {0, 0}, {10, 10}, {100, 50});
        text = &canvas.Add<Text>("Label", "Bonus in 0h 5m", 20);
        text->Place({0, 0}, {0, 0}, {10, 100}, {300, 40});
        clip = &canvas.Add<Node>("Clip");
        clip->clipChildren = true;
        clip->Place({1, 0}, {1, 0}, {0, 0}, {200, 200});
        clip->Add<Image>("Inside", "Box").Stretch();
    }
    // Lays out and records one frame, as a front end does; true when it changed.
    bool Frame(Color clear = Color::Black()) {
        stage.Layout();
        stage.Draw(recorder, clear);
        return recorder.Changed();
    }

    testing::FixedFonts fonts;
    testing::RecordingRenderer target;
    PictureRegistry pictures;
    Stage stage{pictures, &fonts};
    DrawRecorder recorder{target};
    Image* image = nullptr;
    Text* text = nullptr;
    Node* clip = nullptr;
};

TEST_F(DrawRecorderTest, AStillSceneIsUnchangedAndEveryVisibleChangeIsSeen) {
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(target.batches.empty()) << "recording reaches the target renderer's drawing";

    const std::function<void()> changes[] = {
        [&] { image->anchoredPosition.x += 1; },
        [&] { image->color.a = 0.5f; },
        [&] { image->scale = {1.1f, 1.1f}; },
        [&] { image->picture = "Missing"; },
        [&] { image->active = false; },
        [&] { text->SetText("Bonus in 0h 4m"); },
        [&] { clip->sizeDelta = {150, 200}; },
        [&] { Screen::SetSize(1024, 768); },
        [&] { stage.FindCanvas("Canvas")->Hide(); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        EXPECT_TRUE(Frame()) << "change " << i;
        EXPECT_FALSE(Frame()) << "after change " << i;
    }
    EXPECT_TRUE(Frame(Color::White())) << "another clear colour";
    // Setting a value to what it already is changes nothing.
    text->SetText("Bonus in 0h 4m");
    EXPECT_FALSE(Frame(Color::White()));
    recorder.Forget();
    EXPECT_TRUE(Frame(Color::White()));
    EXPECT_FALSE(Frame(Color::White()));
}

TEST_F(DrawRecorderTest, ChangedAreasHoldTheOldAndNewPlacesOfWhatChanged) {
    Frame();
    EXPECT_TRUE(recorder.ChangedAreas().empty()) << "the first frame is drawn whole";
    Frame();

    // A moved box: one area over where it was and where it is, a pixel wider each side.
    image->anchoredPosition.x += 30;
    ASSERT_TRUE(Frame());
    ASSERT_EQ(recorder.ChangedAreas().size(), 1u);
    EXPECT_EQ(recorder.ChangedAreas()[0], (Rect{9, 9, 132, 52}));

    // Two changes far apart stay two areas; the text's old and new widths both count.
    image->color.a = 0.5f;
    text->SetText("Bonus in 0h 4m and more");
    ASSERT_TRUE(Frame());
    ASSERT_EQ(recorder.ChangedAreas().size(), 2u);
    for (const Rect& area : recorder.ChangedAreas()) {
        const bool box = area == Rect{39, 9, 102, 52};
        const bool label = area.x <= 10 && area.y <= 100 && area.Right() >= 10 + 23 * 10 && area.y + area.height < 150;
        EXPECT_TRUE(box || label) << area.x << "," << area.y << " " << area.width << "x" << area.height;
    }

    // A node appearing shifts every later batch; its area is that of the commands between
    // the common start and end.
    stage.FindCanvas("Canvas")->Add<Image>("Extra", "Box").Place({0, 0}, {0, 0}, {10, 300}, {20, 20});
    ASSERT_TRUE(Frame());
    ASSERT_EQ(recorder.ChangedAreas().size(), 1u);
    EXPECT_EQ(recorder.ChangedAreas()[0], (Rect{9, 299, 22, 22}));

    // A changed clip, or a change over most of the screen: drawn whole.
    clip->sizeDelta = {180, 200};
    EXPECT_TRUE(Frame());
    EXPECT_TRUE(recorder.ChangedAreas().empty());
    image->sizeDelta = {790, 590};
    EXPECT_TRUE(Frame());
    EXPECT_TRUE(recorder.ChangedAreas().empty());
}

}  // namespace
}  // namespace orv::platform::ui
