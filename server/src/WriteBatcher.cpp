/*
 * Each caller queues a pointer to a job on its own stack and sleeps, while one writer thread takes
 * up to kMaxBatch jobs, runs them in one transaction and wakes their callers. mutex_ guards the
 * queue, the stop flag and the done marks, and is free while a batch runs so that calls can gather
 * for the next.
 */
#include "server/WriteBatcher.h"

#include "server/Transaction.h"

namespace orv::server {

using platform::Json;

WriteBatcher::WriteBatcher(ConnectionPool& pool) : pool_(pool), writer_([this] { Write(); }) {}

WriteBatcher::~WriteBatcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_one();
    writer_.join();
}

Json WriteBatcher::Run(const Call& call) {
    Job job{call, {}, {}, {}, {}, false};
    {
        std::unique_lock lock(mutex_);
        waiting_.push_back(&job);
        // Later calls need no notify: the writer looks at the queue again under the lock before it
        // sleeps.
        if (waiting_.size() == 1) ready_.notify_one();
        job.wake.wait(lock, [&] { return job.done; });
    }
    // No answer before the batch's commit is on disk, a refusal neither (it may rest on an
    // earlier call of the batch); the batch's first caller here syncs it.
    if (job.awaitDurable) job.awaitDurable();
    if (job.error) std::rethrow_exception(job.error);
    return std::move(job.result);
}

void WriteBatcher::Write() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ready_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        // An empty queue here means stopping, so calls queued before the stop are still run.
        if (waiting_.empty()) return;
        std::vector<Job*> batch;
        while (!waiting_.empty() && batch.size() < kMaxBatch) {
            batch.push_back(waiting_.front());
            waiting_.pop_front();
        }
        lock.unlock();
        RunBatch(batch);
        lock.lock();
        // Done under the lock, since a job lives on its caller's stack: once the caller can see
        // done and return, the condition variable is gone.
        for (Job* member : batch) {
            member->done = true;
            member->wake.notify_one();
        }
    }
}

void WriteBatcher::RunBatch(const std::vector<Job*>& batch) {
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
                // ROLLBACK TO undoes the call's changes but leaves the savepoint open, so it must
                // be released as well.
                db->Run("ROLLBACK TO batched", {});
                db->Run("RELEASE batched", {});
            }
        }
        auto awaitDurable = transaction.CommitUnsynced();
        for (Job* job : batch) job->awaitDurable = awaitDurable;
    } catch (...) {
        for (Job* job : batch) {
            // A failed commit also reaches calls that had a result; Run() looks at the error
            // first, so that result isn't returned.
            if (!job->error) job->error = std::current_exception();
        }
    }
}

}  // namespace orv::server
