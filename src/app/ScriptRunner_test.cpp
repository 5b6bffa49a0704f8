/*
 * Checks the script commands from both ends: how their text is parsed, and what they do to a
 * running game. The parse tests hand strings to the parser and compare the commands or the error
 * text. The fixture's tests drive the gallery on an offscreen 1280x720 target through Run, which
 * parses and then plays, so a parse error and a failing command come back the same way, as false
 * with a message. Effects are read from the click counter, the game's clock, the printed output or
 * the saved PNG.
 */
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/AppCore.h"
#include "app/DebugTools.h"
#include "app/Gallery.h"
#include "app/GameAlert.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlBitmaps.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "testing/TempDir.h"

namespace orv {
namespace {

TEST(ScriptParseTest, ReadsCommandsAndComments) {
    std::string error;
    auto commands = ScriptRunner::Parse("# a play script\n\nwait 1.5\n  click  Deal Button  # the button\n"
                                        "key Space\nalert Ok\nscreenshot out#1.png\nquit\n",
                                        error);
    ASSERT_TRUE(commands) << error;
    ASSERT_EQ(commands->size(), 6u);
    EXPECT_EQ((*commands)[0].line, 3);
    EXPECT_EQ((*commands)[1].verb, "click");
    EXPECT_EQ((*commands)[1].argument, "Deal Button");
    EXPECT_EQ((*commands)[4].argument, "out#1.png");
    EXPECT_EQ((*commands)[5].line, 8);
}

TEST(ScriptParseTest, ErrorsNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait 1\njump 3", "line 2: unknown command \"jump\""},
        {"click", "line 1: click needs an argument"},
        {"\n\nwait soon", "line 3: wait wants a number of seconds, got \"soon\""},
        {"wait -1", "line 1: wait wants"},
        {"wait nan", "line 1: wait wants"},
        {"wait 1e9", "line 1: wait wants"},
        {"key NoSuchKey", "line 1: unknown key \"NoSuchKey\""},
        {"quit now", "line 1: quit takes no argument"},
        {"screenshot   # nothing", "line 1: screenshot needs an argument"},
        {"waitready soon", "line 1: waitready wants a number of seconds or nothing, got \"soon\""},
    };
    for (const auto& [script, message] : cases) {
        std::string error;
        EXPECT_FALSE(ScriptRunner::Parse(script, error)) << script;
        EXPECT_EQ(error.rfind(message, 0), 0u) << script << " -> " << error;
    }
}

TEST(ScriptParseTest, DebugCommandsOnlyWhereTheMenuIsEnabled) {
    std::string error;
    unsetenv("ORVANTA_DEBUG_MENU");
    // The refusal can be checked only while the menu is off without the variable; where it is
    // enabled anyway, this part is passed over.
    if (!DebugTools::Enabled()) {
        EXPECT_FALSE(ScriptRunner::Parse("wait 1\ndebug royal", error));
        EXPECT_EQ(error, "line 2: debug commands need the debug menu (ORVANTA_DEBUG_MENU=1)");
    }
    setenv("ORVANTA_DEBUG_MENU", "1", 1);
    // X may stand twice in one stack, unlike a named card such as Kh below, and the coin amount
    // needs more than 32 bits.
    auto commands = ScriptRunner::Parse("debug stack Kh Qh Jh Th Ah X X 2c\ndebug royal\ndebug double 2c Kh Kc Kd Ks\n"
                                        "debug doublewin\ndebug coins 5000000000\ndebug timescale 0.5\nrealtime 2\nprint Deal",
                                        error);
    // EXPECT lets the test run on to the unsetenv at its end. An ASSERT failing here would return
    // early and leave the menu enabled for later tests in the same process.
    EXPECT_TRUE(commands) << error;
    const std::pair<const char*, const char*> cases[] = {
        {"debug", "line 1: unknown debug command \"\""},
        {"debug shuffle", "line 1: unknown debug command \"shuffle\""},
        {"debug stack", "line 1: debug stack needs cards"},
        {"debug stack Kh 1h", "line 1: \"1h\" is no card"},
        {"debug stack Kh Qh Kh", "line 1: the card Kh is named twice"},
        {"debug double 2c Kh Kc Kd", "line 1: debug double needs five cards"},
        {"debug royal now", "line 1: debug royal takes no argument"},
        {"debug coins 1.5", "line 1: debug coins needs a whole number"},
        {"debug coins -3", "line 1: debug coins needs a whole number"},
        {"debug timescale fast", "line 1: debug timescale needs a number"},
        {"realtime soon", "line 1: realtime wants a number of seconds"},
    };
    for (const auto& [script, message] : cases) {
        EXPECT_FALSE(ScriptRunner::Parse(script, error)) << script;
        EXPECT_EQ(error.rfind(message, 0), 0u) << script << " -> " << error;
    }
    unsetenv("ORVANTA_DEBUG_MENU");
}

// The runner over the gallery, with game-drawn alerts.
class ScriptRunnerTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body. The screen size must agree with the
    // target's, which the screenshot test measures.
    void SetUp() override {
        ASSERT_TRUE(system.Ok());
        platform::ui::Screen::SetSize(1280, 720);
        ASSERT_TRUE(core.Ok());
        core.Build(Gallery::Create);
        core.Frame(0.0);
        core.Frame(1.0 / 60);
    }
    bool Run(const std::string& script, std::string& error) {
        auto commands = ScriptRunner::Parse(script, error);
        if (!commands) return false;
        return runner.Run(*commands, error);
    }
    // Before the first click this node holds a hint instead of a number, which is how a test can
    // tell that no click got through.
    std::string Clicks() { return core.Stage().FindAs<platform::ui::Text>(Gallery::kClickCount)->GetText(); }

    // Members are built in this order and destroyed in reverse: the core takes the target's
    // renderer, the alerts the core's stage, and the runner both. Reordering them would pass on
    // objects not yet built.
    platform::sdl::SdlSystem system{true};
    platform::sdl::OffscreenTarget target{1280, 720};
    AppCore core{target.Renderer(), true};
    GameAlert alerts{core.Stage()};
    ScriptRunner runner{core, &alerts};
    orv::testing::TempDir dir;
};

TEST_F(ScriptRunnerTest, ClicksKeysWaitsAndScreenshots) {
    std::string file = (dir.Path() / "shot.png").string();
    std::string error;
    double before = core.Runtime().Time();
    // The click on Nowhere would fail the run if it were reached; success shows that quit ends the
    // script before it.
    ASSERT_TRUE(Run("click ButtonNormal\nkey Space\nwait 0.5\nscreenshot " + file + "\nquit\nclick Nowhere", error)) << error;
    // The tap counts once and the Space key once.
    EXPECT_EQ(Clicks(), "Clicks: <b>2</b>");
    // Half a second is 30 frames of 1/60 s; the tap, the key and the screenshot add nothing to the
    // game's clock.
    EXPECT_NEAR(core.Runtime().Time() - before, 0.5, 1e-9);
    platform::ui::Bitmap png = platform::sdl::LoadPng(file);
    EXPECT_EQ(png.Width(), 1280);
    EXPECT_EQ(png.Height(), 720);
}

TEST_F(ScriptRunnerTest, InvisibleTapTargetsAreClickedWhileTheirParentShows) {
    platform::ui::Node* button = core.Stage().Find(Gallery::kNormalButton);
    // With hitWhenClear set, a node's own zero alpha does not stop the click; the parent's zero
    // alpha, set further down, does.
    button->SetAlpha(0);
    button->hitWhenClear = true;
    std::string error;
    ASSERT_TRUE(Run("click ButtonNormal\nwait 0.1", error)) << error;
    EXPECT_EQ(Clicks(), "Clicks: <b>1</b>");
    button->Parent()->SetAlpha(0);
    EXPECT_FALSE(Run("click ButtonNormal", error));
    EXPECT_EQ(error, "line 1: no visible node \"ButtonNormal\" (it is transparent)");
}

TEST_F(ScriptRunnerTest, ClickFailsOnMissingHiddenAndCoveredNodes) {
    std::string error;
    EXPECT_FALSE(Run("wait 0\nclick Nowhere", error));
    EXPECT_EQ(error, "line 2: no visible node \"Nowhere\" (there is none of that name)");
    core.Stage().Find(Gallery::kNormalButton)->active = false;
    EXPECT_FALSE(Run("click ButtonNormal", error));
    EXPECT_EQ(error, "line 1: no visible node \"ButtonNormal\" (it is not active)");
    // Reset so that the covered case below meets an active button; otherwise it would again report
    // "not active".
    core.Stage().Find(Gallery::kNormalButton)->active = true;
    // The last rows of the scroll list lie outside its viewport.
    EXPECT_FALSE(Run("click ScrollRow24", error));
    EXPECT_EQ(error, "line 1: no visible node \"ScrollRow24\" (it is scrolled out of view)");
    // An alert covers the screen: the gallery's button cannot be reached.
    alerts.Show({"Title", "Message", "Ok", ""}, [](platform::AlertButton) {});
    core.Frame(1.0 / 60);
    EXPECT_FALSE(Run("click ButtonNormal", error));
    EXPECT_EQ(error, "line 1: \"ButtonNormal\" is covered by \"AlertDim\"");
    EXPECT_EQ(Clicks(), "Press DEAL (or Space) to count clicks");
}

TEST_F(ScriptRunnerTest, WaitReadyWaitsForTheStartAndFailsWhenItDoesNotCome) {
    std::string error;
    bool started = false;
    // Captured by reference, so setting the variable later changes the answer without installing a
    // new predicate.
    runner.started = [&] { return started; };
    const double before = core.Runtime().Time();
    // These 0.2 seconds are real time, well within the first five in which the game's clock is
    // held, so the times can be compared exactly.
    EXPECT_FALSE(Run("waitready 0.2", error));
    EXPECT_EQ(error, "line 1: the game did not start within 0.2 seconds");
    EXPECT_EQ(core.Runtime().Time(), before) << "the game's clock stands still while the start is awaited";
    started = true;
    ASSERT_TRUE(Run("waitready", error)) << error;
    // A bar without text prints its fill.
    core.Stage().FindAs<platform::ui::Image>(Gallery::kProgressFill)->fillAmount = 0.25f;
    std::ostringstream printed;
    runner.out = &printed;
    ASSERT_TRUE(Run("print ProgressFill", error)) << error;
    // The Unix time in front varies from run to run, so only the rest of the line is matched.
    EXPECT_NE(printed.str().find(" ProgressFill: 0.25\n"), std::string::npos) << printed.str();
}

TEST_F(ScriptRunnerTest, AlertWaitsForTheDialogAndPressesItsButton) {
    std::vector<platform::AlertButton> pressed;
    // Three seconds of game time, well inside the 60 that the alert command waits.
    auto later = core.Runtime().After(3, [&] {
        alerts.Show({"Unknown Error", "Please try", "Ok", "Cancel"}, [&](platform::AlertButton b) { pressed.push_back(b); });
    });
    std::string error;
    ASSERT_TRUE(Run("alert Cancel", error)) << error;
    EXPECT_EQ(pressed, std::vector<platform::AlertButton>{platform::AlertButton::Cancel});
    EXPECT_GE(core.Runtime().Time(), 3);
    EXPECT_EQ(alerts.Current(), nullptr);

    alerts.Show({"Support Coins Granted", "You have been granted 5 Coins.", "Ok", ""}, [&](platform::AlertButton b) {
        pressed.push_back(b);
    });
    // A wrong label fails the command but leaves the alert up with its callback uncalled, so
    // "alert Ok" can still press it and bring the presses to two.
    EXPECT_FALSE(Run("alert Cancel", error));
    EXPECT_EQ(error, "line 1: the alert \"Support Coins Granted\" has no button \"Cancel\" (it has \"Ok\")");
    ASSERT_TRUE(Run("alert Ok", error)) << error;
    EXPECT_EQ(pressed.size(), 2u);

    double before = core.Runtime().Time();
    EXPECT_FALSE(Run("\nalert Ok", error));
    EXPECT_EQ(error, "line 2: no alert came within 60 seconds");
    // The tolerance is wider than for the half-second wait, since 60 s is 3600 frames of
    // accumulated rounding.
    EXPECT_NEAR(core.Runtime().Time() - before, 60, 1e-6);
}

}  // namespace
}  // namespace orv
