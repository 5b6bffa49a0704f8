#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/json/Json.h"
#include "server/ConnectionPool.h"

namespace orv::server {

// Runs writing calls in batches: the calls waiting when a batch begins share one write
// transaction (one turn of the storage's writers, one commit, one sync), each in a savepoint
// of its own, so a call that throws changes nothing and the others go on. A thread of the
// batcher's own runs the batches one after another, each as soon as the one before has
// committed; the callers wait for their batch's sync themselves, so the next batch never
// waits for it.
class WriteBatcher {
public:
    using Call = std::function<platform::Json(Database&)>;
    static constexpr size_t kMaxBatch = 64;

    explicit WriteBatcher(ConnectionPool& pool);
    // Runs the calls still waiting, then stops.
    ~WriteBatcher();
    WriteBatcher(const WriteBatcher&) = delete;
    WriteBatcher& operator=(const WriteBatcher&) = delete;

    // The call's result once its batch is committed and durable; what it threw, or the
    // batch's failure.
    platform::Json Run(const Call& call);

private:
    struct Job {
        const Call& call;
        platform::Json result;
        std::exception_ptr error;
        std::function<void()> awaitDurable;  // the batch's commit, to be synced
        std::condition_variable wake;
        bool done = false;
    };

    void Write();
    void RunBatch(const std::vector<Job*>& batch);

    ConnectionPool& pool_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Job*> waiting_;
    bool stopping_ = false;
    std::thread writer_;  // last: started once the members it uses are
};

}  // namespace orv::server
