#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "playerdata/CloudSync.h"

namespace orv {

// A table round that has taken coins and not ended yet, saved with every step that moves
// coins, so that a quit or kill resumes it at the next start. Cards are kept as
// number * 8 + suit. One record: fields of later steps of the round ride along.
struct RoundInProgress {
    int32_t Variant = 0;       // the GameMode
    int32_t State = 0;         // the GameState to resume in: CAN_DRAW, DRAWING, ON_SELECT_DOUBLE, CAN_DEAL (paid)
    uint64_t Denomination = 0;
    int32_t BetLevel = 0;
    std::vector<int32_t> Cards;  // the five cards on the table (the double-up's, dealer first)
    std::vector<int32_t> Held;   // held positions 0 to 4
    std::vector<int32_t> Deck;   // the undealt cards, the next one last
    uint64_t Stake = 0;          // the double-up's stake, or the win a double-up may stake
    int32_t DoublesInARow = 0;
    int32_t Picked = -1;         // the double-up card picked, -1 before the pick
    std::string Record;          // the round's history line so far (JSON)
    // A round at the jackpot stake: the server's seed of its deck (empty: none), the cards a
    // tester stacked on it, and its jackpot claim's id.
    std::string Seed;
    int64_t SeedIssuedAt = 0;
    std::string SeedSignature;
    std::vector<int32_t> Stack;
    std::string ClaimId;
    // A round of several hands (0 in saves of single-hand play reads as 1) and the seed its
    // extra hands draw from.
    int32_t HandCount = 0;
    std::string HandsSeed;

    // Members that saves of earlier versions lack; they read as their defaults.
    static bool AddedLater(std::string_view name) { return name == "HandCount" || name == "HandsSeed"; }

    bool operator==(const RoundInProgress&) const = default;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("Variant", self.Variant, CloudSync::No);
        visit("State", self.State, CloudSync::No);
        visit("Denomination", self.Denomination, CloudSync::No);
        visit("BetLevel", self.BetLevel, CloudSync::No);
        visit("Cards", self.Cards, CloudSync::No);
        visit("Held", self.Held, CloudSync::No);
        visit("Deck", self.Deck, CloudSync::No);
        visit("Stake", self.Stake, CloudSync::No);
        visit("DoublesInARow", self.DoublesInARow, CloudSync::No);
        visit("Picked", self.Picked, CloudSync::No);
        visit("Record", self.Record, CloudSync::No);
        visit("Seed", self.Seed, CloudSync::No);
        visit("SeedIssuedAt", self.SeedIssuedAt, CloudSync::No);
        visit("SeedSignature", self.SeedSignature, CloudSync::No);
        visit("Stack", self.Stack, CloudSync::No);
        visit("ClaimId", self.ClaimId, CloudSync::No);
        visit("HandCount", self.HandCount, CloudSync::No);
        visit("HandsSeed", self.HandsSeed, CloudSync::No);
    }
};

}  // namespace orv
