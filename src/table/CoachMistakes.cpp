/*
 * Extracts graded mistakes from a history file that holds one JSON object per line. Newest skips
 * lines without a graded value by a plain text search and gives the others to Read, which returns
 * nothing for a line it cannot use. What remains passes through a window of bounded size and comes
 * out in reverse file order.
 */
#include "table/CoachMistakes.h"

#include <deque>
#include <fstream>

#include "platform/json/Json.h"
#include "rules/EnumExtensions.h"
#include "strategy/CardText.h"
#include "strategy/HoldCoach.h"

namespace orv {

using platform::Json;

namespace {

// The positions 0 to 4 of `list` as a hold mask; false for anything else.
bool Mask(const Json& list, uint8_t& mask) {
    // [0,1] gives 0b11, and an empty list is valid and gives 0. On failure the mask may be partly
    // filled, so the result has to be checked first.
    if (!list.is_array()) return false;
    mask = 0;
    for (const Json& position : list) {
        if (!position.is_number_integer() || position.get<int64_t>() < 0 || position.get<int64_t>() > 4) return false;
        mask = static_cast<uint8_t>(mask | 1u << position.get<int>());
    }
    return true;
}

std::string Text(const Json& line, const char* key) {
    const auto it = line.find(key);
    return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<CoachMistakes::Mistake> Read(const std::string& text) {
    const std::optional<Json> line = platform::ParseJson(text);
    if (!line || !line->is_object()) return std::nullopt;
    const auto chosen = line->find("chosenHoldValue"), best = line->find("bestHoldValue");
    if (chosen == line->end() || best == line->end() || !chosen->is_number() || !best->is_number()) return std::nullopt;
    CoachMistakes::Mistake m;
    m.cost = best->get<double>() - chosen->get<double>();
    // Equal values, such as 1.5 against 1.5, cost 0 and are no mistake; differences within the
    // coach's tolerance are dropped too.
    if (!(m.cost > HoldCoach::Tolerance)) return std::nullopt;
    const std::optional<GameMode> variant = EnumExtensions::ParseGameMode(Text(*line, "variant"));
    const auto dealt = line->find("dealt");
    if (!variant || dealt == line->end() || !dealt->is_array() || dealt->size() != 5) return std::nullopt;
    for (const Json& card : *dealt) {
        const std::optional<Card> c = card.is_string() ? CardText::Parse(card.get<std::string>()) : std::nullopt;
        if (!c) return std::nullopt;
        m.dealt.push_back(*c);
    }
    // The hold graded; lines written before the coach kept it have only the hold drawn.
    if (!Mask(line->value("chosenHeld", line->value("held", Json())), m.held)) return std::nullopt;
    // A missing or malformed best hold does not reject the line. The flag tells an unknown hold
    // from a real one that keeps no card, as both can have a mask of 0.
    m.bestKnown = Mask(line->value("bestHeld", Json()), m.bestHeld);
    m.variant = *variant;
    const Json level = line->value("betLevel", Json());
    m.betLevel = level.is_number_integer() ? level.get<int32_t>() : 1;
    const Json time = line->value("time", Json());
    m.time = time.is_number_integer() ? time.get<int64_t>() : 0;
    m.bestRule = Text(*line, "bestRule");
    m.chosenRule = Text(*line, "chosenRule");
    return m;
}

}  // namespace

std::vector<CoachMistakes::Mistake> CoachMistakes::Newest(const std::filesystem::path& history, size_t count) {
    std::deque<Mistake> newest;
    std::ifstream in(history);
    // A count of 0 reads nothing, and a file that did not open fails at the first getline, so both
    // give an empty result.
    for (std::string line; count > 0 && std::getline(in, line);) {
        if (line.find("chosenHoldValue") == std::string::npos) continue;  // most lines: no need to parse
        if (std::optional<Mistake> m = Read(line)) {
            newest.push_back(std::move(*m));
            // Drops the earliest line kept, so memory is bounded by `count` and not by the file's
            // length. "Newest" means last in the file; the time field is not compared.
            if (newest.size() > count) newest.pop_front();
        }
    }
    return {newest.rbegin(), newest.rend()};
}

}  // namespace orv
