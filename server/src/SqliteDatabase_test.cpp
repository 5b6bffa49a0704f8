#include "server/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "server/Transaction.h"
#include "testing/TempDir.h"

namespace orv::server {
namespace {

// Writers that never pause still get the write-ahead log started afresh: it stays within a
// few checkpoints' worth instead of growing with everything written.
TEST(SqliteDatabaseTest, TheLogStaysBoundedUnderWritersThatNeverPause) {
    constexpr int kWriters = 4;
    constexpr int kCommits = 100;
    const std::string row(200 * 1024, 'x');  // about 50 pages a commit, 80 MiB in all
    orv::testing::TempDir dir;
    const auto file = dir.Path() / "log.db";
    SqliteDatabase(file).Execute("CREATE TABLE rows(content BLOB NOT NULL)");
    std::atomic<uintmax_t> largest{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&] {
            SqliteDatabase db(file);
            for (int i = 0; i < kCommits; ++i) {
                Transaction transaction(db, Transaction::Mode::Write);
                auto stmt = db.Prepare("INSERT INTO rows(content) VALUES(?1)");
                stmt.BindBlob(1, row);
                stmt.Run();
                db.Prepare("DELETE FROM rows WHERE rowid < (SELECT MAX(rowid) FROM rows) - 8").Run();
                transaction.Commit();
                std::error_code error;
                const uintmax_t size = std::filesystem::file_size(dir.Path() / "log.db-wal", error);
                if (!error) largest = std::max(largest.load(), size);
            }
        });
    }
    for (auto& writer : writers) writer.join();
    EXPECT_GT(largest.load(), 4u << 20);
    EXPECT_LT(largest.load(), 40u << 20);
}

}  // namespace
}  // namespace orv::server
