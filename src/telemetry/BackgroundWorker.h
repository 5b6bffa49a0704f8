#pragma once
#include <exception>
#include <type_traits>
#include <utility>

#include "platform/cloud/CloudWorker.h"
#include "platform/runtime/CompletionSource.h"
#include "platform/runtime/Task.h"

namespace orv {

// Runs blocking jobs (file packing, uploads) on one worker thread, in order; each job's result
// resumes the awaiting task on the main thread. Destruction lets queued jobs finish.
class BackgroundWorker {
public:
    // `job()` runs on the worker; an exception it throws is rethrown from the co_await.
    // Keep the returned task in a named local before awaiting it.
    template <typename T, typename Job>
    platform::Task<T> Run(Job job) {
        return platform::FromCallback<T>([this, job = std::move(job)](platform::CompletionSource<T> source) mutable {
            worker_.Enqueue([job = std::move(job), source = std::move(source)]() mutable {
                try {
                    if constexpr (std::is_void_v<T>) {
                        job();
                        source.SetResult();
                    } else {
                        source.SetResult(job());
                    }
                } catch (...) {
                    source.SetException(std::current_exception());
                }
            });
        });
    }

private:
    platform::CloudWorker worker_;
};

}  // namespace orv
