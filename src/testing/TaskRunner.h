#pragma once
#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Task.h"

namespace orv::testing {

// Runs frames of a headless runtime until `task` has a result (at most about ten seconds of
// waiting for worker threads). Empty, with a test failure, when it did not finish.
template <typename T>
std::optional<T> RunToEnd(platform::Runtime& runtime, platform::Task<T> task) {
    std::optional<T> result;
    runtime.Start([](platform::Task<T> inner, std::optional<T>* out) -> platform::Task<void> {
        out->emplace(co_await std::move(inner));
    }(std::move(task), &result), "test");
    for (int frame = 0; frame < 5000 && !result; ++frame) {
        runtime.Step(1.0 / 60.0);
        if (!result) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(result.has_value()) << "task did not finish";
    return result;
}

}  // namespace orv::testing
