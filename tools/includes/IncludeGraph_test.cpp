/*
 * Runs the include checker on small source trees written to disk and compares its faults and
 * report with expected text. Each test writes sources into a temporary directory, describes their
 * folders in tab-separated lines and builds an IncludeGraph from the parsed FolderList. A folder
 * line holds name, path, DEPS and TEST_DEPS, the last two split by semicolons. Sources must be
 * written before the graph is built; a later change shows only in a new graph.
 */
#include "IncludeGraph.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "testing/TempDir.h"

namespace orv::tools {
namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;

// A small source tree: folders under src/ and a description of them.
class IncludeTree : public ::testing::Test {
protected:
    // The directories come first because ofstream does not create them. A second call for the same
    // file replaces its text, and the temporary stream closes at the end of the statement, so a
    // graph built next reads the whole text.
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((dir.Path() / file).parent_path());
        std::ofstream(dir.Path() / file) << text;
    }
    // The two lines put in front make src a root and a scanned tree, so "base/Base.h" resolves to
    // src/base/Base.h and a source under src without a folder is a fault.
    FolderList Folders(const std::string& description) {
        std::istringstream in("root\tsrc\nscan\tsrc\n" + description);
        return FolderList::Parse(in, dir.Path());
    }
    std::vector<std::string> Problems(const std::string& description) {
        // The graph keeps a reference to the list, so the list is a named local that outlives it.
        const FolderList folders = Folders(description);
        return IncludeGraph(folders).Problems();
    }

    orv::testing::TempDir dir;
};

MATCHER_P(HasProblem, text, "") {
    for (const std::string& problem : arg) {
        if (problem.find(text) != std::string::npos) return true;
    }
    *result_listener << "problems:";
    for (const std::string& problem : arg) *result_listener << "\n  " << problem;
    return false;
}

TEST_F(IncludeTree, DeclaredIncludesPassAndAnUndeclaredOneIsNamedWithItsLine) {
    Write("src/base/Base.h", "#pragma once\n");
    Write("src/mid/Mid.h", "#pragma once\n#include \"base/Base.h\"\n");
    Write("src/mid/Mid.cpp", "#include \"mid/Mid.h\"\n#include <vector>\n");
    Write("src/top/Top.cpp", "#include \"mid/Mid.h\"\n// #include \"other/Gone.h\"\n#include \"base/Base.h\"\n");
    const std::string folders = "folder\tbase\tsrc/base\nfolder\tmid\tsrc/mid\tbase\n";
    EXPECT_EQ(Problems(folders + "folder\ttop\tsrc/top\tmid;base\n"), std::vector<std::string>{});

    const std::vector<std::string> problems = Problems(folders + "folder\ttop\tsrc/top\tmid\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "src/top/Top.cpp:3: \"base/Base.h\" is in folder base, which top does not list in its DEPS");
}

// Helper.h is included only by Lib_test.cpp and so counts as test code; the fuzz source counts
// through its subfolder. The empty field between two tabs is lib's empty DEPS.
TEST_F(IncludeTree, TestCodeMayAlsoIncludeTestDepsButLibraryCodeMayNot) {
    Write("src/testing/Fake.h", "#pragma once\n");
    Write("src/lib/Lib.cpp", "#include \"lib/Fixture.h\"\n");
    Write("src/lib/Fixture.h", "#pragma once\n");
    Write("src/lib/Helper.h", "#pragma once\n#include \"testing/Fake.h\"\n");  // only tests include it
    Write("src/lib/Lib_test.cpp", "#include \"lib/Helper.h\"\n");
    Write("src/lib/fuzz/Lib_fuzz.cpp", "#include \"testing/Fake.h\"\n");
    const std::string folders = "folder\ttesting\tsrc/testing\n";
    EXPECT_EQ(Problems(folders + "folder\tlib\tsrc/lib\t\ttesting\n"), std::vector<std::string>{});

    Write("src/lib/Fixture.h", "#pragma once\n#include \"testing/Fake.h\"\n");  // now library code
    EXPECT_THAT(Problems(folders + "folder\tlib\tsrc/lib\t\ttesting\n"),
                HasProblem("src/lib/Fixture.h:2: \"testing/Fake.h\" is in folder testing, which lib does not list in its DEPS"));
}

TEST_F(IncludeTree, CyclesOfLibraryIncludesAndOfDepsAreFaults) {
    Write("src/a/A.cpp", "#include \"a/A.h\"\n");
    Write("src/a/A.h", "#include \"b/B.h\"\n");
    Write("src/b/B.h", "#include \"c/C.h\"\n");
    Write("src/c/C.h", "#include \"a/A.h\"\n");
    Write("src/c/C_test.cpp", "#include \"d/D.h\"\n");
    Write("src/d/D.h", "#include \"c/C.h\"\n");
    // c reaches d only through C_test.cpp and TEST_DEPS, so d joins neither cycle and exactly two
    // faults remain.
    const std::vector<std::string> problems =
        Problems("folder\ta\tsrc/a\tb\nfolder\tb\tsrc/b\tc\nfolder\tc\tsrc/c\ta\td\nfolder\td\tsrc/d\tc\n");
    EXPECT_THAT(problems, HasProblem("include cycle: a -> b -> c -> a"));
    EXPECT_THAT(problems, HasProblem("DEPS cycle: a -> b -> c -> a"));
    EXPECT_EQ(problems.size(), 2u) << "a test including a folder above its own is no cycle";

    // d is now a library dependency of c that leads nowhere, so the reported path has to leave it
    // out. D.h includes c without declaring it, which is a further fault, so this one is matched
    // alone.
    EXPECT_THAT(Problems("folder\ta\tsrc/a\tb\nfolder\tb\tsrc/b\tc\nfolder\tc\tsrc/c\ta;d\nfolder\td\tsrc/d\n"),
                HasProblem("DEPS cycle: a -> b -> c -> a"));
}

TEST_F(IncludeTree, IncludesResolveLikeTheCompilerAndMustNameTheirFolder) {
    // "lib" is included as "lib/..." through a root that is a link to it, as the build does.
    Write("server/src/Service.h", "#pragma once\n");
    Write("server/src/Service.cpp", "#include \"Service.h\"\n");
    Write("src/user/User.cpp", "#include \"lib/Service.h\"\n");
    fs::create_directories(dir.Path() / "include");
    fs::create_directory_symlink(dir.Path() / "server/src", dir.Path() / "include/lib");
    std::istringstream in(
        "root\tsrc\nroot\tinclude\nscan\tsrc\nscan\tserver\nfolder\tlib\tserver/src\nfolder\tuser\tsrc/user\tlib\n");
    const FolderList folders = FolderList::Parse(in, dir.Path());
    const IncludeGraph graph(folders);
    // "Service.h" lies in neither root, only next to Service.cpp, while "lib/Service.h" is found
    // through the link and mapped to its real place in server/src.
    EXPECT_EQ(graph.Problems(),
              std::vector<std::string>{"server/src/Service.cpp:1: \"Service.h\" is found only beside the including "
                                       "file; include it with its folder"});
    // The include that stays inside lib is not listed.
    ASSERT_EQ(graph.Includes().size(), 1u);
    EXPECT_EQ(graph.Includes()[0].to, "lib");

    Write("src/stray/Stray.cpp", "\n");
    EXPECT_THAT(IncludeGraph(folders).Problems(), HasProblem("src/stray/Stray.cpp: belongs to no folder"));
}

TEST_F(IncludeTree, ReportCountsLinesAndShowsIncludesAgainstTheLayerOrder) {
    Write("src/low/Low.h", "#pragma once\n#include \"high/High.h\"\n");
    Write("src/low/Low.cpp", "#include \"low/Low.h\"\n");
    Write("src/high/High.h", "#pragma once\n\n\n");
    Write("src/high/High_test.cpp", "#include \"low/Low.h\"\n");
    Write("src/side/Side.cpp", "#include \"high/High.h\"\n#include \"base_b/B.h\"\n");
    Write("src/base_a/A.cpp", "#include \"base_b/B.h\"\n");
    Write("src/base_b/B.h", "#pragma once\n");
    // Layers run from lowest to highest and a comma joins folders of one layer: low to high is
    // upward, side to high is sideways, and the test include from high to low goes down.
    const FolderList folders = Folders(
        "folder\tlow\tsrc/low\thigh\nfolder\thigh\tsrc/high\t\tlow\nfolder\tside\tsrc/side\thigh;base_b;low\n"
        "folder\tbase_a\tsrc/base_a\tbase_b\nfolder\tbase_b\tsrc/base_b\n"
        "layers\tbase_*\tlow\thigh,side\n");
    std::ostringstream out;
    IncludeGraph(folders).Report(out);
    // Lines are 3 in low, 4 in high, 2 in side and 1 in each base folder, 11 in all; High_test.cpp
    // has the one test line.
    EXPECT_THAT(out.str(), HasSubstr("Folders: 5, 7 files, 11 lines (library 10, tests 1)"));
    EXPECT_THAT(out.str(), HasSubstr("  high -> low: 0 + 1\n  low -> high: 1 + 0\n"));
    EXPECT_THAT(out.str(), HasSubstr("Library includes against the layer order:\n"
                                     "  upward low -> high: 1 in src/low/Low.h\n"
                                     "  sideways side -> high: 1 in src/side/Side.cpp\n"
                                     "Test includes against the layer order:\n  none\n"))
        << "folders matched by a prefix are not ordered among themselves";
    EXPECT_THAT(out.str(), HasSubstr("DEPS that no library code includes:\n  side: low\n"));
}

TEST(FolderListTest, MalformedLinesNameTheirNumber) {
    for (const std::string text : {"folder\tonly-a-name\n", "root\n", "colour\tred\n", "folder\ta\tx\nfolder\ta\ty\n"}) {
        std::istringstream in("# folders\n\n" + text);
        // The inner catch checks the message, then rethrows so that EXPECT_THROW still sees the
        // exception.
        EXPECT_THROW(
            try { FolderList::Parse(in, "."); } catch (const std::runtime_error& error) {
                EXPECT_THAT(error.what(), HasSubstr("line ")) << text;
                throw;
            },
            std::runtime_error)
            << text;
    }
}

}  // namespace
}  // namespace orv::tools
