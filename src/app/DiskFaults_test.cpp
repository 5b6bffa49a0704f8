// Real disk faults met by the whole game: a full disk at start and during play (a small
// tmpfs, where this machine lets the test mount one), a data folder that refuses writes and
// an immutable save. The player is told the folder and the reason, and play goes on by
// itself once writes work again.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "app/PlayScriptTest.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

class DiskFaultsTest : public PlayScriptTest {
protected:
    void TearDown() override {
        for (const fs::path& path : locked_) std::system(("chattr -i \"" + path.string() + "\" 2>/dev/null").c_str());
        if (mounted_) ::umount2(Path("data").c_str(), MNT_DETACH);
    }

    // The data folder on a tmpfs of `bytes`; false where the machine allows no mount.
    bool MountSmallDisk(size_t bytes) {
        fs::create_directories(dir.Path() / "data");
        const std::string options = "size=" + std::to_string(bytes);
        mounted_ = ::mount("tmpfs", Path("data").c_str(), "tmpfs", 0, options.c_str()) == 0;
        return mounted_;
    }
    // Fills the small disk to the last byte.
    void Fill() {
        std::ofstream fill(dir.Path() / "data" / "fill", std::ios::binary);
        const std::string block(4096, 'x');
        while (fill.write(block.data(), block.size())) {
        }
    }
    void Free() { fs::remove(dir.Path() / "data" / "fill"); }
    // Makes `path` immutable (root ignores permission bits); false where that is not allowed.
    bool Lock(const fs::path& path) {
        if (::geteuid() != 0) {
            fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec);
            return true;
        }
        if (std::system(("chattr +i \"" + path.string() + "\" 2>/dev/null").c_str()) != 0) return false;
        locked_.push_back(path);
        return true;
    }
    // Waits until the run's standard output holds `text`.
    bool OutputShows(const std::string& text) {
        for (int i = 0; i < 600; ++i) {
            if (Read("out.txt").find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    bool mounted_ = false;
    std::vector<fs::path> locked_;
};

TEST_F(DiskFaultsTest, FullDiskAtStartIsToldAndTheGameStartsOnceThereIsSpace) {
    if (!MountSmallDisk(4 << 20)) GTEST_SKIP() << "no tmpfs mount on this machine";
    Fill();
    auto run = std::async(std::launch::async, [this] {
        return Play("wait 1\nscreenshot " + Path("full.png") + "\nprint DiskFaultMessage\nrealtime 6\n" +
                    kCollectWelcome + "print MenuCashLabel\n");
    });
    ASSERT_TRUE(OutputShows("DiskFaultMessage")) << Read("err.txt");
    Free();
    ASSERT_EQ(run.get(), 0) << Read("err.txt");
    const std::string out = Read("out.txt");
    EXPECT_NE(out.find("DiskFaultMessage: Orvanta cannot write to its data folder\\n" + Path("data") +
                       "\\nbecause the disk is full."),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("MenuCashLabel: $25.00"), std::string::npos) << out;
}

TEST_F(DiskFaultsTest, DiskThatFillsDuringPlayHoldsPlayUntilThereIsSpaceAgain) {
    if (!MountSmallDisk(8 << 20)) GTEST_SKIP() << "no tmpfs mount on this machine";
    auto run = std::async(std::launch::async, [this] {
        return Play(kCollectWelcome + std::string("click GameMode_JacksOrBetter\nwait 1\nclickif BonusReadyLaterButton\n") +
                    "print MenuCashLabel\nrealtime 3\nclick Deal\nwait 2\nprint DiskFaultMessage\n"
                    "screenshot " + Path("during.png") + "\nrealtime 4\nclick Deal\nwait 2\n");
    });
    ASSERT_TRUE(OutputShows("MenuCashLabel")) << Read("err.txt");
    // The script gives the disk 3 s of wall time to fill before the deal saves.
    Fill();
    ASSERT_TRUE(OutputShows("DiskFaultMessage")) << Read("err.txt");
    Free();
    // The deal's save failed and the notice covers the table; the draw's click needs the
    // table uncovered: the notice went away by itself.
    ASSERT_EQ(run.get(), 0) << Read("err.txt");
    const std::string out = Read("out.txt");
    EXPECT_NE(out.find("because the disk is full"), std::string::npos) << out;
    EXPECT_NE(Read("err.txt").find("[DiskFaultNotice] The data folder can be written again; play goes on"),
              std::string::npos);
}

TEST_F(DiskFaultsTest, FolderOrSaveThatRefusesWritesIsToldWithTheReason) {
    ASSERT_EQ(Play(std::string(kCollectWelcome) + "print MenuCashLabel\n"), 0) << Read("err.txt");
    const fs::path save = dir.Path() / "data" / "GameInfoData.orv";
    const std::string before = Read("data/GameInfoData.orv");
    for (const fs::path& locked : {save, dir.Path() / "data"}) {
        SCOPED_TRACE(locked.filename().string());
        if (!Lock(locked)) GTEST_SKIP() << "cannot make files immutable on this machine";
        ASSERT_EQ(Play("wait 3\nprint DiskFaultMessage\nscreenshot " + Path("locked.png") + "\n"), 0) << Read("err.txt");
        const std::string out = Read("out.txt");
        EXPECT_NE(out.find("DiskFaultMessage: Orvanta cannot write to its data folder\\n" + Path("data") +
                           "\\nbecause the game is not allowed to write there"),
                  std::string::npos)
            << out;
        EXPECT_TRUE(Read("data/GameInfoData.orv") == before) << "the save is untouched";
        std::system(("chattr -i \"" + locked.string() + "\" 2>/dev/null").c_str());
        if (::geteuid() != 0) fs::permissions(locked, fs::perms::owner_all);
    }
}

}  // namespace
}  // namespace orv
