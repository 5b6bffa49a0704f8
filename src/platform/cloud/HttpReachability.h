#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "platform/cloud/CloudWorker.h"
#include "platform/cloud/Reachability.h"

namespace orv::platform {

// Whether an orvanta-cloud server answers, probed off the main thread with a short
// request ("/healthz"). Until the first probe has answered the server counts as reachable,
// so a start-up does not wait behind a probe; a failed sign-in corrects it.
//
// Its notifications follow what the probes and the cloud requests meet: internet
// connectivity is whether the network carried an answer at all, host reachability whether
// the server answered (a probe: healthy). Each change is announced once.
class HttpReachability : public Reachability {
public:
    explicit HttpReachability(std::string baseUrl, std::chrono::milliseconds timeout = std::chrono::milliseconds(1500));
    ~HttpReachability() override;

    // The result of the last finished probe. Any thread.
    bool LastKnown() const { return host_; }
    // Starts a probe unless one is under way; returns at once.
    void Refresh();
    // What a cloud request just met: an answer, or no connection. Any thread.
    void Note(bool reachable) { Set(reachable, reachable); }

private:
    void Set(bool internet, bool host);

    std::string url_;
    std::chrono::milliseconds timeout_;
    // Held while a change is stored and announced, so announcements keep the order of changes.
    std::mutex changing_;
    std::atomic<bool> internet_{true};
    std::atomic<bool> host_{true};
    std::atomic<bool> probing_{false};
    // Last member: joined first, while the rest still exists.
    std::unique_ptr<CloudWorker> worker_ = std::make_unique<CloudWorker>();
};

}  // namespace orv::platform
