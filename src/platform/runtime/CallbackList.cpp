/*
 * Keeps callbacks in a vector sorted by id and runs them by index, so that a callback may add or
 * remove entries, or start another run, while a run is going on. Removal during a run only marks
 * the entry; the outermost run erases the marked ones when it ends.
 */
#include "platform/runtime/CallbackList.h"

#include <algorithm>
#include <exception>

#include "platform/log/Log.h"

namespace orv::platform {

uint64_t CallbackList::Add(std::function<void()> callback) {
    const uint64_t id = nextId_++;
    entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(callback)}));
    return id;
}

size_t CallbackList::IndexOf(uint64_t id) const {
    // Ids grow with every Add, so the list stays sorted by id.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const std::unique_ptr<Entry>& e, uint64_t value) { return e->id < value; });
    // A marked entry keeps its place until Compact, but counts as absent from the moment it is
    // removed.
    if (it != entries_.end() && (*it)->id == id && !(*it)->removed) return static_cast<size_t>(it - entries_.begin());
    return entries_.size();
}

void CallbackList::Remove(uint64_t id) {
    const size_t index = IndexOf(id);
    if (index == entries_.size()) return;
    // Erasing now would shift the indexes RunAll is walking and could destroy the very callback
    // that is executing.
    if (running_ > 0) {
        entries_[index]->removed = true;
        hasRemoved_ = true;
    } else {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

bool CallbackList::Contains(uint64_t id) const {
    return IndexOf(id) != entries_.size();
}

void CallbackList::RunAll() {
    ++running_;
    // The count is taken once, so entries added during the run lie beyond it and wait for the next
    // one.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // The entry lives on the heap, so it stays put if a callback adds to the list.
        Entry* entry = entries_[i].get();
        if (entry->removed) continue;
        try {
            entry->callback();
        } catch (const std::exception& error) {
            Log::Exception(error);
        } catch (...) {
            Log::Error("callback threw a non-standard exception");
        }
    }
    // A nested run leaves the count above zero and must not compact, since the outer run still
    // uses its indexes.
    if (--running_ == 0 && hasRemoved_) Compact();
}

void CallbackList::Compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    hasRemoved_ = false;
}

size_t CallbackList::Size() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) { return !e->removed; }));
}

}  // namespace orv::platform
