/*
 * Checks the label's text, its refresh pace and its blank end against a fixed clock moved by hand.
 */
#include "store/IAPTimer.h"

#include <gtest/gtest.h>

#include "platform/time/Clock.h"
#include "platform/ui/Text.h"

namespace orv {
namespace {

using platform::Clock;

TEST(IAPTimer, CountsDownOnceASecondAndBlanksAtTheEnd) {
    Clock::SetFixed(1766000000);
    IAPTimer timer;
    EXPECT_EQ(timer.label->GetText(), "");
    timer.SetEndTime(1766000000 + 2 * 86400 + 3 * 3600 + 59);
    EXPECT_EQ(timer.label->GetText(), "2d 3h");
    timer.SetEndTime(1766000000 + 120);
    EXPECT_EQ(timer.label->GetText(), "0h 2m");

    Clock::Advance(61);
    timer.Update(0.5f, 0.5f);  // the first frame refreshes
    EXPECT_EQ(timer.label->GetText(), "0h 0m");
    Clock::Advance(59);
    // The first frame set the next refresh to 0.5 + 1 = 1.5; the timer's clock reads 0.9 here,
    // then 1.6.
    timer.Update(0.4f, 0.4f);  // within the second: not refreshed yet
    EXPECT_EQ(timer.label->GetText(), "0h 0m");
    timer.Update(0.7f, 0.7f);
    EXPECT_EQ(timer.label->GetText(), "");
    EXPECT_FALSE(timer.enabled);
    // The fixed time is shared by the whole process, so it is released for later tests.
    Clock::UseSystemTime();
}

}  // namespace
}  // namespace orv
