/*
 * Runs the whole telemetry chain against an embedded cloud: connect, initialise push, sign in,
 * send events, then count what arrived in the database. The handlers' static instances are checked
 * once Diagnostics is gone.
 */
#include "telemetry/Diagnostics.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/DesktopPushMessaging.h"
#include "server/GameService.h"
#include "server/embedded/EmbeddedCloud.h"
#include "telemetry/AnalyticsEventLogger.h"
#include "telemetry/AttributionHandler.h"
#include "telemetry/PushMessagingHandler.h"
#include "testing/LogCapture.h"
#include "testing/TaskRunner.h"
#include "testing/TempDir.h"

namespace orv {
namespace {

using platform::LogLevel;

// Each task is held in a named local before it is awaited, and initialisation finishes before data
// collection and sign-in begin.
platform::Task<bool> SignIn(platform::CloudService& cloud) {
    auto initialize = cloud.Initialize();
    co_await std::move(initialize);
    cloud.StartDataCollection();
    auto signIn = cloud.SignInAnonymously();
    co_await std::move(signIn);
    co_return true;
}

TEST(DiagnosticsTest, DesktopSinksAndStandInsReachTheCloudAnalyticsStore) {
    platform::Log::SetStderrEnabled(false);
    testing::TempDir dir;
    platform::Runtime runtime;
    platform::Preferences preferences(dir.Path() / "preferences.json");
    platform::EmbeddedCloud cloud(preferences, platform::EmbeddedCloudOptions{.database = dir.Path() / "cloud.db"});
    testing::LogCapture capture;
    {
        // The scope ends Diagnostics before the checks on the static instances, and while the
        // cloud it refers to still exists.
        Diagnostics diagnostics(dir.Path());
        diagnostics.ConnectServices(cloud);
        diagnostics.Push().Initialize();
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(capture.Contains(platform::DesktopPushMessaging::kStatus));

        ASSERT_EQ(testing::RunToEnd(runtime, SignIn(cloud)), true);
        // Ad revenue before the SDK starts waits for the start.
        AttributionHandler::LogAd(true, "US", "unit-1", "NetA", 0.02);
        // Follows sign-in because Init asks for the player's id.
        diagnostics.Attribution().Init();
        EXPECT_TRUE(capture.Contains("onConversionDataFail: no attribution service"));
        AnalyticsEventLogger::LogBonusCollectTapped();

        // sdk_start, ad_revenue, customer_user_id, bonus_collect twice.
        server::GameServiceOptions options;
        options.database = dir.Path() / "cloud.db";
        // A second service opened on the same database file, so the count shows what was really
        // stored rather than what was queued.
        server::GameService service(options);
        int64_t events = 0;
        // Delivery needs both main-thread steps and real time, hence the sleep. The limit of 2000
        // rounds at 2 ms gives it at least 4 seconds before the test fails.
        for (int frame = 0; frame < 2000 && events < 5; ++frame) {
            runtime.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            events = service.ShowPlayer(cloud.PlayerId())["events"].get<int64_t>();
        }
        EXPECT_EQ(events, 5);
    }
    EXPECT_EQ(AttributionHandler::instance, nullptr);
    EXPECT_EQ(PushMessagingHandler::Instance, nullptr);
    platform::Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace orv
