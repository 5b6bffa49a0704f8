/*
 * Runs the orvanta-save commands in process and checks their exit codes, output and error text.
 * Command captures both streams of one run in a Result, whose output the tests parse as JSON. Each
 * test works in its own temporary directory, and a file must be written before the show that
 * expects to read it.
 */
#include "SaveCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/json/Json.h"
#include "playerdata/GameInfoFileHandler.h"
#include "testing/TempDir.h"

namespace orv {
namespace {

struct Result {
    int code;
    std::string out;
    std::string err;
};

Result Command(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = SaveCommand::Run(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(SaveCommandTest, NewWritesDefaultsThatShowPrintsAsJson) {
    testing::TempDir dir;
    std::string file = (dir.Path() / "GameInfoData.orv").string();
    EXPECT_EQ(Command({"new", file}).code, 0);

    Result shown = Command({"show", file});
    ASSERT_EQ(shown.code, 0) << shown.err;
    std::optional<platform::Json> json = platform::ParseJson(shown.out);
    ASSERT_TRUE(json);
    const platform::Json& user = (*json)["backend"]["userData"];
    EXPECT_EQ(user["TotalCoins"], 0);
    // Checks for the key as well as the null, because an absent value must still be printed rather
    // than left out.
    EXPECT_TRUE(user.contains("DisplayName") && user["DisplayName"].is_null());
    EXPECT_EQ(user["calendarRewardData"]["CurrentWeeklyClaims"], -1);
    EXPECT_EQ((*json)["localSettings"]["CardFlipSpeed"], 1);
    EXPECT_EQ((*json)["remoteConfigData"]["GamePlaySceneName"], "GamePlayScene");
    EXPECT_TRUE((*json)["remoteConfigData"]["calendarRewardData"].is_null());
}

TEST(SaveCommandTest, ShowsRecordedValuesAndRejectsWhatTheGameCannotRead) {
    testing::TempDir dir;
    GameInfo record;
    record.backend.userData.TotalCoins = 4321;
    record.backend.userData.DisplayName = "Ann";
    // Clears a field whose default is 1, so the null expected below proves that neither writing
    // nor showing puts the default back.
    record.localSettings.CardFlipSpeed.reset();
    std::string file = (dir.Path() / "save.orv").string();
    ASSERT_TRUE(GameInfoFileHandler::WriteToFile(record, file));
    std::optional<platform::Json> json = platform::ParseJson(Command({"show", file}).out);
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["backend"]["userData"]["TotalCoins"], 4321);
    EXPECT_EQ((*json)["backend"]["userData"]["DisplayName"], "Ann");
    EXPECT_TRUE((*json)["localSettings"]["CardFlipSpeed"].is_null());

    std::string bad = (dir.Path() / "bad.orv").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before show
    // opens the file.
    std::ofstream(bad) << "garbage";
    for (const std::string& path : {bad, (dir.Path() / "missing.orv").string()}) {
        Result r = Command({"show", path});
        EXPECT_EQ(r.code, 1) << path;
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find(path), std::string::npos);
    }
    EXPECT_NE(Command({"show", bad}).err.find("cannot read"), std::string::npos);
    // A regular file cannot act as a directory, so the write fails; the command line itself is
    // well formed, hence 1 and not 2.
    EXPECT_EQ(Command({"new", bad + "/below-a-file"}).code, 1);
    EXPECT_EQ(Command({}).code, 2);
    EXPECT_EQ(Command({"list", bad}).code, 2);
}

}  // namespace
}  // namespace orv
