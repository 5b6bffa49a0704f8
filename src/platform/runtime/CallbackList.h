#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orv::platform {

// Callbacks run in the order they were added. Adding during a run takes effect at the next
// run; removing during a run takes effect at once (a removed callback that has not run yet
// is skipped). An exception from a callback is logged and the run goes on.
class CallbackList {
public:
    uint64_t Add(std::function<void()> callback);
    void Remove(uint64_t id);
    bool Contains(uint64_t id) const;
    void RunAll();
    size_t Size() const;

private:
    struct Entry {
        uint64_t id;
        std::function<void()> callback;
        bool removed = false;
    };

    // Index of a live entry, or Size of the vector when there is none.
    size_t IndexOf(uint64_t id) const;
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    int running_ = 0;
    bool hasRemoved_ = false;
};

}  // namespace orv::platform
