/*
 * Drives the batcher from several threads against a SQLite file in a temporary directory, then
 * reads the table back. One test gathers calls into a shared batch in which one throws; the other
 * sends many calls and looks for mixed-up results and lost rows.
 */
#include "server/WriteBatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "server/ServiceError.h"
#include "server/SqliteDatabase.h"
#include "testing/TempDir.h"

namespace orv::server {
namespace {

using platform::Json;

TEST(WriteBatcherTest, ACallThatThrowsChangesNothingAndTheOthersOfItsBatchAreStored) {
    constexpr int kCalls = 12;
    constexpr int kThrowing = 5;
    orv::testing::TempDir dir;
    ConnectionPool pool([&] { return std::make_unique<SqliteDatabase>(dir.Path() / "batch.db"); });
    pool.Acquire()->Execute("CREATE TABLE rows(n INTEGER NOT NULL)");
    WriteBatcher batcher(pool);
    const auto insert = [](Database& db, int n) {
        auto stmt = db.Prepare("INSERT INTO rows(n) VALUES(?1)");
        stmt.Bind(1, int64_t{n});
        stmt.Run();
    };

    // The first call holds its batch until the others wait, so they share the next one.
    std::atomic<int> started{0};
    // Sized up front, so each thread writes an element of its own without a lock.
    std::vector<Json> results(kCalls);
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        results[0] = batcher.Run([&](Database& db) {
            while (started < kCalls - 1) std::this_thread::yield();
            // The others raise the counter just before they call Run(), so this pause gives them
            // time to queue. It makes a shared batch likely rather than certain; the checks below
            // hold either way.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            insert(db, 0);
            return Json(0);
        });
    });
    std::optional<ErrorKind> refused;
    for (int n = 1; n < kCalls; ++n) {
        threads.emplace_back([&, n] {
            // Raised outside the batched call: the only writer thread is busy with the first call,
            // so a count raised inside another call would never arrive and the first would wait
            // forever.
            ++started;
            try {
                results[n] = batcher.Run([&](Database& db) {
                    insert(db, n);
                    // Throws after its insert, so there is a change for the savepoint to undo.
                    if (n == kThrowing) throw ServiceError(ErrorKind::ServerFunction, "refused");
                    return Json(n);
                });
            } catch (const ServiceError& error) {
                refused = error.Kind();
            }
        });
    }
    // After the joins, what the threads wrote to results and refused can be read without a lock.
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(refused, ErrorKind::ServerFunction);
    std::vector<int64_t> stored;
    auto rows = pool.Acquire()->Prepare("SELECT n FROM rows ORDER BY n");
    while (rows.Step()) stored.push_back(rows.Int(0));
    std::vector<int64_t> expected;
    for (int n = 0; n < kCalls; ++n) {
        // The table must hold 0 to 4 and 6 to 11, with no trace of 5.
        if (n == kThrowing) continue;
        expected.push_back(n);
        EXPECT_EQ(results[n], n);
    }
    EXPECT_EQ(stored, expected);
}

TEST(WriteBatcherTest, CallsFromManyThreadsEachGetTheirOwnResultAndAreAllStored) {
    // Each thread waits for one call at a time, so at most 32 are queued, fewer than the 64 a
    // batch can take.
    constexpr int kThreads = 32;
    constexpr int kCallsEach = 25;
    orv::testing::TempDir dir;
    ConnectionPool pool([&] { return std::make_unique<SqliteDatabase>(dir.Path() / "batch.db"); });
    pool.Acquire()->Execute("CREATE TABLE rows(n INTEGER NOT NULL)");
    std::atomic<int> wrong{0};
    {
        // In a block of its own, so the writer thread has been joined before the rows are counted.
        WriteBatcher batcher(pool);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < kCallsEach; ++i) {
                    // Gives every call its own number from 0 to 799: call 3 of thread 2 gets 2 *
                    // 25 + 3 = 53.
                    const int n = t * kCallsEach + i;
                    const Json result = batcher.Run([n](Database& db) {
                        auto stmt = db.Prepare("INSERT INTO rows(n) VALUES(?1)");
                        stmt.Bind(1, int64_t{n});
                        stmt.Run();
                        return Json(n);
                    });
                    // A result handed to the wrong caller would differ from n.
                    if (result != n) ++wrong;
                }
            });
        }
        for (auto& thread : threads) thread.join();
    }
    EXPECT_EQ(wrong, 0);
    // DISTINCT keeps a row stored twice from making up for a lost one in the expected 32 * 25 =
    // 800.
    auto rows = pool.Acquire()->Prepare("SELECT COUNT(DISTINCT n) FROM rows");
    ASSERT_TRUE(rows.Step());
    EXPECT_EQ(rows.Int(0), kThreads * kCallsEach);
}

}  // namespace
}  // namespace orv::server
