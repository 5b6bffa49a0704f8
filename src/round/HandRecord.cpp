/*
 * Converts a round's record to one JSON object and back, and fills in the amount of hands marked
 * as jackpots. ToJson leaves out the jackpot, multi-hand and total keys when they do not apply,
 * and FromJson gives those defaults while it insists on the others. Keys it does not know go to
 * `extra` and are written out again. Both directions rely on the same card texts and enum names,
 * so a change of spelling makes older lines fail to read.
 */
#include "round/HandRecord.h"

#include <stdexcept>
#include <string_view>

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
    if (card.CardNumber == static_cast<int32_t>(CardNumber::Joker)) return "X";
    // Position 0 of both tables is the "?" for a value out of range, so a bad card still gives two
    // characters and never reads past the table. Number 12 with suit 1 gives "Qs".
    static constexpr const char* kRanks = "?A23456789TJQK";
    static constexpr const char* kSuits = "?shcd";  // by the suit's value 1 to 4
    const int32_t rank = card.CardNumber >= 1 && card.CardNumber <= 13 ? card.CardNumber : 0;
    const auto suit = static_cast<int32_t>(card.CardSuit);
    return std::string{kRanks[rank], kSuits[suit >= 1 && suit <= 4 ? suit : 0]};
}

std::optional<Card> HandRecord::CardFromText(const std::string& text) {
    if (text == "X") return Card::Joker();
    static constexpr std::string_view kRanks = "A23456789TJQK";
    static constexpr std::string_view kSuits = "shcd";
    if (text.size() != 2) return std::nullopt;
    // These tables have no "?", so positions are one lower than in CardText: "Qs" is found at 11
    // and 0 and becomes number 12, suit 1. A text with "?" is refused.
    const size_t rank = kRanks.find(text[0]);
    const size_t suit = kSuits.find(text[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos) return std::nullopt;
    return Card(static_cast<int32_t>(rank + 1), static_cast<Suit>(suit + 1));
}

// A missing required key, a wrong type or an unknown name gives nullopt for the whole line, so the
// caller never gets a half-filled record.
std::optional<HandRecord> HandRecord::FromJson(const platform::Json& line) {
    try {
        const auto cards = [](const platform::Json& list) {
            std::vector<Card> read;
            for (const auto& text : list) {
                const auto card = CardFromText(text.get<std::string>());
                // Skipping a bad card would shift the ones after it to other positions, so the
                // whole line is given up instead.
                if (!card) throw std::invalid_argument("not a card: " + text.dump());
                read.push_back(*card);
            }
            return read;
        };
        const auto hand = [](const platform::Json& name) {
            // The search stops at DoubleDownTie5Doubles; a Hand added with a higher value needs
            // this bound moved, or its lines will not read.
            for (int32_t value = 0; value <= static_cast<int32_t>(Hand::DoubleDownTie5Doubles); ++value) {
                if (EnumExtensions::GetName(static_cast<Hand>(value)) == name.get<std::string>()) return static_cast<Hand>(value);
            }
            throw std::invalid_argument("not a hand: " + name.dump());
        };
        HandRecord record;
        const auto variant = EnumExtensions::ParseGameMode(line.at("variant").get<std::string>());
        if (!variant) return std::nullopt;
        record.time = line.at("time").get<int64_t>();
        record.variant = *variant;
        record.denomination = line.at("denomination").get<uint64_t>();
        record.betLevel = line.at("betLevel").get<int32_t>();
        record.dealt = cards(line.at("dealt"));
        record.held = line.at("held").get<std::vector<int32_t>>();
        record.final = cards(line.at("final"));
        record.category = hand(line.at("category"));
        record.coinsWon = line.at("coinsWon").get<uint64_t>();
        record.jackpot = line.value("jackpot", false);
        for (const auto& d : line.at("doubleUps")) {
            record.doubleUps.push_back({cards(d.at("cards")), d.at("picked").get<int32_t>(), hand(d.at("category")),
                                        d.at("stake").get<uint64_t>(), d.at("won").get<uint64_t>()});
        }
        for (const auto& h : line.value("hands", platform::Json::array())) {
            record.hands.push_back({cards(h.at("final")), hand(h.at("category")), h.at("won").get<uint64_t>(),
                                    h.value("jackpot", false)});
        }
        record.total = line.value("total", uint64_t{0});
        record.balanceAfter = line.at("balanceAfter").get<uint64_t>();
        // An empty record's JSON holds just the keys ToJson writes every time. The conditional
        // ones are missing from it and are named in the test below; a new conditional key must be
        // added there, or it would also land in `extra`.
        const platform::Json known = HandRecord{}.ToJson();
        for (const auto& [key, value] : line.items()) {
            if (!known.contains(key) && key != "jackpot" && key != "hands" && key != "total") record.extra[key] = value;
        }
        return record;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Puts `won` into the hands still marked as jackpots and clears the marks, so a second call on a
// multi-hand record changes nothing. A record without `hands` takes the amount in coinsWon alone.
void HandRecord::PayJackpotHand(uint64_t won) {
    jackpot = false;
    if (hands.empty()) {
        coinsWon = won;
        return;
    }
    for (size_t i = 0; i < hands.size(); ++i) {
        if (!hands[i].jackpot) continue;
        hands[i].jackpot = false;
        hands[i].won = won;
        // The full amount is added, so `total` must not already include anything for a marked
        // hand: 15 from the other hands and a jackpot of 4000 give 4015.
        total += won;
        // For a multi-hand record, coinsWon follows the first hand only.
        if (i == 0) coinsWon = won;
    }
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
    // `hands` and `total` are written together or not at all; without them a line reads back with
    // no hands and a total of 0.
    if (!hands.empty()) {
        platform::Json list = platform::Json::array();
        for (const HandOutcome& h : hands) {
            platform::Json entry{{"final", Cards(h.final)}, {"category", EnumExtensions::GetName(h.category)}, {"won", h.won}};
            if (h.jackpot) entry["jackpot"] = true;
            list.push_back(std::move(entry));
        }
        line["hands"] = std::move(list);
        line["total"] = total;
    }
    line["balanceAfter"] = balanceAfter;
    // Written last, so an extra field with the name of a built-in key replaces that key's value.
    for (const auto& [key, value] : extra.items()) line[key] = value;
    return line;
}

}  // namespace orv
