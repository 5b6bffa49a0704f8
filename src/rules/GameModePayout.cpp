/*
 * Turns a finished hand into coins. A win finds the hand's row, scales it by the bet column's
 * factor, rounds the product to whole coins and only then multiplies by the denomination, so the
 * result is a whole multiple of the denomination unless it saturates. The display texts use the
 * same rows and factors but skip the rounding.
 */
#include "rules/GameModePayout.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "rules/EnumExtensions.h"
#include "rules/Utils.h"

namespace orv {

float GameModePayout::GetGameRewardMultiplyer(int32_t columnIndex, Hand hand) {
    switch (columnIndex) {
        case 0: return 1.0f;
        case 1: return 2.0f;
        case 2: return 3.0f;
        case 3: return 4.0f;
        // A royal made with wilds is not in this test: at 250 per credit, a natural royal gives
        // 4000 in this column and RoyalFlushWithWilds 1250.
        case 4: return hand == Hand::RoyalFlush || hand == Hand::NaturalRoyalFlush ? 16.0f : 5.0f;
        default: return 1.0f;
    }
}

float GameModePayout::FindPayoutHandValueByHand(Hand hand, int32_t columnIndex) const {
    if (hand == Hand::NONE) return 0.0f;
    for (const PayoutHandValue& row : hands) {
        if (row.handID == hand) return GetGameRewardMultiplyer(columnIndex, hand) * row.value;
    }
    // A category without a row is a gap in the paytable, so it is logged; NONE has returned before
    // this point and stays silent.
    platform::Log::Error("[GameModePayout] " + EnumExtensions::GetName(gameId) + " has no row for " +
                         EnumExtensions::GetName(hand));
    return 0.0f;
}

std::vector<std::string> GameModePayout::GetPayoutHandNames() const {
    std::vector<std::string> names;
    names.reserve(hands.size());
    for (const PayoutHandValue& row : hands) names.push_back(EnumExtensions::GetDescription(row.handID));
    return names;
}

std::vector<std::string> GameModePayout::GetPayoutColumnStringValues(int32_t columnIndex) const {
    std::vector<std::string> values;
    for (const PayoutHandValue& row : hands) {
        // Rows at 0 are left out here but not in GetPayoutHandNames, so the two lists can differ
        // in length and an index in one need not fit the other.
        if (row.value > 0.0f) {
            values.push_back(FormatPayoutValue(row.value * GetGameRewardMultiplyer(columnIndex, row.handID)));
        }
    }
    return values;
}

uint64_t GameModePayout::CalculateWin(Hand hand, int32_t betLevel, uint64_t denomination) const {
    if (hand == Hand::NONE) return 0;
    const uint64_t coins = RoundToCoins(FindPayoutHandValueByHand(hand, betLevel - 1));
    // Tested by division because the product itself could wrap. Zero coins are excluded first, as
    // they would be the divisor.
    if (coins != 0 && denomination > std::numeric_limits<uint64_t>::max() / coins) {
        return std::numeric_limits<uint64_t>::max();
    }
    return coins * denomination;
}

uint64_t GameModePayout::JackpotPayTableWin(uint64_t denomination) const {
    const Hand royal = Utils::IsWild(gameId) ? Hand::NaturalRoyalFlush : Hand::RoyalFlush;
    return CalculateWin(royal, 5, denomination);
}

std::string GameModePayout::FormatPayoutValue(float value) {
    char text[64];  // the longest shortest fixed form (the smallest denormal) takes 48
    // to_chars writes no terminating zero, so the string is built from the returned end pointer.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, result.ptr);
}

uint64_t GameModePayout::RoundToCoins(float value) {
    const double v = value;
    if (!(v > 0.0)) return 0;  // also NaN
    // As a double this literal is 2^64, so values too large for the cast below, infinity included,
    // end here.
    if (v >= 18446744073709551615.0) return std::numeric_limits<uint64_t>::max();
    const double whole = std::floor(v);
    const double fraction = v - whole;
    double rounded = whole;
    // A tie moves up only from an odd whole: 2.5 stays 2, while 3.5 becomes 4.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) rounded = whole + 1.0;
    return static_cast<uint64_t>(rounded);
}

}  // namespace orv
