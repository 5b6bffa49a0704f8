#include "platform/files/AtomicFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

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

// A crash between the write and the rename finds the old file whole. Here the temporary file
// is a pipe: the test reads the new bytes as they are written, and a pipe cannot be flushed
// to a disk, so the write has to stop before the rename and leave the old file.
TEST(AtomicFile, NothingReplacesTheOldFileUntilTheNewBytesAreFlushed) {
    orv::testing::TempDir dir;
    const auto target = dir.Path() / "save.orv";
    const auto temp = dir.Path() / "save.orv.tmp";
    std::ofstream(target, std::ios::binary) << "old save";
    ASSERT_EQ(::mkfifo(temp.c_str(), 0600), 0);
    const std::string bytes(200000, 'n');  // more than a pipe holds: the writer waits for the reader
    std::string received;
    std::thread reader([&] {
        const int fd = ::open(temp.c_str(), O_RDONLY);
        if (fd < 0) return;
        char buffer[8192];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<size_t>(n));
        ::close(fd);
    });
    EXPECT_THROW(orv::platform::AtomicFile::Write(target, bytes), std::system_error);
    // A writer that never opened the temporary file leaves the reader waiting: release it.
    if (const int fd = ::open(temp.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
    reader.join();
    EXPECT_EQ(received.size(), bytes.size());
    ASSERT_TRUE(std::filesystem::is_regular_file(target));
    EXPECT_EQ(ReadAll(target), "old save");
    EXPECT_FALSE(std::filesystem::exists(temp));
}

}  // namespace
