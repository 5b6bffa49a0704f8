/*
 * Checks the store against real files in a temporary folder: a round trip through Save, fallbacks,
 * a damaged file and a path that cannot be written. Reopening means building a second Preferences
 * on the same path, since the file is read only at construction.
 */
#include "platform/prefs/Preferences.h"

#include <fstream>

#include <gtest/gtest.h>

#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace orv::platform {
namespace {

TEST(PreferencesTest, SavedValuesSurviveReopeningAndUnsavedOnesDoNot) {
    testing::TempDir dir;
    // The "sub" folder does not exist yet, so Save has to create it.
    const auto file = dir.Path() / "sub" / "prefs.json";
    {
        Preferences prefs(file);
        // The quotes and the newline must survive JSON escaping both ways.
        prefs.SetString("token", "abc \"quoted\"\n");
        prefs.SetInt("LoginProvider", 1);
        prefs.SetString("gone", "x");
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
        prefs.SetString("unsaved", "y");
    }
    Preferences reopened(file);
    EXPECT_EQ(reopened.GetString("token"), "abc \"quoted\"\n");
    EXPECT_EQ(reopened.GetInt("LoginProvider"), 1);
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_FALSE(reopened.HasKey("unsaved"));
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    const auto perms = std::filesystem::status(file).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST(PreferencesTest, MissingValuesAndNonNumbersGiveTheFallback) {
    testing::TempDir dir;
    Preferences prefs(dir.Path() / "prefs.json");
    prefs.SetString("text", "12abc");
    EXPECT_EQ(prefs.GetString("none", "fallback"), "fallback");
    EXPECT_EQ(prefs.GetInt("none", 7), 7);
    EXPECT_EQ(prefs.GetInt("text", 7), 7);
}

TEST(PreferencesTest, DamagedFileIsEmptyStoreAndSaveReplacesIt) {
    testing::TempDir dir;
    const auto file = dir.Path() / "prefs.json";
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before the store opens it.
    std::ofstream(file) << "{\"token\": ";
    testing::LogCapture log;
    Preferences prefs(file);
    EXPECT_FALSE(prefs.HasKey("token"));
    EXPECT_TRUE(log.Contains("unreadable preferences"));
    prefs.SetString("token", "t");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(file).GetString("token"), "t");
}

TEST(PreferencesTest, SaveIntoUnwritablePlaceFailsAndKeepsValues) {
    testing::TempDir dir;
    // A regular file stands where the parent folder should be, so the folder cannot be created.
    std::ofstream(dir.Path() / "file") << "x";
    Preferences prefs(dir.Path() / "file" / "prefs.json");
    prefs.SetString("k", "v");
    testing::LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(prefs.GetString("k"), "v");
}

}  // namespace
}  // namespace orv::platform
