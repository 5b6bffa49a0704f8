/*
 * Checks the clipboard before and after SDL's video starts, in that order within one test because
 * the first half needs video to be down.
 */
#include "platform/native/SdlClipboard.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "testing/LogCapture.h"

namespace orv::platform {
namespace {

TEST(SdlClipboardTest, RefusesWithoutVideoAndKeepsTheTextOnceVideoRuns) {
    SdlClipboard clipboard;
    {
        testing::LogCapture log;
        EXPECT_FALSE(clipboard.SetText("early"));
        EXPECT_TRUE(log.Contains("no video subsystem"));
        EXPECT_EQ(clipboard.GetText(), "");
    }
    // Must be set before video starts; the dummy driver needs no display, so the test runs without
    // a desktop.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const std::string text = "[12:00:01] line one\nline two: \xc3\xa9\n";
    EXPECT_TRUE(clipboard.SetText(text));
    EXPECT_EQ(clipboard.GetText(), text);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace orv::platform
