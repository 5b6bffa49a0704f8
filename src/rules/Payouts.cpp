/*
 * Reads the paytable document from JSON and answers win queries by variant. Parsing is all or
 * nothing: the first element that does not fit ends it with a reason naming its position, such as
 * payouts[0].hands[1].value, and no partial table is returned. A query then finds the variant's
 * entry and leaves rows, rounding and overflow to GameModePayout.
 */
#include "rules/Payouts.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/json/Json.h"

namespace orv {

namespace {

using platform::Json;

// Leaves `out` untouched on failure. A fraction such as 1.5 or a quoted number is refused, not
// converted.
bool ReadInt32(const Json& object, const char* key, int32_t& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return false;
    // Unsigned numbers are range-checked in their own type, because one above the int64_t maximum
    // would not survive a read as int64_t. Without the check 4294967296 would be cut to 0 and pass
    // as JacksOrBetter.
    if (it->is_number_unsigned()) {
        const auto v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    const auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool ReadFloat(const Json& object, const char* key, float& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    // A finite double can still exceed the float range, as 1e300 does, and converting it would be
    // undefined behaviour, so the range is tested before the cast.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

// The pointer refers to an element of `payouts`, so it must not be used after the vector is
// changed or destroyed.
const GameModePayout* Payouts::FindGameModePayoutByMode(GameMode mode) const {
    for (const GameModePayout& entry : payouts) {
        if (entry.gameId == mode) return &entry;
    }
    return nullptr;
}

uint64_t Payouts::CalculateWin(GameMode mode, Hand hand, int32_t betLevel, uint64_t denomination) const {
    const GameModePayout* entry = FindGameModePayoutByMode(mode);
    // A variant without an entry gives 0 without a log message, unlike a missing row inside an
    // entry.
    return entry ? entry->CalculateWin(hand, betLevel, denomination) : 0;
}

std::optional<Payouts> Payouts::FromJsonText(std::string_view text, std::string* error) {
    // Lets each check leave with a single return; the reason is dropped when the caller passed no
    // `error`.
    const auto fail = [error](std::string reason) -> std::optional<Payouts> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    const std::optional<Json> root = platform::ParseJson(text);
    if (!root) return fail("not a JSON document");
    if (!root->is_object()) return fail("the document is not a JSON object");
    const auto list = root->find("payouts");
    if (list == root->end() || !list->is_array()) return fail("\"payouts\" is missing or not an array");

    Payouts result;
    result.payouts.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& element = (*list)[i];
        const std::string where = "payouts[" + std::to_string(i) + "]";
        if (!element.is_object()) return fail(where + " is not an object");
        GameModePayout entry;
        int32_t gameId = 0;
        if (!ReadInt32(element, "gameId", gameId)) return fail(where + ".gameId is missing or not a 32-bit integer");
        // GameMode has a fixed underlying type, so any 32-bit number can be held here, including
        // one that matches no member; such an entry is kept. The same holds for handID below.
        entry.gameId = static_cast<GameMode>(gameId);
        const auto rows = element.find("hands");
        if (rows == element.end() || !rows->is_array()) return fail(where + ".hands is missing or not an array");
        entry.hands.reserve(rows->size());
        for (size_t r = 0; r < rows->size(); ++r) {
            const Json& row = (*rows)[r];
            const std::string rowWhere = where + ".hands[" + std::to_string(r) + "]";
            if (!row.is_object()) return fail(rowWhere + " is not an object");
            int32_t handID = 0;
            PayoutHandValue value;
            if (!ReadInt32(row, "handID", handID)) return fail(rowWhere + ".handID is missing or not a 32-bit integer");
            if (!ReadFloat(row, "value", value.value)) return fail(rowWhere + ".value is missing or not a finite 32-bit number");
            value.handID = static_cast<Hand>(handID);
            entry.hands.push_back(value);
        }
        // Entries are appended in document order, duplicates included, and this order decides
        // which one a lookup returns.
        result.payouts.push_back(std::move(entry));
    }
    return result;
}

}  // namespace orv
