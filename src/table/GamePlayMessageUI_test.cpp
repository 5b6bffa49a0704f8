/*
 * Plays one deal and draw on the table fixture and samples the message strip before, during and
 * after its cycle.
 */
#include <gtest/gtest.h>

#include "testing/table/TableTestFixture.h"

namespace orv {
namespace {

using testing::TableTest;

TEST_F(TableTest, MessageStripCyclesAfterTheResultUntilTheNextDeal) {
    Manager().OnDeal();
    Settle(2);
    Manager().OnDraw();
    runtime.Advance(0.5, 100);  // the draw's turns end; the strip waits its first second
    ASSERT_EQ(State(), GameState::CAN_DEAL);
    auto* strip = stage->Find("MessageText");
    EXPECT_FALSE(strip->ActiveInHierarchy());
    // Four samples over three texts, so the last shows the cycle wrapping round to the variant's
    // name. The next deal must hide the strip at once.
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        runtime.Advance(1, 100);
        shown.push_back(TextOf("MessageText"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"JACKS OR BETTER", "play 5 credits", "good luck", "JACKS OR BETTER"}));
    EXPECT_TRUE(strip->ActiveInHierarchy());
    Manager().OnDeal();
    EXPECT_FALSE(strip->ActiveInHierarchy());
}

}  // namespace
}  // namespace orv
