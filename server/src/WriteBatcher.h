#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/json/Json.h"
#include "server/ConnectionPool.h"

namespace orv::server {

// Runs writing calls in batches: the calls waiting when a batch begins share one write
// transaction (one turn of the storage's writers, one commit, one sync), each in a savepoint
// of its own, so a call that throws changes nothing and the others go on. The thread of the
// first call waiting leads the next batch, which begins as soon as the one before commits.
class WriteBatcher {
public:
    using Call = std::function<platform::Json(Database&)>;
    static constexpr size_t kMaxBatch = 64;

    explicit WriteBatcher(ConnectionPool& pool);

    // The call's result once its batch is committed; what it threw, or the batch's failure.
    platform::Json Run(const Call& call);

private:
    struct Job {
        const Call& call;
        platform::Json result;
        std::exception_ptr error;
        std::condition_variable wake;
        bool lead = false;
        bool done = false;
    };

    void RunBatch(const std::vector<Job*>& batch);
    // The next waiting call's thread leads the next batch.
    void PassLead();

    ConnectionPool& pool_;
    std::mutex mutex_;
    std::deque<Job*> waiting_;
    bool leading_ = false;
};

}  // namespace orv::server
