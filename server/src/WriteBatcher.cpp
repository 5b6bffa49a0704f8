#include "WriteBatcher.h"

#include "Transaction.h"

namespace orv::server {

using platform::Json;

WriteBatcher::WriteBatcher(ConnectionPool& pool) : pool_(pool) {}

Json WriteBatcher::Run(const Call& call) {
    Job job{call, {}, {}, {}, false, false};
    std::unique_lock lock(mutex_);
    waiting_.push_back(&job);
    if (!leading_) {
        leading_ = true;
        job.lead = true;
    }
    job.wake.wait(lock, [&] { return job.lead || job.done; });
    if (!job.done) {
        std::vector<Job*> batch;
        while (!waiting_.empty() && batch.size() < kMaxBatch) {
            batch.push_back(waiting_.front());
            waiting_.pop_front();
        }
        lock.unlock();
        RunBatch(batch);
        lock.lock();
        for (Job* member : batch) {
            member->done = true;
            member->wake.notify_one();
        }
    }
    lock.unlock();
    if (job.error) std::rethrow_exception(job.error);
    return std::move(job.result);
}

void WriteBatcher::RunBatch(const std::vector<Job*>& batch) {
    bool passed = false;
    try {
        auto db = pool_.Acquire();
        Transaction transaction(*db, Transaction::Mode::Write);
        // Prepared once per connection, not parsed again for every call.
        for (Job* job : batch) {
            db->Run("SAVEPOINT batched", {});
            try {
                job->result = job->call(*db);
                db->Run("RELEASE batched", {});
            } catch (...) {
                job->error = std::current_exception();
                db->Run("ROLLBACK TO batched", {});
                db->Run("RELEASE batched", {});
            }
        }
        // The next batch waits for this commit to end the turn, not for its sync.
        PassLead();
        passed = true;
        transaction.Commit();
    } catch (...) {
        if (!passed) PassLead();
        for (Job* job : batch) {
            if (!job->error) job->error = std::current_exception();
        }
    }
}

void WriteBatcher::PassLead() {
    std::lock_guard lock(mutex_);
    if (waiting_.empty()) {
        leading_ = false;
        return;
    }
    waiting_.front()->lead = true;
    waiting_.front()->wake.notify_one();
}

}  // namespace orv::server
