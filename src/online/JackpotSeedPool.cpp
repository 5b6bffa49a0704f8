/*
 * Hands out round seeds first in, first out, and tops the queue up with one server call for the
 * number missing. While that call is awaited, refilling_ turns away further refills.
 */
#include "online/JackpotSeedPool.h"

#include <string>

#include "online/BreadcrumbLog.h"
#include "platform/cloud/CloudService.h"
#include "playerdata/JackpotClaimRequest.h"

namespace orv {

std::optional<JackpotRoundSeed> JackpotSeedPool::Take() {
    if (seeds_.empty()) return std::nullopt;
    JackpotRoundSeed seed = std::move(seeds_.front());
    seeds_.pop_front();
    return seed;
}

platform::Task<void> JackpotSeedPool::Refill() {
    if (refilling_ || seeds_.size() >= kCapacity) co_return;
    refilling_ = true;
    try {
        // With 2 seeds left this asks for 4.
        const platform::Json count{{"count", kCapacity - seeds_.size()}};
        auto call = cloud_.CallFunction("OrvCCMBackend", JackpotClaimRequest::kSeedsFunction, count);
        const platform::CloudItem answer = co_await std::move(call);
        for (JackpotRoundSeed& seed : JackpotClaimRequest::ParseSeeds(answer.Value())) {
            // Checked again per seed, so an answer longer than requested cannot overfill the pool.
            if (seeds_.size() < kCapacity) seeds_.push_back(std::move(seed));
        }
    } catch (const std::exception& error) {
        BreadcrumbLog::Error(std::string("[BackendHandler] GetJackpotRoundSeeds: ") + error.what());
    }
    // Also reached after a caught failure; otherwise later refills would return at once.
    refilling_ = false;
}

}  // namespace orv
