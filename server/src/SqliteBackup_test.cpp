// orvanta-cloud backup and restore of the SQLite database, against a real serving process.
#include "server/SqliteBackup.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/files/Assets.h"
#include "platform/json/Json.h"
#include "server/GameService.h"
#include "server/ServiceError.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"

namespace orv::server {
namespace {

using orv::testing::ChildProcess;
using platform::Json;

// Runs the orvanta-cloud executable as a child process for serve, backup and restore, and opens
// the resulting files in this process through GameService to look at what they hold. Each test
// works in its own temporary directory, where SetUp() puts an empty settings file for the
// commands.
class SqliteBackupTest : public ::testing::Test {
protected:
    void SetUp() override { std::ofstream(dir.Path() / "settings.json") << "{}"; }

    // Puts the executable in front and the database and settings options behind, so {"backup",
    // "b.db"} becomes the executable, backup, b.db, --db, the database path, --settings and the
    // settings path.
    std::vector<std::string> Command(std::vector<std::string> words, const std::filesystem::path& db) {
        words.insert(words.begin(), ORV_CLOUD_EXECUTABLE);
        for (const std::string& word : {std::string("--db"), db.string(), std::string("--settings"),
                                        (dir.Path() / "settings.json").string()}) {
            words.push_back(word);
        }
        return words;
    }
    // The command's exit status; its output in `out`.
    int Run(std::vector<std::string> words, const std::filesystem::path& db, std::string* out = nullptr) {
        ChildProcess child(Command(std::move(words), db));
        const std::string text = child.ReadAll();
        if (out) *out = text;
        return child.Wait();
    }
    // Opens the database in this process, without a server, so that a test can seed or read player
    // items directly.
    GameService Open(const std::filesystem::path& db) {
        GameServiceOptions options;
        options.database = db;
        options.remoteConfig = *platform::ParseJson(*platform::Assets::ReadText("remote-config.json"));
        return GameService(std::move(options));
    }

    orv::testing::TempDir dir;
};

TEST_F(SqliteBackupTest, BackupTakenUnderLoadRestoresEveryAcknowledgedWrite) {
    const auto live = dir.Path() / "cloud.db";
    // Port 0 lets the system pick a free port; the server's first line of output tells which one
    // it got.
    ChildProcess server(Command({"serve", "--port", "0"}, live));
    const std::string line = server.ReadLine();
    const std::string prefix = "listening on 127.0.0.1:";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const int port = std::stoi(line.substr(prefix.size()));

    constexpr int kWriters = 4;
    std::array<std::string, kWriters> players, tokens;
    for (int i = 0; i < kWriters; ++i) {
        httplib::Client client("127.0.0.1", port);
        auto response = client.Post("/v1/auth/anonymous", "{}", "application/json");
        ASSERT_TRUE(response && response->status == 200);
        const Json body = *platform::ParseJson(response->body);
        players[static_cast<size_t>(i)] = body.at("playerId");
        tokens[static_cast<size_t>(i)] = body.at("token");
    }
    // Each writer saves a rising counter and remembers the last one acknowledged.
    std::array<std::atomic<int64_t>, kWriters> acknowledged{};
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int i = 0; i < kWriters; ++i) {
        writers.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", port);
            const httplib::Headers auth{{"Authorization", "Bearer " + tokens[static_cast<size_t>(i)]}};
            // The counter only rises, so the value found in a backup shows how far that writer had
            // come when the snapshot was taken. The limit merely bounds the loop; normally the
            // stop flag ends it.
            for (int64_t n = 1; n <= 1000000 && !stop; ++n) {
                auto response = client.Put("/v1/player/items", auth,
                                           R"({"items":{"Counter":)" + std::to_string(n) + "}}", "application/json");
                if (!response || response->status != 200) break;
                // Stored only after a 200 response, so the database can be ahead of this number by
                // the one request still in flight, but not behind it.
                acknowledged[static_cast<size_t>(i)] = n;
            }
        });
    }
    const auto allWriting = [&] {
        return std::all_of(acknowledged.begin(), acknowledged.end(), [](const auto& n) { return n.load() >= 20; });
    };
    // Waits up to 1000 times 10 ms, about ten seconds, for each writer to have 20 acknowledged
    // saves, so that the backup starts under real load.
    for (int wait = 0; wait < 1000 && !allWriting(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(allWriting());
    std::array<int64_t, kWriters> before{};
    // Must be read before the backup starts: these writes were acknowledged by then, so the
    // snapshot has to contain them.
    for (int i = 0; i < kWriters; ++i) before[static_cast<size_t>(i)] = acknowledged[static_cast<size_t>(i)];
    const auto backup = dir.Path() / "backup.db";
    std::string out;
    EXPECT_EQ(Run({"backup", backup.string()}, live, &out), 0) << out;
    // Leaves the writers time to save more after the copy, which the comparison with the earlier
    // counts below relies on.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stop = true;
    // The writers are joined before the server gets its signal, so no request is cut off by the
    // shutdown and the acknowledged counts are final.
    for (std::thread& writer : writers) writer.join();
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);

    // The writes went on during the copy: the live database is ahead of the backup.
    EXPECT_GT(acknowledged[0].load(), before[0]);
    EXPECT_EQ(std::filesystem::status(backup).permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    // This file does not exist yet, so the restore also goes through the path that creates its
    // destination.
    const auto restored = dir.Path() / "restored.db";
    ASSERT_EQ(Run({"restore", backup.string()}, restored, &out), 0) << out;
    GameService service = Open(restored);
    for (int i = 0; i < kWriters; ++i) {
        const Json items = service.LoadItems(players[static_cast<size_t>(i)], {"Counter"});
        ASSERT_TRUE(items.contains("Counter")) << i;
        EXPECT_GE(items["Counter"].get<int64_t>(), before[static_cast<size_t>(i)]) << i;
        // The one above the last acknowledged value allows for a save that was in the snapshot
        // before its response was recorded. With 20 acknowledged before the backup and 57 at the
        // end, anything from 20 to 58 passes.
        EXPECT_LE(items["Counter"].get<int64_t>(), acknowledged[static_cast<size_t>(i)] + 1) << i;
    }
    RecordProperty("writes_before_backup", std::to_string(before[0] + before[1] + before[2] + before[3]));
}

TEST_F(SqliteBackupTest, ADamagedBackupRestoresNothing) {
    const auto live = dir.Path() / "cloud.db";
    std::string player;
    {
        // The scope closes the service, and with it its hold on the database, before the backup is
        // taken.
        GameService service = Open(live);
        player = service.SignInAnonymous(std::nullopt).playerId;
        service.SaveItems(player, Json{{"TotalCoins", 4321}}, std::nullopt);
    }
    const auto backup = dir.Path() / "backup.db";
    SqliteBackup::Backup(live, backup);
    {
        // Opening for both input and output keeps the existing content, where output alone would
        // truncate the file. The 2000 bytes then overwrite offsets 100 to 2099.
        std::ofstream damage(backup, std::ios::binary | std::ios::in | std::ios::out);
        damage.seekp(100);  // the schema's page, after the file header
        damage << std::string(2000, '\xA5');
    }
    std::string out;
    EXPECT_EQ(Run({"restore", backup.string()}, live, &out), 1);
    // The coins saved before the damage are still there, which shows that the refused restore did
    // not touch the live database.
    EXPECT_EQ(Open(live).LoadItems(player, {"TotalCoins"})["TotalCoins"], 4321);

    EXPECT_THROW(SqliteBackup::Backup(dir.Path() / "missing.db", dir.Path() / "out.db"), ServiceError);
    // Command() still appends --db, so this call names both a SQLite file and a PostgreSQL
    // address; it is expected to exit with 2, unlike the 1 of the failed restore.
    EXPECT_EQ(Run({"backup", (dir.Path() / "b.db").string(), "--postgres", "postgresql://u@127.0.0.1:1/d"}, live), 2);
}

}  // namespace
}  // namespace orv::server
