#include "gameui/PortraitPopUpFitter.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(PortraitPopUpFitterTest, GrowsPopUpsOnPortraitCanvasesOnly) {
    struct Case {
        platform::ui::Vec2 content, canvas;
        float scale;
    };
    const Case cases[] = {
        {{600, 360}, {1280, 720}, 1},       // landscape: as designed
        {{600, 360}, {1280, 1280}, 1},      // square counts as landscape
        {{560, 280}, {1280, 2276}, 2},      // a small popup: up to maxScale
        {{1080, 600}, {1280, 2276}, 1280 * 0.92f / 1080},  // wide: by the width
        {{600, 1400}, {1280, 1600}, 1},     // too tall to grow: never below 1
        {{0, 0}, {1280, 2276}, 1},          // an unsized content
    };
    PortraitPopUpFitter fitter;
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(fitter.Scale(c.content, c.canvas), c.scale) << c.content.x << "x" << c.content.y;
}

}  // namespace
}  // namespace orv
