#pragma once
#include <coroutine>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace orv::platform {

class MainQueue;
class TaskScope;

namespace detail {

struct TaskRecord;

enum class WaitKind { Scaled, Realtime, NextFrame, EndOfFrame };

// One suspended coroutine waiting for the runtime. It lives inside the waiting coroutine's
// frame; destroying that frame while it waits takes it off the runtime's lists.
struct WaitNode {
    WaitNode(WaitKind waitKind, double waitSeconds) : kind(waitKind), seconds(waitSeconds) {}
    WaitNode(const WaitNode&) = delete;
    WaitNode& operator=(const WaitNode&) = delete;
    ~WaitNode();

    WaitKind kind;
    double seconds;
    TaskRecord* root = nullptr;
    std::coroutine_handle<> handle;
    bool registered = false;
    // The frame count when it was registered.
    uint64_t frame = 0;

    // Kept by the runtime: the slot in its timed list, or the links of its frame list.
    std::multimap<double, WaitNode*>::iterator timed;
    WaitNode* prev = nullptr;
    WaitNode* next = nullptr;
};

// False when the node has no task to resume (the coroutine then carries on at once).
bool RegisterWait(WaitNode& node);
void UnregisterWait(WaitNode& node);

// Runs `handle` (a frame of the task `root`) on the main thread until it suspends again,
// then finishes the task if it completed or was cancelled meanwhile.
void ResumeTask(TaskRecord* root, std::coroutine_handle<> handle);
// The main-thread queue of the runtime that runs `root`.
std::shared_ptr<MainQueue> QueueOf(TaskRecord* root);

}  // namespace detail
}  // namespace orv::platform
