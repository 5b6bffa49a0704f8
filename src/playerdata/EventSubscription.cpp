/*
 * Hands the unsubscribe callback from handle to handle and empties the source, so it runs at most
 * once.
 */
#include "playerdata/EventSubscription.h"

namespace orv {

EventSubscription::EventSubscription(EventSubscription&& other) noexcept
    : unsubscribe_(std::exchange(other.unsubscribe_, nullptr)) {}

EventSubscription& EventSubscription::operator=(EventSubscription&& other) noexcept {
    if (this != &other) {
        Reset();
        unsubscribe_ = std::exchange(other.unsubscribe_, nullptr);
    }
    return *this;
}

EventSubscription::~EventSubscription() { Reset(); }

void EventSubscription::Reset() {
    if (unsubscribe_) {
        // Emptied before the call, so a nested Reset finds nothing to run.
        std::exchange(unsubscribe_, nullptr)();
    }
}

}  // namespace orv
