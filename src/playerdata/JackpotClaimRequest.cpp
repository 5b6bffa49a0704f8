/*
 * Turns jackpot claims into the JSON arguments sent to the server and reads round seeds out of its
 * answer. SeedJson writes the same three keys that ParseSeeds reads, so a seed goes back in a
 * claim in the form in which it came.
 */
#include "playerdata/JackpotClaimRequest.h"

#include "strategy/CardText.h"

namespace orv {

using platform::Json;

Json JackpotClaimRequest::SeedJson(const JackpotRoundSeed& seed) {
    return Json{{"seed", seed.seed}, {"issuedAt", seed.issuedAt}, {"signature", seed.signature}};
}

Json JackpotClaimRequest::Args(const JackpotClaim& claim) {
    Json stacked = Json::array();
    for (const Card& card : claim.stackedCards) stacked.push_back(CardText::Format(card));
    Json args{{"claimId", claim.claimId},
              {"seed", SeedJson(claim.seed)},
              {"held", claim.held},
              {"handIndex", claim.handIndex},
              {"handCount", claim.handCount},
              {"denomination", claim.denomination},
              {"betLevel", claim.betLevel},
              {"gameMode", claim.gameMode},
              {"payTableWin", claim.payTableWin},
              {"userName", claim.userName}};
    // The key is left out altogether when no cards were stacked, instead of being sent as an empty
    // list.
    if (!stacked.empty()) args["stackedCards"] = std::move(stacked);
    return args;
}

std::vector<JackpotRoundSeed> JackpotClaimRequest::ParseSeeds(const Json& answer) {
    std::vector<JackpotRoundSeed> seeds;
    // An answer that is not a list yields no seeds, not an error.
    if (!answer.is_array()) return seeds;
    for (const Json& entry : answer) {
        // Presence is tested before type, and both before the reads below, so a malformed entry is
        // skipped while the others keep their order.
        if (!entry.is_object() || !entry.contains("seed") || !entry["seed"].is_string() ||
            !entry.contains("issuedAt") || !entry["issuedAt"].is_number_integer() || !entry.contains("signature") ||
            !entry["signature"].is_string()) {
            continue;
        }
        seeds.push_back({entry["seed"].get<std::string>(), entry["issuedAt"].get<int64_t>(),
                         entry["signature"].get<std::string>()});
    }
    return seeds;
}

}  // namespace orv
