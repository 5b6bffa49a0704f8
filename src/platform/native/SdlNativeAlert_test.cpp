/*
 * Checks the SDL alert's answer when no box can open, the swapping of the shared alert, and the
 * rules RecordingNativeAlert applies to presses. Handlers copy their answers into locals, which
 * the expectations then read.
 */
#include "platform/native/SdlNativeAlert.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/native/RecordingNativeAlert.h"
#include "testing/LogCapture.h"

namespace orv::platform {
namespace {

// Without a display the message box cannot open; the caller still gets its answer.
TEST(SdlNativeAlertTest, DialogThatCannotOpenReportsDismissalAndLogs) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    struct Case {
        const char* cancelLabel;
        AlertButton expected;
    };
    // An empty label means no cancel button, so dismissal has to come back as Ok in the first case
    // and as Cancel in the second.
    for (const Case& c : {Case{"", AlertButton::Ok}, Case{"Cancel", AlertButton::Cancel}}) {
        testing::LogCapture log;
        SdlNativeAlert alert;
        std::optional<AlertButton> result;
        int calls = 0;
        alert.Show({"Title", "Message", "Ok", c.cancelLabel}, [&](AlertButton b) {
            result = b;
            ++calls;
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(result, c.expected) << c.cancelLabel;
        EXPECT_TRUE(log.Contains("Native alert could not be shown: "));
    }
}

TEST(NativeAlertTest, SharedCanBeReplacedAndRestored) {
    RecordingNativeAlert recorder;
    NativeAlert* desktop = &NativeAlert::Shared();
    NativeAlert::SetShared(&recorder);
    EXPECT_EQ(&NativeAlert::Shared(), &recorder);
    NativeAlert::SetShared(nullptr);
    EXPECT_EQ(&NativeAlert::Shared(), desktop);
    EXPECT_NE(dynamic_cast<SdlNativeAlert*>(desktop), nullptr);
}

TEST(RecordingNativeAlertTest, PressAnswersOnceAndOnlyWithOfferedButtons) {
    RecordingNativeAlert recorder;
    std::vector<AlertButton> pressed;
    recorder.Show({"A", "a", "Ok", ""}, [&](AlertButton b) { pressed.push_back(b); });
    recorder.Show({"B", "b", "Ok", "Cancel"}, [&](AlertButton b) { pressed.push_back(b); });
    ASSERT_EQ(recorder.Alerts().size(), 2u);
    // A refused press leaves the dialog open: alert 0 turns down Cancel here and still takes Ok
    // below.
    EXPECT_THROW(recorder.Press(0, AlertButton::Cancel), std::logic_error);
    recorder.Press(1, AlertButton::Cancel);
    EXPECT_THROW(recorder.Press(1, AlertButton::Ok), std::logic_error);
    // Two alerts exist, so index 2 is the first one out of range.
    EXPECT_THROW(recorder.Press(2, AlertButton::Ok), std::logic_error);
    recorder.Press(0, AlertButton::Ok);
    // The order of pressing, not of showing: alert 1 was answered first.
    EXPECT_EQ(pressed, (std::vector<AlertButton>{AlertButton::Cancel, AlertButton::Ok}));
}

}  // namespace
}  // namespace orv::platform
