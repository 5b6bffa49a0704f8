#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "rules/GameMode.h"
#include "rules/Payouts.h"

namespace orv {

// The return with perfect play at the maximum bet of every variant of a paytable
// document, for the lobby. Computed on a worker thread, once per paytable content: the
// results are kept in a cache file and read from it while the paytables stay the same.
class VariantReturns {
public:
    // Starts reading `cacheFile` or computing. An unreadable or stale cache is recomputed
    // and rewritten (when its folder exists); a cache that cannot be written only costs the
    // next start a computation.
    VariantReturns(const Payouts& payouts, std::filesystem::path cacheFile);
    // One computation per process for the same paytables: the instance made by the first
    // call with them.
    static std::shared_ptr<const VariantReturns> Shared(const Payouts& payouts, std::filesystem::path cacheFile);
    VariantReturns(const VariantReturns&) = delete;
    VariantReturns& operator=(const VariantReturns&) = delete;

    bool Ready() const;
    void WaitReady() const;
    // The return of `mode` (pay per credit bet, 0.995 for 99.5 %); nothing until ready or
    // for a variant without a paytable.
    std::optional<double> Return(GameMode mode) const;

    // "99.54 %".
    static std::string Format(double rate);

private:
    struct State {
        uint64_t fingerprint = 0;
        std::atomic<bool> ready{false};
        std::array<std::optional<double>, GameModeCount> rates;
    };
    std::shared_ptr<State> state_;
};

}  // namespace orv
