#pragma once
#include <atomic>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "playerdata/EventSubscription.h"

namespace orv {

// One notification's subscriber list. Subscribers are called in subscription order on
// the raising thread; the same subscriber key may be added more than once, and removing
// a key drops its last added occurrence. The list is replaced atomically (copy,
// compare-and-swap, retry), so subscribing is safe from any thread; a raise walks the
// list present when it started but skips entries removed meanwhile.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Adds `handler` under `subscriber`; the handle removes that occurrence when dropped.
    [[nodiscard]] EventSubscription Subscribe(const void* subscriber, Handler handler) {
        auto entry = std::make_shared<Entry>(subscriber, std::move(handler));
        Replace([&entry](List& list) {
            list.push_back(entry);
            return true;
        });
        std::weak_ptr<State> state = state_;
        std::weak_ptr<Entry> weakEntry = entry;
        return EventSubscription([state, weakEntry] {
            const auto owner = state.lock();
            const auto removed = weakEntry.lock();
            if (owner && removed) RemoveEntry(*owner, removed);
        });
    }

    // A subscription whose handle is its only identity.
    [[nodiscard]] EventSubscription Subscribe(Handler handler) { return Subscribe(nullptr, std::move(handler)); }

    // Removes the last added occurrence of `subscriber`; nothing when it has none.
    void Unsubscribe(const void* subscriber) {
        std::shared_ptr<Entry> removed;
        Replace([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if ((*it)->subscriber == subscriber && subscriber != nullptr) {
                    removed = *it;
                    list.erase(std::next(it).base());
                    return true;
                }
            }
            return false;
        });
        if (removed) removed->active = false;
    }

    // Calls every subscriber with the arguments. A subscriber's exception stops the raise
    // and reaches the caller.
    void Raise(Args... args) const {
        const std::shared_ptr<const List> list = state_->list.load();
        for (const auto& entry : *list) {
            if (entry->active) entry->handler(args...);
        }
    }

    size_t Count() const { return state_->list.load()->size(); }

    // Drops every subscriber (for tests and shutdown).
    void Clear() {
        const auto old = state_->list.exchange(std::make_shared<const List>());
        for (const auto& entry : *old) entry->active = false;
    }

private:
    struct Entry {
        Entry(const void* subscriber, Handler handler) : subscriber(subscriber), handler(std::move(handler)) {}
        const void* subscriber;
        Handler handler;
        std::atomic<bool> active{true};
    };
    using List = std::vector<std::shared_ptr<Entry>>;
    struct State {
        std::atomic<std::shared_ptr<const List>> list{std::make_shared<const List>()};
    };

    template <class Edit>
    static bool ReplaceIn(State& state, Edit&& edit) {
        std::shared_ptr<const List> current = state.list.load();
        for (;;) {
            auto next = std::make_shared<List>(*current);
            if (!edit(*next)) return false;
            if (state.list.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return true;
        }
    }

    template <class Edit>
    bool Replace(Edit&& edit) {
        return ReplaceIn(*state_, std::forward<Edit>(edit));
    }

    static void RemoveEntry(State& state, const std::shared_ptr<Entry>& entry) {
        ReplaceIn(state, [&entry](List& list) {
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (*it == entry) {
                    list.erase(it);
                    return true;
                }
            }
            return false;
        });
        entry->active = false;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace orv
