#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/haptics/Haptics.h"

namespace orv::testing {

// A motor that records what it was asked.
struct RecordingHaptics : platform::Haptics {
    bool available = true;
    std::vector<std::pair<float, uint32_t>> rumbles;
    bool Available() const override { return available; }
    bool Rumble(float strength, uint32_t ms) override {
        rumbles.emplace_back(strength, ms);
        return true;
    }
};

}  // namespace orv::testing
