/*
 * Checks that AtomicFile replaces a stale temporary file instead of writing over its beginning.
 */
#include "platform/files/AtomicFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "testing/TempDir.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AtomicFile, LongerLeftoverTemporaryFileLeavesNoTail) {
    orv::testing::TempDir dir;
    const auto target = dir.Path() / "save.orv";
    // The unnamed stream closes at the end of this statement, so the 4096 bytes are in the file
    // before Write() truncates it to hold 3.
    std::ofstream(dir.Path() / "save.orv.tmp", std::ios::binary) << std::string(4096, 'x');
    orv::platform::AtomicFile::Write(target, "new");
    EXPECT_EQ(ReadAll(target), "new");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "save.orv.tmp"));
}

}  // namespace
