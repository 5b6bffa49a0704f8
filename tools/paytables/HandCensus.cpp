/*
 * Deals every five-card hand of a variant's deck to the evaluator and tallies the answers. Each
 * index starts above the one before, so a set of cards is counted once, not in its 120 orders; 52
 * cards give 2,598,960 hands.
 */
#include "HandCensus.h"

#include <vector>

#include "rules/Deck.h"
#include "rules/Engine.h"
#include "rules/Utils.h"

namespace orv::tools {

HandCensus::Counts HandCensus::Count(GameMode mode) {
    const std::vector<Card> deck = Deck::OrderedCards(Utils::JokerCount(mode));
    const size_t n = deck.size();
    Counts counts{};
    std::array<Card, 5> hand;
    for (size_t a = 0; a < n; ++a) {
        hand[0] = deck[a];
        for (size_t b = a + 1; b < n; ++b) {
            hand[1] = deck[b];
            for (size_t c = b + 1; c < n; ++c) {
                hand[2] = deck[c];
                for (size_t d = c + 1; d < n; ++d) {
                    hand[3] = deck[d];
                    for (size_t e = d + 1; e < n; ++e) {
                        hand[4] = deck[e];
                        // The category's number is the index, so NONE is tallied too.
                        ++counts[static_cast<size_t>(Engine::Evaluate(mode, hand))];
                    }
                }
            }
        }
    }
    return counts;
}

}  // namespace orv::tools
