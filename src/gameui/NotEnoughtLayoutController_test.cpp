/*
 * Runs Start on one element over a table of screen sizes and start positions, then checks the
 * warning for an empty list. The screen size is shared state, which the fixture resets after each
 * test.
 */
#include "gameui/NotEnoughtLayoutController.h"

#include <gtest/gtest.h>

#include "platform/ui/Screen.h"
#include "testing/LogCapture.h"

namespace orv {
namespace {

using platform::ui::Node;
using platform::ui::Screen;

class NotEnoughtLayoutControllerTest : public ::testing::Test {
protected:
    void TearDown() override { Screen::SetSize(1280, 720); }
};

TEST_F(NotEnoughtLayoutControllerTest, PullsTowardsZeroOnlyOnWideScreens) {
    struct Case {
        float width, height;
        float from, to;
    };
    // 20 lies inside the pull of 30 and -30 exactly on its edge, so both end at 0 instead of
    // crossing it.
    const Case cases[] = {
        {2400, 1080, 100, 70}, {2400, 1080, -100, -70}, {2400, 1080, 20, 0}, {2400, 1080, -30, 0},
        {1280, 720, 100, 70},  {1024, 768, 100, 100},   {720, 1280, 100, 100},
        {1280, 780, 100, 100},  // aspect factor just above 0.1
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        Node element;
        element.anchoredPosition = {5, c.from};
        NotEnoughtLayoutController controller;
        // The null entry checks that Start skips it without failing.
        controller.elements = {&element, nullptr};
        controller.pullAmount = 30;
        controller.Start();
        EXPECT_FLOAT_EQ(element.anchoredPosition.y, c.to) << c.width << "x" << c.height << " from " << c.from;
        // The pull is vertical, so x has to keep its 5.
        EXPECT_FLOAT_EQ(element.anchoredPosition.x, 5);
    }
}

TEST_F(NotEnoughtLayoutControllerTest, AnEmptyListIsLogged) {
    testing::LogCapture log;
    NotEnoughtLayoutController controller;
    controller.Start();
    EXPECT_TRUE(log.Contains("No UI elements assigned!"));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace orv
