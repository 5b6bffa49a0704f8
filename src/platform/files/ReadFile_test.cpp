/*
 * Pins down the two file readers on one ten-byte file: the whole-file reader refuses anything past
 * its limit, while the tail reader returns at most the last bytes asked for.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/Assets.h"
#include "testing/TempDir.h"

namespace orv::platform {
namespace {

TEST(ReadFile, WholeFilesUpToTheLimitAndTailsOfLongerOnes) {
    testing::TempDir dir;
    const auto path = dir.Path() / "f.txt";
    std::ofstream(path, std::ios::binary) << "0123456789";
    EXPECT_EQ(ReadFileText(path, 10), "0123456789");
    EXPECT_EQ(ReadFileText(path, 9), std::nullopt);
    EXPECT_EQ(ReadFileTail(path, 4), "6789");
    EXPECT_EQ(ReadFileTail(path, 100), "0123456789");
    EXPECT_EQ(ReadFileText(dir.Path() / "missing"), std::nullopt);
    EXPECT_EQ(ReadFileTail(dir.Path() / "missing", 4), std::nullopt);
    EXPECT_EQ(ReadFileText(dir.Path()), std::nullopt) << "a folder";
    {
        std::ofstream sparse(path, std::ios::binary);
        // Seeking leaves a gap, so one written byte gives a length of limit + 1.
        sparse.seekp(kMaxReadFileBytes);
        sparse << "x";
    }
    EXPECT_EQ(ReadFileText(path), std::nullopt) << "one byte over the default limit";
}

}  // namespace
}  // namespace orv::platform
