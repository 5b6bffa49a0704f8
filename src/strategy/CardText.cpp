#include "strategy/CardText.h"

namespace orv {

namespace {

constexpr std::string_view kRanks = "A23456789TJQK";
constexpr std::string_view kSuits = "shcd";  // Suit values 1 to 4

}  // namespace

std::optional<Card> CardText::Parse(std::string_view text) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (text == "X" || text == "x") return Card::Joker();
    char rankLetter = 0, suitLetter = 0;
    if (text.size() == 3 && text[0] == '1' && text[1] == '0') {  // "10h" is "Th"
        rankLetter = 'T';
        suitLetter = text[2];
    } else if (text.size() == 2) {
        rankLetter = upper(text[0]);
        suitLetter = text[1];
    } else {
        return std::nullopt;
    }
    const size_t rank = kRanks.find(rankLetter);
    const size_t suit = kSuits.find(lower(suitLetter));
    if (rank == std::string_view::npos || suit == std::string_view::npos) return std::nullopt;
    // "Td" finds T at 9 and d at 3, which makes card number 10 with suit value 4.
    return Card(static_cast<int32_t>(rank) + 1, static_cast<Suit>(suit + 1));
}

std::string CardText::Format(const Card& card) {
    if (card.CardNumber == 14) return "X";
    const auto suit = static_cast<int32_t>(card.CardSuit);
    // Checked before the lookups: a card number of 0 would wrap to a huge index.
    if (card.CardNumber < 1 || card.CardNumber > 13 || suit < 1 || suit > 4) return "??";
    return {kRanks[static_cast<size_t>(card.CardNumber) - 1], kSuits[static_cast<size_t>(suit) - 1]};
}

}  // namespace orv
