/*
 * Runs the whole start-up against the StartupTest fixture and checks what it leaves behind: loaded
 * scenes, player data, stored items, alerts, uploads and log lines. A test sets its conditions
 * first (network, remote config, legacy file, scripted failures), then starts, and steps time
 * until loginDataLoaded or another sign shows the expected point. Stop() followed by Start() plays
 * a restart on the same stored data. The counter and the log outlive a run, so tests that start
 * again reset what they check.
 */
#include "online/SplashSceneController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "online/UnsupportedVersionSceneController.h"
#include "platform/files/Assets.h"
#include "platform/ui/Button.h"
#include "server/embedded/EmbeddedConnection.h"
#include "testing/online/StartupFixture.h"

namespace orv {
namespace {

using platform::CloudException;
using platform::CloudFailureKind;
using platform::Json;

class SplashSceneTest : public testing::StartupTest {};

TEST_F(SplashSceneTest, FreshPlayerSignsInWithTheStartingBalanceAndReturnsAsTheSamePlayer) {
    Start();
    ASSERT_TRUE(AdvanceUntil([&] { return loginDataLoaded > 0; }, 10));
    EXPECT_EQ(Data().backend.userData.TotalCoins, 2500u);
    EXPECT_TRUE(log.Contains("GetUserData data came in empty - initializing user data"));
    EXPECT_EQ(scenes.LoadedScenes(), (std::vector<std::string>{"GamePlayScene", "MenuScene", "SettingsSliderScene"}));
    EXPECT_EQ(Splash(), nullptr);
    EXPECT_TRUE(BackendHandler::Instance().remoteConfigDownloaded());
    EXPECT_NE(Data().backend.appData.InstallTime, 0);
    // Gives a second load time to happen, so the count of one below means something.
    Advance(2);
    EXPECT_EQ(loginDataLoaded, 1);
    const std::string player = cloud->PlayerId();
    ASSERT_FALSE(player.empty());
    EXPECT_EQ(StoredItems().at("TotalCoins"), 2500);

    Stop();
    // Without the reset the next AdvanceUntil would be satisfied at once by the first run, and the
    // old log line would fail the final check.
    loginDataLoaded = 0;
    log.Clear();
    Start();
    ASSERT_TRUE(AdvanceUntil([&] { return loginDataLoaded > 0; }, 10));
    EXPECT_EQ(cloud->PlayerId(), player);
    EXPECT_EQ(Data().backend.userData.TotalCoins, 2500u);
    // Two sessions show that the stored record was read back and not created anew.
    EXPECT_EQ(Data().backend.userData.gameStats.SessionsTotal, 2);
    EXPECT_FALSE(log.Contains("initializing user data"));
}

TEST_F(SplashSceneTest, OfflineStartShowsOnlyThePopupUntilTheNetworkReturns) {
    // Prepare() and Launch() are called separately so that the network can be cut between them,
    // before the scene makes its first connectivity check.
    Prepare();
    Embedded().SetNetworkAvailable(false);
    Launch();
    Advance(10);
    ASSERT_NE(Splash(), nullptr);
    EXPECT_TRUE(Splash()->OfflinePopUpShown());
    EXPECT_FLOAT_EQ(Splash()->Progress(), 0);
    // The wait comes before the push-messaging, migration and manager steps, so none of them may
    // have left a trace after ten seconds offline.
    EXPECT_EQ(managers, nullptr);
    EXPECT_FALSE(log.Contains("[SplashSceneController] Push messaging initialisation"));
    EXPECT_FALSE(cloud->IsSignedIn());

    Embedded().SetNetworkAvailable(true);
    ASSERT_TRUE(AdvanceUntil([&] { return loginDataLoaded > 0; }, 3));
    EXPECT_TRUE(log.Contains("Internet Available!"));
    EXPECT_TRUE(log.Contains("[SplashSceneController] Push messaging initialisation"));
    EXPECT_EQ(Data().backend.userData.TotalCoins, 2500u);
    EXPECT_EQ(scenes.LoadedScenes().front(), "GamePlayScene");
}

// The embedded service whose sign-in fails a number of times with one failure.
class FailingSignIn : public platform::EmbeddedConnection {
public:
    FailingSignIn(server::GameServiceOptions options, CloudException failure, int times)
        : EmbeddedConnection(std::move(options)), failure_(std::move(failure)), left_(times) {}
    platform::CloudSession SignIn(const std::optional<std::string>& token) override {
        // Counts down per call, not per login: with 6 left, six calls throw and the seventh
        // reaches the real embedded sign-in.
        if (left_ > 0) {
            --left_;
            throw failure_;
        }
        return EmbeddedConnection::SignIn(token);
    }

private:
    CloudException failure_;
    std::atomic<int> left_;
};

// Runs the ordinary CloudService on a connection chosen by the test, under a session name of its
// own.
class ScriptedCloud : public platform::CloudService {
public:
    ScriptedCloud(std::shared_ptr<platform::CloudConnection> connection, platform::Preferences& preferences)
        : CloudService(std::move(connection), preferences, "CloudSession.scripted") {}
};

class SignInFailureTest : public testing::StartupTest {
protected:
    // Reads failure and failures at the moment it is called, so a test must set both before
    // Start().
    std::unique_ptr<platform::CloudService> MakeCloud(platform::Preferences& preferences) override {
        server::GameServiceOptions options;
        options.database = database;
        options.remoteConfig = platform::ParseJson(*platform::Assets::ReadText("remote-config.json")).value();
        return std::make_unique<ScriptedCloud>(std::make_shared<FailingSignIn>(options, failure, failures), preferences);
    }
    CloudException failure{CloudFailureKind::Other, "refused"};
    // Zero lets the first sign-in through.
    int failures = 0;
};

// Each kind of failure uses up the backend's attempts, then must take its own path, offline popup
// or alert, and recover without new managers.
TEST_F(SignInFailureTest, ConnectivityCodesWaitOfflineOtherFailuresAlertAndRetryWithTheSameManagers) {
    struct Case {
        CloudException failure;
        bool offline;
    };
    const Case cases[] = {
        {CloudException::NoConnection("no route"), true},
        {CloudException::TimedOut("slow"), true},
        {CloudException(CloudFailureKind::Other, "odd", 1), false},
        {CloudException(CloudFailureKind::Authentication, "refused", 4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure.what());
        failure = c.failure;
        failures = 6;  // the first attempt and all five retries
        loginDataLoaded = 0;
        Start();
        // The long limit leaves room for the retries, which all pass before this line is logged.
        ASSERT_TRUE(AdvanceUntil([&] { return log.Contains("[BackendHandler] Failed to login"); }, 70, 0.5));
        // Kept to compare identity after the recovery: the retry must work with this same bundle.
        const GameManagerBundle* created = managers.get();
        if (c.offline) {
            ASSERT_NE(Splash(), nullptr);
            EXPECT_TRUE(Splash()->OfflinePopUpShown());
            EXPECT_TRUE(alerts.Alerts().empty());
        } else {
            ASSERT_EQ(alerts.Alerts().size(), 1u);
            EXPECT_EQ(alerts.Alerts()[0].request.title, "Unknown Error");
            EXPECT_EQ(alerts.Alerts()[0].request.message, "Please try check your internet or try again later");
            EXPECT_TRUE(alerts.Alerts()[0].request.cancelLabel.empty());
            // Nothing may be retried while the alert is unanswered, however long that takes.
            Advance(10);
            EXPECT_EQ(loginDataLoaded, 0);
            alerts.Press(0, platform::AlertButton::Ok);
            // The scene waits 3 seconds after the press, so at 2.9 the login must not have gone
            // through yet.
            Advance(2.9);
            EXPECT_EQ(loginDataLoaded, 0);
        }
        // In the offline cases the test changes nothing here: the embedded network was up all
        // along, so the connectivity poll alone must end the wait.
        ASSERT_TRUE(AdvanceUntil([&] { return loginDataLoaded > 0; }, 5));
        EXPECT_EQ(managers.get(), created);
        Stop();
        // The next case waits for the same log line and counts alerts from zero, so leftovers
        // would make it pass or fail wrongly.
        alerts = platform::RecordingNativeAlert();
        log.Clear();
    }
}

TEST_F(SplashSceneTest, UnsupportedVersionShowsTheStoreSceneAndNeverCompletesTheLogin) {
    remoteConfig = platform::ParseJson(*platform::Assets::ReadText("remote-config.json")).value();
    (*remoteConfig)["MIN_SUPPORTED_CLIENT_VERSION"] = "999.0";
    Start();
    ASSERT_TRUE(AdvanceUntil([&] { return scenes.Loaded(UnsupportedVersionSceneController::kSceneName) != nullptr; }, 10));
    // Reaching the store scene is not enough; the extra time shows that the login does not
    // complete behind it.
    Advance(5);
    EXPECT_EQ(loginDataLoaded, 0);
    EXPECT_FALSE(BackendHandler::Instance().remoteConfigDownloaded());
    EXPECT_EQ(scenes.LoadedScenes(), (std::vector<std::string>{"UnsupportedVersionScene"}));
    EXPECT_TRUE(log.Contains("[BackendHandler] Version is not supported"));

    auto* store = stage.FindAs<platform::ui::Button>("OpenAppStoreButton");
    ASSERT_NE(store, nullptr);
    store->Click();
    // The build's store page setting (by default the Play Store page) with the application id.
    EXPECT_EQ(urls.opened,
              (std::vector<std::string>{std::string(StaticDefines::storePageUrlPrefix) + "com.quillon.orvanta"}));
}

TEST_F(SplashSceneTest, RemotelyNamedTableSceneLoadsWhenTheBuildHasIt) {
    // Registering the scene is what makes its name count as part of the build; "NoSuchScene" stays
    // unregistered and must fall back to the default table.
    scenes.Register("AltTableScene",
                    [](platform::ui::Stage& s) { return std::make_unique<testing::StubScene>(s, "AltTableScene"); });
    const std::pair<const char*, const char*> cases[] = {{"AltTableScene", "AltTableScene"},
                                                         {"NoSuchScene", "GamePlayScene"}};
    for (const auto& [configured, expected] : cases) {
        SCOPED_TRACE(configured);
        remoteConfig = platform::ParseJson(*platform::Assets::ReadText("remote-config.json")).value();
        (*remoteConfig)["GamePlaySceneName"] = configured;
        loginDataLoaded = 0;
        Start();
        ASSERT_TRUE(AdvanceUntil([&] { return loginDataLoaded > 0; }, 10));
        // The table is loaded before the lobby and the settings, so it is the first entry.
        EXPECT_EQ(scenes.LoadedScenes().front(), expected);
        Stop();
    }
}

// The balance "12ab" starts with digits but is no number: it must count as a failed transfer and
// not as 12, and the sign-in must still complete.
TEST_F(SplashSceneTest, FailedBalanceTransferMarksTheRecordAndUploadsTheLogsAfterSignIn) {
    std::filesystem::create_directories(dir.Path() / "data");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Start() looks for it.
    std::ofstream(dir.Path() / "data" / platform::LegacyGameInfoStore::fileName)
        << R"({"g_totalCoins": "12ab", "iapPurchases": "1"})";
    Start();
    ASSERT_TRUE(AdvanceUntil([&] { return loginDataLoaded > 0; }, 10));
    EXPECT_TRUE(Data().backend.appData.NeedsMigration);
    EXPECT_TRUE(log.Contains("[MigrationHandler] coins transfer failed!"));
    ASSERT_EQ(uploader.logArchives.size(), 1u);
    // The key is the player's id as folder, then the device id and the time.
    EXPECT_EQ(uploader.logArchives[0].key, cloud->PlayerId() + "/test-device-" + std::to_string(kNow) + ".zip");
}

TEST_F(SplashSceneTest, LegacyDataIsMigratedOnceAndItsBackupUploaded) {
    // The legacy values are numbers written as strings; the expected results below are the
    // integers 5000 and 2.
    const std::string legacyText = R"({"g_totalCoins": "5000", "iapPurchases": "2"})";
    std::filesystem::create_directories(dir.Path() / "data");
    std::ofstream(dir.Path() / "data" / platform::LegacyGameInfoStore::fileName) << legacyText;
    Start();
    ASSERT_TRUE(AdvanceUntil([&] { return loginDataLoaded > 0; }, 10));
    const BackendData& backend = Data().backend;
    EXPECT_EQ(backend.userData.TotalCoins, 5000u);
    EXPECT_EQ(backend.userData.gameStats.IapPurchases, 2);
    EXPECT_TRUE(backend.appData.Migration1Completed);
    EXPECT_TRUE(backend.appData.Migration2Completed);
    EXPECT_FALSE(backend.appData.NeedsMigration);
    ASSERT_EQ(uploader.uploads.size(), 1u);
    EXPECT_EQ(uploader.uploads[0].upload.key, cloud->PlayerId() + "/UserDefaultsMigrationBackUp-" + cloud->PlayerId() +
                                                  "-" + std::to_string(kNow) + ".logs");
    EXPECT_TRUE(uploader.uploads[0].upload.query.starts_with("AWSAccessKeyId=" + std::string(kUploadKeyId) + "&"));
    // The backup must hold the legacy file byte for byte.
    EXPECT_EQ(uploader.uploads[0].bytes, legacyText);
    // After an accepted upload neither the legacy file nor the local backup remains, so the next
    // start finds nothing to migrate.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data" / platform::LegacyGameInfoStore::fileName));
    EXPECT_FALSE(MigrationHandler::DoesBackupExist());
    EXPECT_EQ(StoredItems().at("TotalCoins"), 5000);
    // The upload key id may appear in the request, but its secret must not reach any log line.
    for (const auto& line : log.Messages()) EXPECT_EQ(line.find(kUploadSecret), std::string::npos) << line;

    Stop();
    log.Clear();
    loginDataLoaded = 0;
    Start();
    ASSERT_TRUE(AdvanceUntil([&] { return loginDataLoaded > 0; }, 10));
    EXPECT_TRUE(log.Contains("[MigrationHandler] Migration not needed"));
    // Still one upload in total: the second start must not send the backup again or change the
    // balance.
    EXPECT_EQ(uploader.uploads.size(), 1u);
    EXPECT_EQ(Data().backend.userData.TotalCoins, 5000u);
}

// Unlike "12ab", this balance has no digits at all; it must end in the same failed state, with the
// first migration left incomplete.
TEST_F(SplashSceneTest, UnreadableLegacyBalanceIsReportedAsAFailedTransfer) {
    std::filesystem::create_directories(dir.Path() / "data");
    std::ofstream(dir.Path() / "data" / platform::LegacyGameInfoStore::fileName) << R"({"g_totalCoins": "lots"})";
    Start();
    ASSERT_TRUE(AdvanceUntil([&] { return loginDataLoaded > 0; }, 10));
    EXPECT_TRUE(log.Contains("[MigrationHandler] coins transfer failed!"));
    EXPECT_FALSE(log.Contains("[MigrationHandler] coins transferred"));
    EXPECT_TRUE(Data().backend.appData.NeedsMigration);
    EXPECT_FALSE(Data().backend.appData.Migration1Completed);
}

TEST_F(SplashSceneTest, RefusedBackupUploadKeepsTheBackupAndTheLoginGoesOn) {
    std::filesystem::create_directories(dir.Path() / "data");
    // The balance is a bare JSON number here, where the other tests use strings; both forms must
    // transfer.
    std::ofstream(dir.Path() / "data" / platform::LegacyGameInfoStore::fileName) << R"({"g_totalCoins": 700})";
    // Refused uploads are still recorded, hence the count of one below.
    uploader.accept = false;
    Start();
    ASSERT_TRUE(AdvanceUntil([&] { return loginDataLoaded > 0; }, 10));
    EXPECT_EQ(Data().backend.userData.TotalCoins, 700u);
    EXPECT_EQ(uploader.uploads.size(), 1u);
    // The backup is the only copy to send later, so a refusal must not delete it.
    EXPECT_TRUE(MigrationHandler::DoesBackupExist());
}

}  // namespace
}  // namespace orv
