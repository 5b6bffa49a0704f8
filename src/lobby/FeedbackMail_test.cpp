/*
 * Checks what the support mail says and which way it leaves the program. The fixture puts a logged
 * line, a purchase total and a large user id in place on top of the shared settings scene. The
 * tests then go through the body and the escaping, the route through the mail helper, and the link
 * used when no helper is installed. Fake processes, urls and alerts record what was started or
 * shown, so each route is checked both for what it did and for what it left alone.
 */
#include "lobby/FeedbackMail.h"

#include <gtest/gtest.h>

#include <fstream>

#include "lobby/SettingsFixture.h"
#include "lobby/SettingsSliderController.h"
#include "platform/files/DataDirectory.h"
#include "platform/native/DesktopMail.h"
#include "telemetry/OrvLogger.h"
#include "testing/TaskRunner.h"

namespace orv {
namespace {

// The support mail with a day of logs in the data folder.
class FeedbackMailTest : public testing::SettingsTest {
protected:
    // The base fixture comes first, since the lines after it use its scene and data. The logger is
    // created before the line is written, so that the line has a logger to reach.
    void SetUp() override {
        SettingsTest::SetUp();
        logger = std::make_unique<OrvLogger>(platform::DataDirectory::Get());
        platform::Log::Line("a line for the support archive");
        Data().backend.userData.gameStats.IapTotalPurchaseAmount = 12.99f;
        Data().backend.userData.LegacyUserId = 4000000000u;
    }
    void TearDown() override {
        // The logger was made after the base set-up, so it goes before the base tears down.
        logger.reset();
        SettingsTest::TearDown();
    }
    std::filesystem::path Archive() const { return platform::DataDirectory::Get() / "ArchivedLogs.zip"; }
    FeedbackMail& Mail() { return scene->Mail(); }

    std::unique_ptr<OrvLogger> logger;
};

TEST_F(FeedbackMailTest, TheBodyNamesTheDeviceVersionSpendAndBothIds) {
    // The spend appears in cents without a decimal point: 12.99 becomes 1299. The id 4000000000 is
    // above 2147483647, so a signed 32-bit conversion on the way would show up here.
    EXPECT_EQ(Mail().Body(),
              "Enter your feedback here...\n\n\n\n\n\n\nDevice: Test Rig\nVersion Number: 2.0.0(77)\nMinor Version: 1299\n"
              "Issue Id: 4000000000\nReference Id: player-1\n");
    Data().backend.userData.gameStats.IapTotalPurchaseAmount = 0;
    // A spend of zero is still written with three digits.
    EXPECT_NE(Mail().Body().find("\nMinor Version: 000\n"), std::string::npos);
    // Escaping works on UTF-8 bytes, so "é" gives two escapes, %C3%A9. A space becomes %20, not a
    // plus sign.
    EXPECT_EQ(FeedbackMail::EscapeURL("a b\n&=?é"), "a%20b%0A%26%3D%3F%C3%A9");
}

TEST_F(FeedbackMailTest, TheMailHelperGetsTheArchiveAsAnArgumentOfItsOwn) {
    processes.installed.insert(platform::DesktopMail::kHelper);
    scene->Controller().SupportAction();
    // SupportAction returns before the archive is ready. The loop runs frames with short sleeps
    // between them, which gives the other thread time, and gives up after 3000 rounds instead of
    // hanging.
    for (int i = 0; i < 3000 && processes.started.empty(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(processes.started.size(), 1u);
    // Each value is a list element of its own, so the spaces and line breaks of the body need no
    // quoting. The address comes last.
    EXPECT_EQ(processes.started[0],
              (std::vector<std::string>{"xdg-email", "--utf8", "--subject", "Feedback for Orvanta", "--body", Mail().Body(),
                                        "--attach", Archive().string(), kSupport}));
    // A zip file starts with the letters PK. The buffer is zeroed first, so a file that cannot be
    // read fails the comparison instead of comparing stray bytes.
    std::ifstream zip(Archive(), std::ios::binary);
    char magic[2] = {};
    zip.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "PK");
    EXPECT_TRUE(urls.opened.empty());
    EXPECT_TRUE(alerts.Alerts().empty());
}

TEST_F(FeedbackMailTest, WithoutTheHelperAMailtoLinkOpensAndThePlayerLearnsWhereTheArchiveIs) {
    // The optional is checked before it is read, because reading an empty one is undefined.
    const std::optional<bool> attached = testing::RunToEnd(runtime, Mail().Send());
    ASSERT_TRUE(attached.has_value());
    EXPECT_FALSE(*attached);
    EXPECT_TRUE(processes.started.empty());
    EXPECT_EQ(urls.opened, (std::vector<std::string>{Mail().MailtoUrl()}));
    // Calling rfind with position 0 can match at the very start alone, so a result of 0 means
    // "begins with".
    EXPECT_EQ(Mail().MailtoUrl().rfind(std::string("mailto:") + kSupport +
                                           "?subject=Feedback%20for%20Orvanta&body=Enter%20your%20feedback%20here...%0A",
                                       0),
              0u);
    // An ASSERT, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(alerts.Alerts().size(), 1u);
    EXPECT_NE(alerts.Alerts()[0].request.message.find(Archive().string()), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Archive()));
}

}  // namespace
}  // namespace orv
