/*
 * Turns a hex seed into a 64-bit Mersenne twister and draws uniform integers from it. Both FromHex
 * overloads parse through SeedWords and feed the words to a seed sequence. Range then consumes
 * engine draws, so results repeat only for the same seed, bounds and order of calls.
 */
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

constexpr size_t kSeedWords = SeedRandom::kSeedHexDigits / 8;

// The seed's four 32-bit words, first digits first; nothing when `seed` is no seed.
std::optional<std::array<uint32_t, kSeedWords>> SeedWords(std::string_view seed) {
    if (seed.size() != SeedRandom::kSeedHexDigits) return std::nullopt;
    std::array<uint32_t, kSeedWords> words{};
    for (size_t i = 0; i < seed.size(); ++i) {
        const auto digit = HexDigit(seed[i]);
        if (!digit) return std::nullopt;
        // Eight digits shift into each word from the right: "01234567" becomes 0x01234567.
        words[i / 8] = (words[i / 8] << 4) | *digit;
    }
    return words;
}

}  // namespace

std::optional<SeedRandom> SeedRandom::FromHex(std::string_view seed) {
    const auto words = SeedWords(seed);
    if (!words) return std::nullopt;
    std::seed_seq sequence(words->begin(), words->end());
    return SeedRandom(sequence);
}

std::optional<SeedRandom> SeedRandom::FromHex(std::string_view seed, uint32_t stream) {
    const auto words = SeedWords(seed);
    if (!words) return std::nullopt;
    // The number of words matters to seed_seq, so even stream 0 seeds differently from the
    // overload without a stream.
    const std::array<uint32_t, kSeedWords + 1> streamWords{(*words)[0], (*words)[1], (*words)[2], (*words)[3], stream};
    std::seed_seq sequence(streamWords.begin(), streamWords.end());
    return SeedRandom(sequence);
}

std::string SeedRandom::NewHex(Random& random) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string seed(kSeedHexDigits, '0');
    for (char& digit : seed) digit = kDigits[random.Range(0, 16)];
    return seed;
}

int32_t SeedRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    // An empty range takes no draw, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the full range spans 4294967295, beyond int32_t. With a span of
    // 52, `rejected` below is 2^64 mod 52 = 16, so the top 16 draws are thrown away.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws among the top 2^64 mod span values would favour the small results: drawn again.
    const uint64_t rejected = (UINT64_MAX % span + 1) % span;
    uint64_t draw = engine_();
    while (rejected != 0 && draw > UINT64_MAX - rejected) draw = engine_();
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(draw % span));
}

}  // namespace orv::platform
