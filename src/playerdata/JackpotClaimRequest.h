#pragma once
#include <optional>
#include <vector>

#include "platform/json/Json.h"
#include "playerdata/JackpotClaim.h"

namespace orv {

// The wire form of the jackpot round seeds and claims (module "OrvCCMBackend").
class JackpotClaimRequest {
public:
    static constexpr const char* kSeedsFunction = "GetJackpotRoundSeeds";
    static constexpr const char* kClaimFunction = "ClaimJackpotReward";

    // The arguments of "ClaimJackpotReward".
    static platform::Json Args(const JackpotClaim& claim);
    static platform::Json SeedJson(const JackpotRoundSeed& seed);
    // The seeds of a "GetJackpotRoundSeeds" answer; unusable entries are left out.
    static std::vector<JackpotRoundSeed> ParseSeeds(const platform::Json& answer);
};

}  // namespace orv
