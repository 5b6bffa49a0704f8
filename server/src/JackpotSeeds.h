#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Json.h"

namespace orv::server {

// Round seeds for rounds at the jackpot stake: random 128-bit seeds, each bound to one player
// and signed with the server's key (HMAC-SHA256), so a claim's seed is checked without storing
// every seed handed out. Without a key no seed is issued and none verifies.
class JackpotSeeds {
public:
    static constexpr size_t kSeedBytes = 16;

    explicit JackpotSeeds(std::string key) : key_(std::move(key)) {}

    bool Enabled() const { return !key_.empty(); }
    // {"seed": 32 hex digits, "issuedAt": now, "signature": 64 hex digits}.
    platform::Json Issue(const std::string& playerId, int64_t now) const;
    // The seed's digits when `seed` is an object this key issued to `playerId`.
    std::optional<std::string> Verify(const std::string& playerId, const platform::Json& seed) const;
    // The hex HMAC-SHA256 of "orvanta-jackpot-seed\nPLAYER\nSEED\nISSUEDAT".
    std::string Signature(const std::string& playerId, const std::string& seed, int64_t issuedAt) const;

private:

    std::string key_;
};

}  // namespace orv::server
