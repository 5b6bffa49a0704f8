#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/runtime/Task.h"
#include "playerdata/JackpotClaim.h"

namespace orv {

// The backend client's player-data calls used by the data manager and the game manager.
class IBackendSync {
public:
    virtual ~IBackendSync() = default;

    // Starts a cloud write of the player data and returns at once; `forced` ignores the
    // minimum interval between writes.
    virtual void SetUserData(bool forced) = 0;
    // Reloads the player data from the cloud and merges it; the task finishes on the main
    // thread once the load has finished, whether or not it succeeded.
    virtual platform::Task<void> GetUserData(bool forced) = 0;
    // The login has completed with remote configuration applied.
    virtual bool remoteConfigDownloaded() const = 0;
    // A round seed the server signed, for a round at the jackpot stake (taken from the seeds
    // kept at hand); nothing when none is at hand.
    virtual std::optional<JackpotRoundSeed> TakeJackpotSeed() { return std::nullopt; }
    // Claims the jackpot through the server and reloads the player data; `completion` runs
    // once, with the amount the server paid when it paid. Without a server: refused at once.
    virtual void PerformClaimJackpotCoins(const JackpotClaim&,
                                          std::function<void(JackpotClaimOutcome, uint64_t amount)> completion) {
        if (completion) completion(JackpotClaimOutcome::Refused, 0);
    }
};

}  // namespace orv
