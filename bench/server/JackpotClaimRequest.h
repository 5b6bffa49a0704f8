#pragma once
// The jackpot claim as every server benchmark sends it: the one place to adapt when a claim
// carries more.
#include <string>

#include "platform/json/Json.h"

namespace orv::bench {

inline constexpr const char* kJackpotClaimPath = "/v1/functions/OrvCCMBackend/ClaimJackpotReward";

// The arguments of "ClaimJackpotReward": a royal at the lowest qualifying stake.
inline platform::Json JackpotClaimArgs() {
    return {{"denomination", 100}, {"payTableWin", 400000}, {"gameMode", 0}, {"userName", "Bench"}};
}

inline std::string JackpotClaimBody() { return platform::Json{{"args", JackpotClaimArgs()}}.dump(); }

// The whole HTTP/1.1 request of one claim by the player of `token`.
inline std::string JackpotClaimRequest(const std::string& token) {
    const std::string body = JackpotClaimBody();
    return std::string("POST ") + kJackpotClaimPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace orv::bench
