/*
 * Walks one sequence through the environment default, the override and folder creation, using a
 * temporary directory.
 */
#include "platform/files/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "testing/TempDir.h"

using orv::platform::DataDirectory;

TEST(DataDirectory, FollowsXdgThenOverride) {
    orv::testing::TempDir tmp;
    setenv("XDG_DATA_HOME", tmp.Path().c_str(), 1);
    EXPECT_EQ(DataDirectory::Get(), tmp.Path() / "orvanta");
    DataDirectory::Set(tmp.Path() / "custom");
    EXPECT_EQ(DataDirectory::Ensure(), tmp.Path() / "custom");
    EXPECT_TRUE(std::filesystem::is_directory(tmp.Path() / "custom"));
    // The override is process-wide; an empty path clears it for later tests.
    DataDirectory::Set({});
    unsetenv("XDG_DATA_HOME");
}
