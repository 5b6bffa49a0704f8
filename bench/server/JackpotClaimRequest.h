#pragma once
// The jackpot claim as the load generator sends it: a stacked royal on a round seed of its
// own, signed with the fixtures' seed key (the server runs with that key and takes stacked
// cards), so every claim is paid and none repeats.
#include <string>

#include "platform/json/Json.h"
#include "server/JackpotSeeds.h"
#include "testing/server/ServiceFixture.h"

namespace orv::bench {

inline constexpr const char* kJackpotClaimPath = "/v1/functions/OrvCCMBackend/ClaimJackpotReward";

// The settings a benchmark server needs to pay such claims.
inline void AllowBenchClaims(platform::Json& settings) {
    settings["jackpot_seed_key"] = server::ServiceFixture::kJackpotSeedKey;
    settings["jackpot_debug_deals"] = "1";
}

// The whole HTTP/1.1 request of one claim by the player `playerId` of `token`.
inline std::string JackpotClaimRequest(const std::string& token, const std::string& playerId,
                                       const server::JackpotSeeds& seeds) {
    const std::string body =
        platform::Json{{"args", server::ServiceFixture::SignedStackedRoyalArgs(seeds, playerId)}}.dump();
    return std::string("POST ") + kJackpotClaimPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace orv::bench
