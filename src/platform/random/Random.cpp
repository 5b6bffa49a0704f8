/*
 * Draws uniform integers from a 64-bit Mersenne twister and keeps one replaceable process-wide
 * generator in a function-local static.
 */
#include "platform/random/Random.h"

#include <random>

namespace orv::platform {

struct MersenneRandom::State {
    std::mt19937_64 engine;
};

MersenneRandom::MersenneRandom(uint64_t seed) : state_(std::make_shared<State>()) {
    state_->engine.seed(seed);
}

std::unique_ptr<MersenneRandom> MersenneRandom::FromEntropy() {
    std::random_device device;
    // Each draw gives 32 bits, so two are joined to fill the 64-bit seed.
    const uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    return std::make_unique<MersenneRandom>(seed);
}

int32_t MersenneRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends: Range(3, 8) draws from 3 to 7.
    std::uniform_int_distribution<int64_t> dist(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
    return static_cast<int32_t>(dist(state_->engine));
}

namespace {
std::unique_ptr<Random>& SharedSlot() {
    static std::unique_ptr<Random> slot = MersenneRandom::FromEntropy();
    return slot;
}
}  // namespace

Random& Random::Shared() { return *SharedSlot(); }

// The old generator is destroyed here, so references from Shared() must not be kept across this
// call.
void Random::SetShared(std::unique_ptr<Random> random) {
    SharedSlot() = random ? std::move(random) : MersenneRandom::FromEntropy();
}

}  // namespace orv::platform
