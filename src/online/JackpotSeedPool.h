#pragma once
#include <cstddef>
#include <deque>
#include <optional>

#include "platform/runtime/Task.h"
#include "playerdata/JackpotClaim.h"

namespace orv::platform {
class CloudService;
}

namespace orv {

// Round seeds of the server kept at hand, so that a round at the jackpot stake never waits
// for the network; refilled in the background once fewer than kLowWater are left.
class JackpotSeedPool {
public:
    static constexpr size_t kCapacity = 6;
    static constexpr size_t kLowWater = 3;

    explicit JackpotSeedPool(platform::CloudService& cloud) : cloud_(cloud) {}

    std::optional<JackpotRoundSeed> Take();
    size_t Size() const { return seeds_.size(); }
    bool Low() const { return seeds_.size() < kLowWater && !refilling_; }
    // Asks the server for seeds up to the capacity (one request at a time); a failure is
    // logged and the next refill tries again.
    platform::Task<void> Refill();

private:
    platform::CloudService& cloud_;
    std::deque<JackpotRoundSeed> seeds_;
    bool refilling_ = false;
};

}  // namespace orv
