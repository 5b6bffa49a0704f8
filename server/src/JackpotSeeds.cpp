/*
 * Hands out random round seeds signed for one player and later checks them from the signature
 * alone. Issue and Verify both go through Signature, so the signed text is the same on both sides;
 * changing its layout makes seeds already handed out fail.
 */
#include "server/JackpotSeeds.h"

#include "server/Crypto.h"

namespace orv::server {

using platform::Json;

platform::Json JackpotSeeds::Issue(const std::string& playerId, int64_t now) const {
    if (!Enabled()) return Json();
    const std::string seed = Crypto::RandomHex(kSeedBytes);
    return Json{{"seed", seed}, {"issuedAt", now}, {"signature", Signature(playerId, seed, now)}};
}

std::optional<std::string> JackpotSeeds::Verify(const std::string& playerId, const Json& seed) const {
    if (!Enabled() || !seed.is_object()) return std::nullopt;
    const auto text = seed.find("seed");
    const auto issuedAt = seed.find("issuedAt");
    const auto signature = seed.find("signature");
    // Hex takes two digits a byte, so 16 bytes make 32 characters. The type checks come first
    // because the get calls below throw on a value of another type.
    if (text == seed.end() || !text->is_string() || text->get<std::string>().size() != kSeedBytes * 2 ||
        issuedAt == seed.end() || !issuedAt->is_number_integer() || signature == seed.end() ||
        !signature->is_string()) {
        return std::nullopt;
    }
    const std::string digits = text->get<std::string>();
    const std::string expected = Signature(playerId, digits, issuedAt->get<int64_t>());
    if (!Crypto::ConstantTimeEquals(expected, signature->get<std::string>())) return std::nullopt;
    return digits;
}

std::string JackpotSeeds::Signature(const std::string& playerId, const std::string& seed, int64_t issuedAt) const {
    return Crypto::HmacSha256Hex(key_, "orvanta-jackpot-seed\n" + playerId + "\n" + seed + "\n" + std::to_string(issuedAt));
}

}  // namespace orv::server
