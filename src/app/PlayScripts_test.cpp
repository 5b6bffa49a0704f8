// Every play script of src/app/scripts (NAME.script) runs headless in the test's process and prints
// what NAME.expected holds (the PRINT lines without their Unix time). NAME.options holds more
// command-line options (a later option wins); the files of the folder NAME.assets replace the
// shipped content's files of the same name. One script a process (ctest runs each test alone):
// some of the game's singletons (the coach's) outlast a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "app/PlayScriptTest.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(ORV_SOURCE_DIR) / "src" / "app" / "scripts";

std::vector<std::string> ScriptNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kScripts)) {
        if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Text(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PlayScriptFile : public PlayScriptTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The scripts stack the deck through the testers' menu.
    void SetUp() override { setenv("ORVANTA_DEBUG_MENU", "1", 1); }
    void TearDown() override { unsetenv("ORVANTA_DEBUG_MENU"); }

    // The shipped content, or a copy with the script's own files over it.
    std::string Assets(const fs::path& overlay) {
        if (!fs::is_directory(overlay)) return ORV_ASSETS_DIR;
        const fs::path assets = dir.Path() / "assets";
        fs::copy(ORV_ASSETS_DIR, assets, fs::copy_options::recursive);
        fs::copy(overlay, assets, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return assets.string();
    }
};

TEST_P(PlayScriptFile, PrintsItsExpectedTranscript) {
    const fs::path base = kScripts / GetParam();
    const fs::path expected = base.string() + ".expected";
    ASSERT_TRUE(fs::exists(expected)) << expected;
    // The same cards and the same day on every run.
    std::vector<std::string> args{"--headless", "--script", base.string() + ".script", "--seed", "1", "--clock", "1800000000"};
    std::istringstream options(Text(base.string() + ".options"));
    for (std::string word; options >> word;) args.push_back(word);
    ASSERT_EQ(PlayHere(args, Assets(base.string() + ".assets")), 0) << Read("err.txt");
    const std::string transcript =
        std::regex_replace(Read("out.txt"), std::regex("^PRINT [0-9]+ ", std::regex::multiline), "PRINT ");
    EXPECT_EQ(transcript, Text(expected));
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
