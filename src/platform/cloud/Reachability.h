#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/runtime/MainQueue.h"

namespace orv::platform {

// The device's reachability notifications: whether it has an internet connection and
// whether the game's host answers. A listener hears each change once, with the new state,
// on the main thread; implementations announce changes from any thread.
class Reachability {
public:
    enum class Kind { InternetConnectivity, HostReachability };
    using Listener = std::function<void(bool reachable)>;

    // Keeps a listener subscribed while alive; it may outlive the notifications.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();

        void Reset();

    private:
        friend class Reachability;
        struct Listeners;
        Subscription(std::weak_ptr<Listeners> listeners, uint64_t id);

        std::weak_ptr<Listeners> listeners_;
        uint64_t id_ = 0;
    };

    virtual ~Reachability();
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    // Main thread only.
    [[nodiscard]] Subscription Subscribe(Kind kind, Listener listener);

protected:
    // Announcements go to the current runtime's main queue (none without a runtime).
    Reachability();
    // Any thread: the listeners of `kind` hear `reachable` at the start of the next frame.
    void Announce(Kind kind, bool reachable);

private:
    std::shared_ptr<Subscription::Listeners> listeners_;
    std::shared_ptr<MainQueue> queue_;
};

}  // namespace orv::platform
