/*
 * Turns a finished round into one JSON object, with cards as short texts and the variant and
 * categories by name. ToJson also writes the double-ups as a nested list, empty when there were
 * none.
 */
#include "table/HandRecord.h"

#include "rules/EnumExtensions.h"

namespace orv {

namespace {

platform::Json Cards(const std::vector<Card>& cards) {
    platform::Json list = platform::Json::array();
    for (const Card& card : cards) list.push_back(HandRecord::CardText(card));
    return list;
}

}  // namespace

std::string HandRecord::CardText(const Card& card) {
    // The joker is handled first because its text has no suit letter.
    if (card.CardNumber == static_cast<int32_t>(CardNumber::Joker)) return "X";
    static constexpr const char* kRanks = "?A23456789TJQK";
    static constexpr const char* kSuits = "?shcd";  // by the suit's value 1 to 4
    // Index 0 of both strings is a question mark, so a rank or suit out of range still gives two
    // characters. Card 10 of clubs picks T and c, giving "Tc".
    const int32_t rank = card.CardNumber >= 1 && card.CardNumber <= 13 ? card.CardNumber : 0;
    const auto suit = static_cast<int32_t>(card.CardSuit);
    return std::string{kRanks[rank], kSuits[suit >= 1 && suit <= 4 ? suit : 0]};
}

platform::Json HandRecord::ToJson() const {
    platform::Json line = platform::Json::object();
    line["time"] = time;
    line["variant"] = EnumExtensions::GetName(variant);
    line["denomination"] = denomination;
    line["betLevel"] = betLevel;
    line["dealt"] = Cards(dealt);
    line["held"] = held;
    line["final"] = Cards(final);
    line["category"] = EnumExtensions::GetName(category);
    line["coinsWon"] = coinsWon;
    // The key is left out when false, so a reader must take its absence as no jackpot.
    if (jackpot) line["jackpot"] = true;
    platform::Json doubles = platform::Json::array();
    for (const DoubleUpRecord& d : doubleUps) {
        doubles.push_back({{"cards", Cards(d.cards)},
                           {"picked", d.picked},
                           {"category", EnumExtensions::GetName(d.category)},
                           {"stake", d.stake},
                           {"won", d.won}});
    }
    line["doubleUps"] = std::move(doubles);
    line["balanceAfter"] = balanceAfter;
    // Copied last, so an extra member named like a fixed one, such as "time", replaces that value.
    for (const auto& [key, value] : extra.items()) line[key] = value;
    return line;
}

}  // namespace orv
