/*
 * Drives the older settings popup by tapping its named nodes. The checks cover the live
 * preferences, the record read back from file, the button pictures, the log and the number of
 * active sound players.
 */
#include "lobby/SettingsPopUp.h"

#include <gtest/gtest.h>

#include "lobby/SettingsFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playerdata/GameInfoFileHandler.h"
#include "testing/LogCapture.h"

namespace orv {
namespace {

class SettingsPopUpTest : public testing::SettingsTest {
protected:
    SettingsPopUp& PopUp() { return scene->OlderSettings(); }
    // Lets 0.6 pass after PlayOpen so that a test's taps come after the opening and not in the
    // middle of it.
    void Open() {
        PopUp().PlayOpen();
        Run(0.6);
    }
};

// Needs no Open, since the popup's constructor already fills both texts through Start.
TEST_F(SettingsPopUpTest, ShowsTheVersionTextAndThePlayersId) {
    EXPECT_EQ(PopUp().versionText->GetText(), std::string(kVersion) + "(77)");
    EXPECT_EQ(PopUp().userIdText->GetText(), "User ID: player-1");
}

TEST_F(SettingsPopUpTest, EachButtonFlipsSavesAndShowsItsPreference) {
    // Pointers to members let one loop body check both buttons; logged is the line expected after
    // the first tap, which turns the preference off.
    struct Case {
        const char* node;
        bool AppSettings::*field;
        platform::ui::Button* SettingsPopUp::*button;
        const char* logged;
    };
    const Case cases[] = {
        {"SettingsPopUpSoundButton", &AppSettings::SoundState, &SettingsPopUp::soundButton,
         "Setup appSettings.SoundState : False appSettings.MusicState : True"},
        {"SettingsPopUpMusicButton", &AppSettings::MusicState, &SettingsPopUp::musicButton,
         "Setup appSettings.SoundState : True appSettings.MusicState : False"},
    };
    Open();
    // Each round taps twice and so leaves its preference on again. The music case relies on this,
    // as its expected line still has SoundState as True.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        ASSERT_TRUE(Switches().*c.field);
        EXPECT_EQ((PopUp().*c.button)->picture, PopUp().onSprite);
        testing::LogCapture log;
        Tap(c.node);
        ASSERT_FALSE(log.Messages().empty());
        // Setup logs after the preference has changed, so its line must be the last one and carry
        // the new value.
        EXPECT_EQ(log.Messages().back(), c.logged);
        EXPECT_FALSE(Switches().*c.field);
        EXPECT_FALSE(GameInfoFileHandler::ReadFromFile().localSettings.appSettings.*c.field);
        EXPECT_EQ((PopUp().*c.button)->picture, PopUp().offSprite);
        Tap(c.node);
        EXPECT_TRUE(Switches().*c.field);
        EXPECT_TRUE(GameInfoFileHandler::ReadFromFile().localSettings.appSettings.*c.field);
        EXPECT_EQ((PopUp().*c.button)->picture, PopUp().onSprite);
    }
}

TEST_F(SettingsPopUpTest, SoundOffFadesOutThePlayingEffects) {
    Open();
    sounds->Play("long");
    Run(0.1);
    ASSERT_EQ(sounds->ActivePlayers(), 1u);
    Tap("SettingsPopUpSoundButton");
    Run(0.5);
    EXPECT_EQ(sounds->ActivePlayers(), 0u);
    // Switching sound back on must let a new effect start at once, so no time passes before the
    // count is read.
    Tap("SettingsPopUpSoundButton");
    sounds->Play("tap");
    EXPECT_EQ(sounds->ActivePlayers(), 1u);
}

TEST_F(SettingsPopUpTest, TheCloseButtonClosesIt) {
    Open();
    ASSERT_TRUE(PopUp().isShowing);
    Tap("SettingsPopUpClose");
    Run(0.6);
    EXPECT_FALSE(PopUp().isShowing);
}

}  // namespace
}  // namespace orv
