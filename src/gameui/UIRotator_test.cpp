/*
 * Drives two rotators from one simulated runtime and checks the angles they leave on their nodes.
 */
#include "gameui/UIRotator.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(UIRotatorTest, TurnsAtItsSpeedAboutItsAxisWithScaledTime) {
    platform::Runtime runtime;
    platform::ui::Node spinner, counter;
    UIRotator clockwise;
    clockwise.element = &spinner;
    clockwise.Start(runtime);
    UIRotator back;
    back.element = &counter;
    back.rotationAxis = 1;
    back.rotationSpeed = 200;
    back.Start(runtime);

    runtime.Advance(0.5);
    EXPECT_NEAR(spinner.rotation, 10, 1e-3);
    EXPECT_NEAR(counter.rotation, -100, 1e-3);
    runtime.Advance(1.5);
    // 200 degrees a second for 1.5 s takes -100 to -400, and fmod keeps the sign, leaving -40.
    EXPECT_NEAR(counter.rotation, -40, 1e-2);  // kept within one turn
}

}  // namespace
}  // namespace orv
