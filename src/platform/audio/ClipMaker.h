#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/AudioClip.h"

namespace orv::platform {

// Makes clips on one worker thread, in the order they were added, so that synthesising
// them does not hold up the start of the game. Take hands a clip over once it is made
// (making it at once on the caller's thread if the worker has not started on it).
// Add, Take, Has and Drop are for one thread; making runs on the worker.
class ClipMaker {
public:
    ClipMaker() = default;
    // Stops the worker after the clip it is making; clips not made are dropped.
    ~ClipMaker();
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    // Queues `make` under `name`, replacing a clip of that name not taken yet.
    void Add(const std::string& name, std::function<AudioClip()> make);
    bool Has(const std::string& name) const;
    // The clip of `name`, waiting for it when the worker is making it; nullopt when none was added.
    std::optional<AudioClip> Take(const std::string& name);
    void Drop(const std::string& name);

private:
    struct Job {
        std::function<AudioClip()> make;
        std::optional<AudioClip> clip;
        bool started = false;
    };
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable made_;
    std::condition_variable queued_;
    std::map<std::string, std::shared_ptr<Job>> jobs_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace orv::platform
