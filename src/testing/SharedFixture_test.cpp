/*
 * Checks that a fixture is read back unchanged and that the two failures, no folder and no file,
 * give different messages naming the path.
 */
#include "testing/SharedFixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/TempDir.h"

namespace orv::testing {
namespace {

std::string ErrorOf(const std::filesystem::path& folder, const std::string& file) {
    try {
        ReadFixture(folder, file);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    // This text matches none of the expected messages, so a call that wrongly succeeds fails the
    // test.
    return "no error";
}

TEST(SharedFixture, MissingFolderOrFileFailsNamingIt) {
    TempDir dir;
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // read.
    std::ofstream(dir.Path() / "sample.dat", std::ios::binary) << "bytes";
    EXPECT_EQ(ReadFixture(dir.Path(), "sample.dat"), "bytes");
    EXPECT_NE(ErrorOf(dir.Path() / "shared", "sample.dat").find("shared is missing"), std::string::npos);
    EXPECT_NE(ErrorOf(dir.Path(), "other.dat").find("cannot read the fixture " + (dir.Path() / "other.dat").string()),
              std::string::npos);
}

}  // namespace
}  // namespace orv::testing
