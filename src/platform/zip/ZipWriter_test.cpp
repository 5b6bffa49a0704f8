/*
 * Writes archives into temporary directories and reads them back with the unzip command, so the
 * format is judged by an independent program. One test covers contents, password and timestamps,
 * the other a source that does not exist.
 */
#include "platform/zip/ZipWriter.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include <gtest/gtest.h>

#include "testing/Shell.h"
#include "testing/TempDir.h"

namespace orv::platform {
namespace {

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file on
    // return.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ZipWriterTest, EncryptedArchiveOpensWithUnzipOnlyWithThePassword) {
    testing::TempDir dir;
    std::string big;
    for (int i = 0; i < 20000; ++i) big += "[12:00:00] [Log] line " + std::to_string(i) + "\n";
    WriteFile(dir.Path() / "a.txt", big);
    WriteFile(dir.Path() / "b.txt", "second");
    const auto zip = dir.Path() / "out.zip";
    // The entry keeps the file's modification time (shown in local time).
    const std::time_t modified = 1714558830;
    std::filesystem::last_write_time(dir.Path() / "b.txt",
                                     std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(modified)));
    ZipWriter::Write(zip, {{"a.txt", dir.Path() / "a.txt"}, {"b.txt", dir.Path() / "b.txt"}}, "secretpw", 3);
    // The text is 548,890 bytes, so the archive must stay below 137,222.
    EXPECT_LT(std::filesystem::file_size(zip), big.size() / 4) << "entries are deflated";

    const std::string quoted = testing::Shell::Quote(zip.string());
    using testing::Shell;
    const Shell::Result first = Shell::Run("unzip -p -P secretpw " + quoted + " a.txt");
    EXPECT_EQ(first.status, 0);
    // Compared as a bool so that a failure does not print half a megabyte of text.
    EXPECT_TRUE(first.output == big) << "a.txt differs; " << first.output.size() << " bytes";
    EXPECT_EQ(Shell::Run("unzip -p -P secretpw " + quoted + " b.txt").output, "second");
    EXPECT_NE(Shell::Run("unzip -p -P wrongpass " + quoted + " b.txt").status, 0);
    // Standard input is empty, so no password can come from there.
    EXPECT_NE(Shell::Run("unzip -p " + quoted + " b.txt < /dev/null").status, 0);
    std::tm local{};
    ::localtime_r(&modified, &local);
    char stamp[32];
    // Matches the listing's time format and includes the name, which ties the time to b.txt.
    std::strftime(stamp, sizeof stamp, "%Y%m%d.%H%M%S b.txt", &local);
    const Shell::Result listing = Shell::Run("unzip -Z -T " + quoted);
    EXPECT_EQ(listing.status, 0);
    EXPECT_NE(listing.output.find(stamp), std::string::npos) << listing.output;
}

TEST(ZipWriterTest, MissingSourceFileFailsWithoutWritingAnArchive) {
    testing::TempDir dir;
    const auto zip = dir.Path() / "out.zip";
    EXPECT_THROW(ZipWriter::Write(zip, {{"gone.txt", dir.Path() / "gone.txt"}}, "pw", 3), std::runtime_error);
    // The directory was new, so a file here could only come from the failed write.
    EXPECT_FALSE(std::filesystem::exists(zip));
}

}  // namespace
}  // namespace orv::platform
