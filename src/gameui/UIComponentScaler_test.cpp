/*
 * Checks the aspect factor and the scale blended from it over a table of screens, then the axes
 * left out and the followers. The tests change the global screen size, which the fixture sets back
 * to 1280 by 720 after each one.
 */
#include "gameui/UIComponentScaler.h"

#include <gtest/gtest.h>

#include "platform/ui/Screen.h"

namespace orv {
namespace {

using platform::ui::Node;
using platform::ui::Screen;
using platform::ui::Vec2;

class UIComponentScalerTest : public ::testing::Test {
protected:
    void TearDown() override { Screen::SetSize(1280, 720); }
};

struct ScreenCase {
    const char* what;
    float width, height;
    float factor;
};
// Between the limits the factor is (16/9 - aspect) / (16/9 - 4/3): 3:2 gives 0.2778 / 0.4444 =
// 0.625 and 16:10 gives 0.1778 / 0.4444 = 0.4. Portrait screens are narrower than 4:3 and so count
// as 1.
const ScreenCase kScreens[] = {
    {"4:3 tablet", 1024, 768, 1},      {"3:2", 1500, 1000, 0.625f},     {"16:9", 1280, 720, 0},
    {"21:9", 2520, 1080, 0},           {"portrait phone", 720, 1280, 1}, {"tall portrait", 1080, 2400, 1},
    {"between 16:10", 1280, 800, 0.4f},
};

TEST_F(UIComponentScalerTest, AspectFactorAndTheBlendedScaleFollowTheScreen) {
    for (const ScreenCase& c : kScreens) {
        Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(UIComponentScaler::LerpValueDepedingOnAspect(), c.factor, 1e-5) << c.what;

        Node element;
        UIComponentScaler scaler;
        scaler.element = &element;
        scaler.defaultValue = 1;
        scaler.tabletValue = 1.5f;
        scaler.ApplyConstraint();
        const float expected = 1 + 0.5f * c.factor;
        EXPECT_NEAR(element.scale.x, expected, 1e-5) << c.what;
        EXPECT_NEAR(element.scale.y, expected, 1e-5) << c.what;
    }
}

TEST_F(UIComponentScalerTest, AxesLeftOutKeepTheOriginalScaleAndFollowersRunAfterward) {
    Screen::SetSize(1024, 768);
    Node element, other;
    UIComponentScaler follower;
    follower.element = &other;
    follower.tabletValue = 3;
    UIComponentScaler scaler;
    scaler.element = &element;
    scaler.tabletValue = 2;
    scaler.yAxis = false;
    scaler.originalScale = {0.8f, 0.7f};
    // The null entry must be skipped without ending the chain.
    scaler.followers = {nullptr, &follower};
    scaler.ApplyConstraint();
    // At 4:3 the factor is 1, so x takes the whole tabletValue, while y comes from originalScale.
    EXPECT_EQ(element.scale, (Vec2{2, 0.7f}));
    EXPECT_EQ(other.scale, (Vec2{3, 3}));
}

}  // namespace
}  // namespace orv
