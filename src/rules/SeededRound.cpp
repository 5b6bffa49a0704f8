/*
 * Replays a single hand from its seed, so equal inputs give equal cards. DealingDeck prepares the
 * deck, and DealtCards and FinalCards each build a fresh one from it, which keeps the calls
 * independent of one another.
 */
#include "rules/SeededRound.h"

#include "rules/Utils.h"

namespace orv {

namespace {

std::array<Card, 5> Deal(Deck& deck) {
    std::array<Card, 5> cards;
    for (Card& card : cards) card = *deck.Draw();
    return cards;
}

}  // namespace

std::optional<Deck> SeededRound::DealingDeck(GameMode mode, std::string_view seed, std::span<const Card> stacked) {
    Deck deck;
    if (!deck.InitDeckFromSeed(Utils::JokerCount(mode), seed)) return std::nullopt;
    // Stacking has to follow the shuffle, which would otherwise scatter these cards.
    if (!stacked.empty()) deck.SetCardsOnTopOfDeck(stacked);
    return deck;
}

std::optional<std::array<Card, 5>> SeededRound::DealtCards(GameMode mode, std::string_view seed,
                                                           std::span<const Card> stacked) {
    auto deck = DealingDeck(mode, seed, stacked);
    if (!deck) return std::nullopt;
    return Deal(*deck);
}

std::optional<std::array<Card, 5>> SeededRound::FinalCards(GameMode mode, std::string_view seed,
                                                           std::span<const Card> stacked,
                                                           const std::array<bool, 5>& held) {
    auto deck = DealingDeck(mode, seed, stacked);
    if (!deck) return std::nullopt;
    std::array<Card, 5> cards = Deal(*deck);
    for (size_t i = 0; i < cards.size(); ++i) {
        // Draws go on from the same deck object Deal used, so the first replacement is the sixth
        // card from the top.
        if (!held[i]) cards[i] = *deck->Draw();
    }
    return cards;
}

}  // namespace orv
