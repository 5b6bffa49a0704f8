/*
 * Runs the notice on a hand-advanced clock with injected write errors. The fixture's retry makes a
 * real atomic write, whose outcome lands in the shared health record that the notice polls. The
 * second test works on that record directly, checking the wording of reasons and the folder probe.
 */
#include "app/DiskFaultNotice.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/files/AtomicFile.h"
#include "platform/files/WriteHealth.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDoubles.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace orv {
namespace {

using platform::WriteHealth;

class DiskFaultNoticeTest : public ::testing::Test {
protected:
    // The health record is static, so an injected failure would otherwise carry over into the next
    // test.
    void TearDown() override { WriteHealth::Reset(); }

    // A save of the game: it fails while a failure is injected.
    void Save() {
        ++saves;
        // The exception is swallowed because the notice learns of the failure from the health
        // record, not from its retry callback.
        try {
            platform::AtomicFile::Write(dir.Path() / "GameInfoData.orv", "save");
        } catch (const std::system_error&) {
        }
    }
    std::string Message() { return stage.FindAs<platform::ui::Text>("DiskFaultMessage")->GetText(); }

    testing::TempDir dir;
    platform::Runtime runtime;
    platform::ui::testing::FixedFonts fonts;
    platform::ui::PictureRegistry pictures;
    platform::ui::Stage stage{pictures, &fonts};
    int saves = 0;
    // Declared last: it is built from the members above, and being destroyed first it can still
    // take its canvas off a living stage.
    DiskFaultNotice notice{runtime, stage, dir.Path(), [this] { Save(); }};
};

TEST_F(DiskFaultNoticeTest, FailedWritesAreToldInPlainWordsUntilAWriteSucceedsAgain) {
    runtime.Advance(1);
    EXPECT_FALSE(notice.Shown());
    EXPECT_EQ(saves, 0);

    testing::LogCapture log;
    WriteHealth::InjectFailure(ENOSPC);
    Save();
    // Just over one check interval of 0.25 s, enough for a single poll to notice the failure.
    runtime.Advance(0.3);
    ASSERT_TRUE(notice.Shown());
    EXPECT_NE(Message().find(dir.Path().string()), std::string::npos) << Message();
    EXPECT_NE(Message().find("because the disk is full"), std::string::npos) << Message();
    EXPECT_TRUE(log.Contains("[DiskFaultNotice] Cannot save in " + dir.Path().string() + ": the disk is full"));

    // It tries again every few seconds and stays while the writes fail.
    runtime.Advance(DiskFaultNotice::kRetrySeconds * 3 + 0.6);
    // The notice came up at about 1.25 s, so by 7.9 s retries have fallen due near 3.25, 5.25 and
    // 7.25 s. The other save is the one made by hand above.
    EXPECT_EQ(saves, 1 + 3);
    EXPECT_TRUE(notice.Shown());

    WriteHealth::InjectFailure(0);
    runtime.Advance(DiskFaultNotice::kRetrySeconds + 0.6);
    EXPECT_FALSE(notice.Shown());
    EXPECT_EQ(saves, 1 + 4);
    EXPECT_TRUE(log.Contains("[DiskFaultNotice] The data folder can be written again; play goes on"));
    runtime.Advance(10);
    EXPECT_EQ(saves, 1 + 4) << "no retries once writes work";
}

TEST(WriteHealthTest, ReasonsAreThePlayersWordsAndProbesTellAFolderThatRefusesWrites) {
    EXPECT_EQ(WriteHealth::Reason(ENOSPC), "the disk is full");
    EXPECT_EQ(WriteHealth::Reason(EROFS), "the disk is read-only");
    EXPECT_NE(WriteHealth::Reason(EACCES).find("not allowed to write"), std::string::npos);
    EXPECT_NE(WriteHealth::Reason(EPERM).find("locked"), std::string::npos);

    testing::TempDir dir;
    // The folder does not exist yet: the probe creates it, and is_empty on the next line would
    // throw if it had not.
    EXPECT_EQ(WriteHealth::Probe(dir.Path() / "data"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "data")) << "the test write leaves nothing behind";
    // A data folder below a regular file cannot exist.
    platform::AtomicFile::Write(dir.Path() / "plain", "x");
    const auto failure = WriteHealth::Probe(dir.Path() / "plain" / "data");
    ASSERT_TRUE(failure);
    EXPECT_EQ(WriteHealth::LastFailure()->error, failure->error);
    // There is one record for all paths: success in this folder clears the failure even though the
    // path below the plain file still cannot be written.
    EXPECT_EQ(WriteHealth::Probe(dir.Path() / "data"), std::nullopt);
    EXPECT_EQ(WriteHealth::LastFailure(), std::nullopt) << "a write that works clears the failure";
}

}  // namespace
}  // namespace orv
