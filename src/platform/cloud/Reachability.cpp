/*
 * Keeps listeners in a table by id and delivers reachability changes to them through the runtime's
 * main queue. Subscribe hands out a Subscription that refers to the table weakly and erases its
 * entry when reset or destroyed. Announce posts a job instead of calling the listeners on its own
 * thread.
 */
#include "platform/cloud/Reachability.h"

#include <utility>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace orv::platform {

// Main thread only.
struct Reachability::Subscription::Listeners {
    struct Entry {
        Kind kind;
        Listener listener;
    };
    std::map<uint64_t, Entry> entries;
    // Starts at 1, which leaves 0 for a Subscription that holds nothing.
    uint64_t nextId = 1;
};

Reachability::Subscription::Subscription(std::weak_ptr<Listeners> listeners, uint64_t id)
    : listeners_(std::move(listeners)), id_(id) {}

Reachability::Subscription::Subscription(Subscription&& other) noexcept
    : listeners_(std::move(other.listeners_)), id_(std::exchange(other.id_, 0)) {}

Reachability::Subscription& Reachability::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Drops the listener held so far; its entry would otherwise stay in the table with no
        // owner to remove it.
        Reset();
        listeners_ = std::move(other.listeners_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Reachability::Subscription::~Subscription() { Reset(); }

void Reachability::Subscription::Reset() {
    if (auto listeners = listeners_.lock()) listeners->entries.erase(id_);
    listeners_.reset();
    id_ = 0;
}

Reachability::Reachability() : listeners_(std::make_shared<Subscription::Listeners>()) {
    if (Runtime* runtime = Runtime::Current()) queue_ = runtime->Queue();
}

Reachability::~Reachability() = default;

Reachability::Subscription Reachability::Subscribe(Kind kind, Listener listener) {
    const uint64_t id = listeners_->nextId++;
    listeners_->entries.emplace(id, Subscription::Listeners::Entry{kind, std::move(listener)});
    return Subscription(listeners_, id);
}

void Reachability::Announce(Kind kind, bool reachable) {
    if (!queue_) return;
    // The job holds the table weakly, so one that runs after the Reachability is gone finds
    // nothing to call.
    queue_->Post([weak = std::weak_ptr(listeners_), kind, reachable] {
        const auto listeners = weak.lock();
        if (!listeners) return;
        // A listener may unsubscribe itself or another one while they run.
        std::vector<uint64_t> ids;
        for (const auto& [id, entry] : listeners->entries)
            if (entry.kind == kind) ids.push_back(id);
        for (const uint64_t id : ids) {
            const auto found = listeners->entries.find(id);
            if (found == listeners->entries.end()) continue;
            // A copy, because a listener that resets its own subscription erases the entry and
            // would destroy the function while it runs.
            const Listener listener = found->second.listener;
            listener(reachable);
        }
    });
}

}  // namespace orv::platform
