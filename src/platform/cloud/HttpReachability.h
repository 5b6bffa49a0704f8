#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "platform/cloud/CloudWorker.h"

namespace orv::platform {

// Whether an orvanta-cloud server answers, probed off the main thread with a short
// request ("/healthz"). Until the first probe has answered the server counts as reachable,
// so a start-up does not wait behind a probe; a failed sign-in corrects it.
class HttpReachability {
public:
    explicit HttpReachability(std::string baseUrl, std::chrono::milliseconds timeout = std::chrono::milliseconds(1500));
    ~HttpReachability();
    HttpReachability(const HttpReachability&) = delete;
    HttpReachability& operator=(const HttpReachability&) = delete;

    // The result of the last finished probe. Any thread.
    bool LastKnown() const { return state_->reachable; }
    // Starts a probe unless one is under way; returns at once.
    void Refresh();
    // What a cloud request just met: an answer, or no connection. Any thread.
    void Note(bool reachable) { state_->reachable = reachable; }

private:
    struct State {
        std::atomic<bool> reachable{true};
        std::atomic<bool> probing{false};
    };

    std::string url_;
    std::chrono::milliseconds timeout_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    // Last member: joined first, while the rest still exists.
    std::unique_ptr<CloudWorker> worker_ = std::make_unique<CloudWorker>();
};

}  // namespace orv::platform
