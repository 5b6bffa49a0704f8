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

}  // namespace
}  // namespace orv::platform::ui
