/*
 * Checks, with a runtime advanced by hand, that one value fades pictures and texts in proportion
 * to the alpha they had at start and leaves other nodes alone.
 */
#include "gameui/UIAlphaController.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace orv {
namespace {

using namespace platform::ui;

TEST(UIAlphaControllerTest, OneValueFadesEveryPictureAndTextFromItsOwnAlpha) {
    platform::Runtime runtime;
    Node root("Group");
    Image& picture = root.Add<Image>("Picture");
    picture.SetAlpha(0.8f);
    Node& plain = root.Add<Node>("Plain");
    plain.SetAlpha(0.5f);
    Text& nested = plain.Add<Text>("Nested", "x");

    UIAlphaController controller;
    controller.root = &root;
    controller.Start(runtime);
    controller.alpha = 0.5f;
    // The frame callback carries the new value to the nodes, so a frame has to pass first. The
    // picture then gets 0.8 * 0.5 = 0.4.
    runtime.Advance(1.0 / 60);
    EXPECT_FLOAT_EQ(picture.color.a, 0.4f);
    EXPECT_FLOAT_EQ(nested.color.a, 0.5f);
    EXPECT_FLOAT_EQ(plain.color.a, 0.5f);  // neither a picture nor a text
    EXPECT_FLOAT_EQ(root.color.a, 1);

    // Values outside 0..1 are clamped; going back up restores the remembered alphas.
    controller.alpha = 7;
    runtime.Advance(1.0 / 60);
    // 7 counts as 1, and 0.8 * 1 comes from the recorded alpha, not from the faded 0.4.
    EXPECT_FLOAT_EQ(picture.color.a, 0.8f);
    controller.alpha = -1;
    runtime.Advance(1.0 / 60);
    EXPECT_FLOAT_EQ(picture.color.a, 0);
    EXPECT_FLOAT_EQ(nested.color.a, 0);
}

}  // namespace
}  // namespace orv
