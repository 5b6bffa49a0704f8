#pragma once
#include <functional>
#include <utility>

namespace orv {

// Keeps one subscription to an event alive; dropping or resetting it unsubscribes.
// Components hold one per notification they follow, so a destroyed component is
// never called.
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(EventSubscription&& other) noexcept;
    EventSubscription& operator=(EventSubscription&& other) noexcept;
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    ~EventSubscription();

    void Reset();
    explicit operator bool() const { return static_cast<bool>(unsubscribe_); }

private:
    template <class... Args>
    friend class Event;
    explicit EventSubscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
    std::function<void()> unsubscribe_;
};

}  // namespace orv
