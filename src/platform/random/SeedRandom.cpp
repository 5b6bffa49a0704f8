#include "platform/random/SeedRandom.h"

#include <array>

namespace orv::platform {

namespace {

std::optional<uint32_t> HexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<uint32_t>(c - 'A' + 10);
    return std::nullopt;
}

}  // namespace

std::optional<SeedRandom> SeedRandom::FromHex(std::string_view seed) {
    if (seed.size() != kSeedHexDigits) return std::nullopt;
    std::array<uint32_t, kSeedHexDigits / 8> words{};
    for (size_t i = 0; i < seed.size(); ++i) {
        const auto digit = HexDigit(seed[i]);
        if (!digit) return std::nullopt;
        words[i / 8] = (words[i / 8] << 4) | *digit;
    }
    std::seed_seq sequence(words.begin(), words.end());
    return SeedRandom(sequence);
}

int32_t SeedRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws among the top 2^64 mod span values would favour the small results: drawn again.
    const uint64_t rejected = (UINT64_MAX % span + 1) % span;
    uint64_t draw = engine_();
    while (rejected != 0 && draw > UINT64_MAX - rejected) draw = engine_();
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(draw % span));
}

}  // namespace orv::platform
