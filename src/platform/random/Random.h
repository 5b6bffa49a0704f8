#pragma once
#include <cstdint>
#include <memory>

namespace orv::platform {

// Uniform random integers for game logic. The game asks the shared instance;
// tests install a seeded one.
class Random {
public:
    virtual ~Random() = default;

    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int32_t Range(int32_t minInclusive, int32_t maxExclusive) = 0;

    // The process-wide generator, seeded from a non-repeatable source on first use.
    static Random& Shared();
    // Replaces the shared generator (tests); nullptr restores an entropy-seeded one.
    static void SetShared(std::unique_ptr<Random> random);
};

// Mersenne twister behind the Random interface.
class MersenneRandom final : public Random {
public:
    explicit MersenneRandom(uint64_t seed);
    static std::unique_ptr<MersenneRandom> FromEntropy();

    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace orv::platform
