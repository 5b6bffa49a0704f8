// The orvanta-cloud executable: serve on a free port, stop on SIGTERM, operator commands.
#include <httplib.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"

namespace orv::server {
namespace {

using orv::testing::ChildProcess;
using platform::Json;

class OrvantaCloudTest : public ::testing::Test {
protected:
    std::vector<std::string> Command(std::vector<std::string> words) {
        words.insert(words.begin(), ORV_CLOUD_EXECUTABLE);
        for (std::string option : {"--db", "--settings"}) {
            words.push_back(option);
            words.push_back((dir.Path() / (option == "--db" ? "cloud.db" : "settings.json")).string());
        }
        return words;
    }
    std::string Run(std::vector<std::string> words, int expectedExit = 0) {
        ChildProcess child(Command(std::move(words)));
        std::string out = child.ReadAll();
        EXPECT_EQ(child.Wait(), expectedExit);
        return out;
    }

    void SetUp() override {
        std::ofstream(dir.Path() / "settings.json") << R"({"admin_token": "t0ken"})";
    }

    orv::testing::TempDir dir;
};

TEST_F(OrvantaCloudTest, ServesOnAFreePortAndStopsOnSigterm) {
    ChildProcess server(Command({"serve", "--port", "0"}));
    const std::string line = server.ReadLine();
    const std::string prefix = "listening on 127.0.0.1:";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const int port = std::stoi(line.substr(prefix.size()));

    httplib::Client client("127.0.0.1", port);
    auto health = client.Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->body, R"({"ok":true})");
    auto signIn = client.Post("/v1/auth/anonymous", "{}", "application/json");
    ASSERT_TRUE(signIn);
    const std::string player = platform::ParseJson(signIn->body)->at("playerId");
    auto grant = client.Post("/v1/admin/players/" + player + "/support-grant", {{"Authorization", "Bearer t0ken"}},
                             R"({"coins":90})", "application/json");
    ASSERT_TRUE(grant);
    EXPECT_EQ(grant->status, 200);

    const std::string token = platform::ParseJson(signIn->body)->at("token");
    const httplib::Headers auth{{"Authorization", "Bearer " + token}};
    ASSERT_TRUE(client.Post("/v1/analytics/events", auth,
                            R"({"events":[{"name":"deal","params":{"bet":5}},{"name":"bonus_collect"}]})",
                            "application/json"));

    server.Signal(SIGTERM);
    EXPECT_EQ(server.ReadLine(), "stopped");
    EXPECT_EQ(server.Wait(), 0);

    // The operator commands work on the same database.
    EXPECT_EQ(Run({"grant-support", player, "10"}), player + " SupportCoinGrant 100\n");
    EXPECT_EQ(Run({"players"}).rfind(player + "\t", 0), 0u);
    EXPECT_EQ(platform::ParseJson(Run({"show", player}))->at("items"), (Json{{"SupportCoinGrant", 100}}));
    EXPECT_EQ(Run({"winners"}), "[]\n");
    const Json events = *platform::ParseJson(Run({"events", "--player", player}));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "bonus_collect");  // newest first
    EXPECT_EQ(events[1]["params"], (Json{{"bet", 5}}));
    EXPECT_EQ(platform::ParseJson(Run({"events", "--name", "deal", "--limit", "1"}))->size(), 1u);
    EXPECT_EQ(Run({"events", "--since", "99999999999"}), "[]\n");
    Run({"events", "--since", "soon"}, 2);

    // A revoked player's token no longer signs in; the database file is private.
    EXPECT_EQ(Run({"revoke", player}), player + " sessions revoked\n");
    Run({"revoke", "nobody"}, 1);
    ChildProcess again(Command({"serve", "--port", "0"}));
    const std::string againLine = again.ReadLine();
    httplib::Client reopened("127.0.0.1", std::stoi(againLine.substr(prefix.size())));
    auto refused = reopened.Post("/v1/auth/anonymous", R"({"token":")" + token + R"("})", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
    again.Signal(SIGTERM);
    EXPECT_EQ(again.Wait(), 0);
    EXPECT_EQ(std::filesystem::status(dir.Path() / "cloud.db").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    Run({"show", "nobody"}, 1);
    Run({"grant-support", player, "ten"}, 2);
    Run({"frobnicate"}, 2);
}

}  // namespace
}  // namespace orv::server
