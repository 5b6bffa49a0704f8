// Every play script of src/app/scripts (NAME.script) runs headless and prints what
// NAME.expected holds (the PRINT lines without their Unix time).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "app/PlayScriptTest.h"

namespace orv {
namespace {

const std::filesystem::path kScripts = std::filesystem::path(ORV_SOURCE_DIR) / "src" / "app" / "scripts";

std::vector<std::string> ScriptNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kScripts)) {
        if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class PlayScriptFile : public PlayScriptTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The scripts stack the deck through the testers' menu.
    void SetUp() override { setenv("ORVANTA_DEBUG_MENU", "1", 1); }
    void TearDown() override { unsetenv("ORVANTA_DEBUG_MENU"); }
};

TEST_P(PlayScriptFile, PrintsItsExpectedTranscript) {
    const std::filesystem::path script = kScripts / (GetParam() + ".script");
    const std::filesystem::path expected = kScripts / (GetParam() + ".expected");
    ASSERT_TRUE(std::filesystem::exists(expected)) << expected;
    std::ifstream in(script);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(Play(text, "--seed 1"), 0) << Read("err.txt");
    const std::string transcript =
        std::regex_replace(Read("out.txt"), std::regex("^PRINT [0-9]+ ", std::regex::multiline), "PRINT ");
    std::ifstream want(expected);
    EXPECT_EQ(transcript, std::string((std::istreambuf_iterator<char>(want)), std::istreambuf_iterator<char>()));
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlayScriptFile, ::testing::ValuesIn(ScriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace orv
