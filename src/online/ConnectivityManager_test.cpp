/*
 * Takes the manager through a server that runs, stops and returns on its port, and compares the
 * announced states and the log lines with exact sequences. The server is a separate process, so
 * the tests wait in real time while stepping the runtime by hand. The fixture subscribes to the
 * status event and captures the log, which shows the two paths apart: notifications log, checks
 * announce.
 */
#include "online/ConnectivityManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/cloud/HttpCloud.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/Runtime.h"
#include "playerdata/Collaborators.h"
#include "playerdata/EventManager.h"
#include "testing/CloudServerProcess.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace orv {
namespace {

// The manager over a real orvanta-cloud on 127.0.0.1 that can stop and start again on
// the same port.
class ConnectivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetStderrEnabled(false);
        std::ofstream(dir.Path() / "settings.json") << "{}";
        // Starts with port 0 and keeps the port the server reports, so that a later start can ask
        // for the same one.
        StartServer(0);
        ASSERT_NE(server->Port(), 0);
        port = server->Port();
        cloud = std::make_unique<platform::HttpCloud>(preferences,
                                                      platform::HttpCloudOptions{.baseUrl = server->Url()});
        manager = std::make_unique<ConnectivityManager>(*cloud);
        changes = EventManager::OnConnectionStatusChange.Subscribe(this, [this](bool online) {
            announced.push_back(online);
        });
    }
    void TearDown() override {
        changes.Reset();
        // The manager holds a reference to the cloud client, so it goes first.
        manager.reset();
        cloud.reset();
        server.reset();
        EventManager::ClearAll();
        // The event lists and the collaborator slots are shared by the whole process; clearing
        // them keeps this test's state out of the next.
        Collaborators::Shared() = Collaborators{};
        platform::Log::SetStderrEnabled(true);
    }

    void StartServer(int onPort) {
        // The new process is created before the old pointer is released, so a restart on the same
        // port needs a server.reset() first.
        server = std::make_unique<testing::CloudServerProcess>(ORV_CLOUD_EXECUTABLE, dir.Path() / "cloud.db",
                                                                dir.Path() / "settings.json", "", onPort);
    }
    // Frames of 50 ms in about real time until `done`; false after `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the deadline, so one that already holds returns true
        // without a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            runtime.Step(0.05);
        }
        return true;
    }
    // The connectivity lines logged so far, in order.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const std::string& message : log.Messages()) {
            // The first letters are left off so that both "Internet" and "internet",
            // "Reachability" and "reachability" match.
            if (message.find("nternet") != std::string::npos || message.find("eachability") != std::string::npos)
                lines.push_back(message);
        }
        return lines;
    }

    // Declared first and so destroyed last, after the members that use files in it.
    testing::TempDir dir;
    testing::LogCapture log;
    platform::Runtime runtime;
    platform::Preferences preferences{dir.Path() / "preferences.json"};
    std::unique_ptr<testing::CloudServerProcess> server;
    int port = 0;
    std::unique_ptr<platform::HttpCloud> cloud;
    std::unique_ptr<ConnectivityManager> manager;
    std::vector<bool> announced;
    EventSubscription changes;
};

TEST_F(ConnectivityTest, ServerThatGoesAwayAndComesBackIsLoggedByTheReachabilityEventsInOrder) {
    ASSERT_TRUE(ConnectivityManager::CheckInternetConnectionManualy());
    // The condition never holds, so this just lets half a second pass, about ten frames, and the
    // false result is ignored.
    RunUntil([] { return false; }, 0.5);  // the first probe finds the server as assumed: no event

    server.reset();
    EXPECT_TRUE(ConnectivityManager::CheckInternetConnectionManualy());  // the last known state; probes anew
    // The host lines come after the internet ones, so once this line is there all four lines of
    // the outage are logged.
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Host reachability status: False"); }, 10));
    // The notifications only log: the announced state changes through checks.
    EXPECT_TRUE(manager->_isConnected);
    // This check reads the refreshed state, announces the loss and, by clearing the flag, sets the
    // one-second poll going.
    EXPECT_FALSE(ConnectivityManager::CheckInternetConnectionManualy());

    // The client's base URL was fixed in SetUp, so only a server on the old port can be found
    // again.
    StartServer(port);
    ASSERT_EQ(server->Port(), port);
    ASSERT_TRUE(RunUntil([&] { return manager->_isConnected; }, 10));  // the one-second poll while offline
    // Three entries for more than three checks: the second manual check still read true, equal to
    // the flag, and announced nothing.
    EXPECT_EQ(announced, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Internet Available!",
                           "Received internet connectivity changed event.",
                           "Internet connectivity status: False",
                           "Received host reachability changed event.",
                           "Host reachability status: False",
                           "Internet Not Available",
                           "Received internet connectivity changed event.",
                           "Internet connectivity status: True",
                           "Received host reachability changed event.",
                           "Host reachability status: True",
                           "Internet Available!",
                       }));

    // Once gone, the manager hears no more.
    manager.reset();
    server.reset();
    // With the manager gone nobody polls, so the test has to start the probe that finds the server
    // missing.
    cloud->RefreshReachability();
    log.Clear();
    RunUntil([&] { return !cloud->IsReachable(); }, 10);
    // One more frame, of no length, gives a late notification the chance to show up before the log
    // is checked.
    runtime.Step(0);
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace orv
