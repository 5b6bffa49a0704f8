// libFuzzer target for the perfect-play cache file. The paytable document has no variant, so
// a cache that is refused costs no computation; whatever the file holds, every return read
// from it is a rate in [0, 100) or nothing, and the file left behind reads back the same.
#include "strategy/VariantReturns.h"
#include "testing/FuzzInput.h"

using orv::VariantReturns;

namespace {

std::array<std::optional<double>, orv::GameModeCount> Returns(const std::filesystem::path& cache) {
    const VariantReturns returns(orv::Payouts{}, cache);
    returns.WaitReady();
    std::array<std::optional<double>, orv::GameModeCount> rates;
    for (int32_t mode = 0; mode < orv::GameModeCount; ++mode) {
        rates[static_cast<size_t>(mode)] = returns.Return(static_cast<orv::GameMode>(mode));
        const auto& rate = rates[static_cast<size_t>(mode)];
        if (rate && !(*rate >= 0.0 && *rate < 100.0)) __builtin_trap();
    }
    return rates;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto cache = orv::testing::WriteFuzzFile("returns.cache", orv::testing::FuzzText(data, size));
    const auto first = Returns(cache);
    if (Returns(cache) != first) __builtin_trap();
    return 0;
}
