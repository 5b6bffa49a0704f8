#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/random/Random.h"

namespace orv::platform {

// A generator whose every output follows from a 128-bit seed on every platform and standard
// library: a 64-bit Mersenne twister seeded through std::seed_seq with the seed's four 32-bit
// words (both fully specified by the C++ standard), and ranges by rejection sampling. The
// server replays a round dealt with it.
class SeedRandom final : public Random {
public:
    static constexpr size_t kSeedHexDigits = 32;

    // From 32 hex digits (either case); nothing for any other text.
    static std::optional<SeedRandom> FromHex(std::string_view seed);
    // Stream `stream` of a seed: the seed's four words and then `stream` seed the sequence, so
    // every stream, and each apart from FromHex(seed), runs its own sequence.
    static std::optional<SeedRandom> FromHex(std::string_view seed, uint32_t stream);
    // 32 hex digits drawn from `random`: a seed for a round that no server dealt.
    static std::string NewHex(Random& random);

    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;

private:
    explicit SeedRandom(std::seed_seq& seed) : engine_(seed) {}

    std::mt19937_64 engine_;
};

}  // namespace orv::platform
