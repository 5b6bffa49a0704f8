// The orvanta-cloud executable: serve on a free port, stop on SIGTERM, operator commands.
#include <httplib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <latch>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/Assets.h"
#include "playerdata/JackpotClaimRequest.h"
#include "server/GameService.h"
#include "testing/PostgresCluster.h"
#include "testing/server/ServiceFixture.h"

#include "platform/json/Json.h"
#include "testing/ChildProcess.h"
#include "testing/Prerequisite.h"
#include "testing/TempDir.h"

namespace orv::server {
namespace {

using orv::testing::ChildProcess;
using platform::Json;

// Gives each test its own directory with a database and a settings file, so a server and the
// operator commands started through Command work on the same state.
class OrvantaCloudTest : public ::testing::Test {
protected:
    // Puts the executable first and the two options last: "show", "p" becomes the executable,
    // show, p, --db with its path, --settings with its path.
    std::vector<std::string> Command(std::vector<std::string> words) {
        words.insert(words.begin(), ORV_CLOUD_EXECUTABLE);
        for (std::string option : {"--db", "--settings"}) {
            words.push_back(option);
            words.push_back((dir.Path() / (option == "--db" ? "cloud.db" : "settings.json")).string());
        }
        return words;
    }
    // Runs one command to its end and returns its output. The exit code is checked with EXPECT
    // because the ASSERT macros cannot be used in a function that returns a value.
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
    // Port 0 lets the system pick a free port, so the real number has to be read from the server's
    // first line.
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
    // The bearer token is the admin_token written in SetUp. The 90 coins granted here and the 10
    // granted by command further down make the total of 100 expected there.
    auto grant = client.Post("/v1/admin/players/" + player + "/support-grant", {{"Authorization", "Bearer t0ken"}},
                             R"({"coins":90})", "application/json");
    ASSERT_TRUE(grant);
    EXPECT_EQ(grant->status, 200);

    const std::string token = platform::ParseJson(signIn->body)->at("token");
    const httplib::Headers auth{{"Authorization", "Bearer " + token}};
    // One event has params and the other has none; the events command must return both later, from
    // the stopped server's database.
    ASSERT_TRUE(client.Post("/v1/analytics/events", auth,
                            R"({"events":[{"name":"deal","params":{"bet":5}},{"name":"bonus_collect"}]})",
                            "application/json"));

    // The server has to report its stop and exit with 0 before the operator commands start, so
    // they see what it left on disk.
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
    // A bound beyond the recorded events is valid and gives an empty list, while a word in place
    // of the number is refused with exit code 2.
    EXPECT_EQ(Run({"events", "--since", "99999999999"}), "[]\n");
    Run({"events", "--since", "soon"}, 2);

    // A revoked player's token no longer signs in; the database file is private.
    EXPECT_EQ(Run({"revoke", player}), player + " sessions revoked\n");
    // Exit code 1 means the named player does not exist; 2 means the command line itself is wrong,
    // as with "ten" for a number or an unknown command below.
    Run({"revoke", "nobody"}, 1);
    ChildProcess again(Command({"serve", "--port", "0"}));
    const std::string againLine = again.ReadLine();
    httplib::Client reopened("127.0.0.1", std::stoi(againLine.substr(prefix.size())));
    // Sending the old token in the body asks to resume that session, in contrast to the empty
    // object that made a new player above.
    auto refused = reopened.Post("/v1/auth/anonymous", R"({"token":")" + token + R"("})", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
    again.Signal(SIGTERM);
    EXPECT_EQ(again.Wait(), 0);
    // The mask keeps all the permission bits, so one bit for the group or for others, or an
    // execute bit, fails the comparison.
    EXPECT_EQ(std::filesystem::status(dir.Path() / "cloud.db").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    Run({"show", "nobody"}, 1);
    Run({"grant-support", player, "ten"}, 2);
    Run({"frobnicate"}, 2);
}

// orvanta-cloud processes on one PostgreSQL database of a throw-away cluster.
class PostgresCloudTest : public ::testing::Test {
protected:
    void SetUp() override {
        cluster = orv::testing::PostgresCluster::Shared();
        ORV_REQUIRE(cluster != nullptr, orv::testing::PostgresCluster::Unavailable());
        url = cluster->CreateDatabase();
        // Rates off, so concurrent calls of one player all reach the service; the regular and the
        // epic floor alike, so the awards add up on any day of the week.
        std::ofstream(dir.Path() / "settings.json")
            << R"({"player_requests_per_second": 0, "sign_ins_per_minute": 0, "jackpot_claim_interval": 0,
                  "jackpot_seed_key": "shared-key", "jackpot_debug_deals": 1})";
        Json config = *platform::ParseJson(*platform::ReadFileText(ORV_ASSETS_DIR "/remote-config.json"));
        config["Epic_Jackpot_Floor_Reward"] = config["Jackpot_Floor_Reward"];
        std::ofstream(dir.Path() / "remote-config.json") << config.dump();
    }

    // Starts one server on the shared database and stores its port. On a failed start the port is
    // 0 and the process is still returned, so callers must check the port before they connect.
    std::unique_ptr<ChildProcess> Serve(int* port) {
        auto server = std::make_unique<ChildProcess>(std::vector<std::string>{
            ORV_CLOUD_EXECUTABLE, "serve", "--port", "0", "--postgres", url, "--settings",
            (dir.Path() / "settings.json").string(), "--remote-config", (dir.Path() / "remote-config.json").string()});
        const std::string line = server->ReadLine(std::chrono::seconds(30));
        const std::string prefix = "listening on 127.0.0.1:";
        if (line.rfind(prefix, 0) != 0) {
            // ADD_FAILURE records the error but lets the function go on, which it must do to
            // return the process.
            ADD_FAILURE() << "orvanta-cloud did not start: " << line;
            *port = 0;
        } else {
            *port = std::stoi(line.substr(prefix.size()));
        }
        return server;
    }

    // Opens the same database from the test process, with the same remote config as the servers,
    // so results can be read without asking any of them.
    GameService Service() {
        GameServiceOptions options;
        options.postgres = url;
        options.remoteConfig = *platform::ParseJson(*platform::ReadFileText(dir.Path() / "remote-config.json"));
        return GameService(std::move(options));
    }

    // Creates a player and returns its token. On failure the token is empty and playerId is left
    // as it was, so callers check the token first.
    static std::string SignIn(int port, std::string* playerId) {
        httplib::Client client("127.0.0.1", port);
        auto response = client.Post("/v1/auth/anonymous", "{}", "application/json");
        if (!response || response->status != 200) return {};
        const Json body = *platform::ParseJson(response->body);
        *playerId = body.at("playerId");
        return body.at("token");
    }

    orv::testing::PostgresCluster* cluster = nullptr;
    std::string url;
    orv::testing::TempDir dir;
};

// Races 100 jackpot claims of different players and 100 bonus claims of one player across three
// servers. The sums afterwards show whether any claim worked from a state that another had already
// changed.
TEST_F(PostgresCloudTest, ThreeProcessesServeOnePlayerBaseWithSerialisedClaims) {
    constexpr int kProcesses = 3;
    constexpr int kClaims = 100;
    std::vector<std::unique_ptr<ChildProcess>> servers;
    std::vector<int> ports(kProcesses);
    for (int i = 0; i < kProcesses; ++i) servers.push_back(Serve(&ports[i]));
    for (int port : ports) ASSERT_NE(port, 0);

    std::vector<std::string> players(kClaims), tokens(kClaims), claims(kClaims);
    for (int i = 0; i < kClaims; ++i) {
        // Work is spread so that processes must honour each other's data: player 4 signs in at
        // process 1, fetches a seed from process 2 and claims at process 1.
        tokens[i] = SignIn(ports[i % kProcesses], &players[i]);
        ASSERT_FALSE(tokens[i].empty());
        // A seed of one process is good at every other: they share the key.
        httplib::Client client("127.0.0.1", ports[(i + 1) % kProcesses]);
        auto seeds = client.Post("/v1/functions/OrvCCMBackend/GetJackpotRoundSeeds",
                                 {{"Authorization", "Bearer " + tokens[i]}}, R"({"args":{"count":1}})", "application/json");
        ASSERT_TRUE(seeds && seeds->status == 200);
        const auto seed = JackpotClaimRequest::ParseSeeds(platform::ParseJson(seeds->body)->at("result")).at(0);
        // The bodies are built ahead of the race, so the threads below have nothing to do but send
        // them.
        claims[i] = Json{{"args", JackpotClaimRequest::Args(ServiceFixture::StackedRoyal(seed, 100, 0, "c"))}}.dump();
    }
    // Read before any claim is sent, as the starting point for the time-based part of the awards.
    const int64_t firstClaimTime = Service().LoadCollection("Jackpot")["LastJackpotClaimTime"];

    // Every player claims a jackpot once, and player 0 also the hourly bonus 100 times, all at once.
    std::vector<int> jackpotStatus(kClaims), bonusStatus(kClaims);
    // Sized up front, and each thread writes only its own element, so the results need no lock.
    std::vector<uint64_t> awards(kClaims);
    // Counts all 200 threads: each arrives and then waits, and the last arrival releases them
    // together.
    std::latch start(2 * kClaims);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClaims; ++i) {
        // The index is captured by value because the loop variable moves on while the thread runs.
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", ports[i % kProcesses]);
            const httplib::Headers auth{{"Authorization", "Bearer " + tokens[i]}};
            start.arrive_and_wait();
            auto response =
                client.Post("/v1/functions/OrvCCMBackend/ClaimJackpotReward", auth, claims[i], "application/json");
            // A missing response becomes -1, which cannot be mistaken for an HTTP status.
            jackpotStatus[i] = response ? response->status : -1;
            if (response && response->status == 200) awards[i] = platform::ParseJson(response->body)->at("result");
        });
        // All of these use player 0's token, from every process, so they compete for a single
        // bonus.
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", ports[(i + 1) % kProcesses]);
            const httplib::Headers auth{{"Authorization", "Bearer " + tokens[0]}};
            start.arrive_and_wait();
            auto response = client.Post("/v1/functions/OrvCCMBackend/ClaimHourlyBonus", auth, "{}", "application/json");
            bonusStatus[i] = response ? response->status : -1;
        });
    }
    // The result vectors may be read only after every thread has ended.
    for (auto& thread : threads) thread.join();

    GameService service = Service();
    uint64_t sum = 0;
    for (int i = 0; i < kClaims; ++i) {
        ASSERT_EQ(jackpotStatus[i], 200) << i;
        sum += awards[i];
        const Json shown = service.ShowPlayer(players[i]);
        ASSERT_EQ(shown["jackpotClaims"].size(), 1u) << i;
        EXPECT_EQ(shown["jackpotClaims"][0]["amount"], awards[i]);
        // Only player 0 has the 50 coins of the hourly bonus on top of the award; a second bonus
        // paid by mistake would show here.
        EXPECT_EQ(shown["items"]["TotalCoins"], awards[i] + (i == 0 ? 50 : 0)) << i;
    }
    // Serialised claims: the time-based parts add up to the time from the first to the last.
    const int64_t lastClaimTime = service.LoadCollection("Jackpot")["LastJackpotClaimTime"];
    // Each award is 400000 plus 30 for each unit of time since the claim before it, so the gaps
    // join into one span. With 10 units from first to last, the sum is 300 + 40000000. Two claims
    // reading the same previous time would count a gap twice and exceed it.
    EXPECT_EQ(sum, 30u * static_cast<uint64_t>(lastClaimTime - firstClaimTime) + kClaims * 400000u);
    const Json winners = service.Winners();
    // The list holds 50 of the 100 claims, and the set built from it proves that no player fills
    // two places.
    ASSERT_EQ(winners.size(), 50u);
    std::set<std::string> winnerIds;
    for (const auto& event : winners) winnerIds.insert(event["userId"].get<std::string>());
    EXPECT_EQ(winnerIds.size(), 50u);

    EXPECT_EQ(std::count(bonusStatus.begin(), bonusStatus.end(), 200), 1);
    // The other 99 bonus claims must be refused with 422, not fail in some other way such as a
    // storage error.
    EXPECT_EQ(std::count(bonusStatus.begin(), bonusStatus.end(), 422), kClaims - 1);
    for (auto& server : servers) {
        server->Signal(SIGTERM);
        EXPECT_EQ(server->Wait(), 0);
    }
}

// Crashes the database during a stream of writes, restarts it and compares the stored counter with
// the last one answered with 200. Each trial uses a new player and a new server.
TEST_F(PostgresCloudTest, KilledDatabaseLosesNoAcknowledgedWrite) {
    constexpr int kTrials = 20;
    // The fixed seed repeats the same series of delays in every run, though the writes they hit
    // still vary with timing.
    std::mt19937 random(17);
    int64_t acknowledgedTotal = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        int port = 0;
        auto server = Serve(&port);
        ASSERT_NE(port, 0);
        std::string player;
        const std::string token = SignIn(port, &player);
        ASSERT_FALSE(token.empty()) << "trial " << trial;

        // Saves a rising counter until the database goes away; remembers the last one acknowledged.
        std::atomic<int64_t> acknowledged{0};
        // No assertion stands between starting this thread and joining it: an early return would
        // destroy a joinable thread, which ends the whole process.
        std::thread writer([&] {
            httplib::Client client("127.0.0.1", port);
            const httplib::Headers auth{{"Authorization", "Bearer " + token}};
            for (int64_t i = 1; i <= 100000; ++i) {
                auto response = client.Put("/v1/player/items", auth, R"({"items":{"Counter":)" + std::to_string(i) + "}}",
                                           "application/json");
                // The first failed answer ends the loop, so the counter stays at the last write
                // that was confirmed.
                if (!response || response->status != 200) break;
                acknowledged = i;
            }
        });
        // The kill comes at a random moment after the first acknowledged write, however slow the machine.
        for (int wait = 0; wait < 1000 && acknowledged.load() == 0; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The remainder is 0 to 249, so the delay is 50 to 299 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(50 + random() % 250));
        // The database goes first, and SIGKILL then gives the server no chance to finish or repeat
        // a write. With both gone the writer's request fails, which lets join return.
        cluster->Crash();
        server->Signal(SIGKILL);
        writer.join();
        server->Wait();
        // The cluster is shared, so it has to be up again before the check below and for later
        // trials and tests.
        cluster->Start();

        // The wait above gives up after 1000 sleeps of 10 ms; a trial with no confirmed write
        // would prove nothing.
        ASSERT_GT(acknowledged.load(), 0) << "trial " << trial;
        const Json stored = Service().LoadItems(player, {"Counter"});
        ASSERT_TRUE(stored.contains("Counter")) << "trial " << trial;
        // The write in flight at the kill may have been committed without its answer.
        EXPECT_GE(stored["Counter"].get<int64_t>(), acknowledged.load()) << "trial " << trial;
        // The writer sends one request at a time, so at most one can be unanswered. With 41
        // acknowledged, 41 or 42 may be stored; 40 would be a lost write.
        EXPECT_LE(stored["Counter"].get<int64_t>(), acknowledged.load() + 1) << "trial " << trial;
        acknowledgedTotal += acknowledged;
    }
    RecordProperty("acknowledged_writes", std::to_string(acknowledgedTotal));
}

}  // namespace
}  // namespace orv::server
