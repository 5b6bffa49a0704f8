/*
 * Converts between cards and their short text by position in two strings, so the order of the
 * characters fixes the values.
 */
#include "strategy/CardText.h"

namespace orv {

namespace {

constexpr std::string_view kRanks = "A23456789TJQK";
constexpr std::string_view kSuits = "shcd";  // Suit values 1 to 4

}  // namespace

std::optional<Card> CardText::Parse(std::string_view text) {
    if (text == "X") return Card::Joker();
    if (text.size() != 2) return std::nullopt;
    const size_t rank = kRanks.find(text[0]);
    const size_t suit = kSuits.find(text[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos) return std::nullopt;
    // "Td" finds T at 9 and d at 3, giving number 10 and suit 4.
    return Card(static_cast<int32_t>(rank) + 1, static_cast<Suit>(suit + 1));
}

std::string CardText::Format(const Card& card) {
    if (card.CardNumber == 14) return "X";
    const auto suit = static_cast<int32_t>(card.CardSuit);
    if (card.CardNumber < 1 || card.CardNumber > 13 || suit < 1 || suit > 4) return "??";
    return {kRanks[static_cast<size_t>(card.CardNumber) - 1], kSuits[static_cast<size_t>(suit) - 1]};
}

}  // namespace orv
