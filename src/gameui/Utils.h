#pragma once
// Screen helpers: money texts (coins shown as dollars, one coin is one cent; credits and
// denominations) and the haptic tick of a tap.
#include <cstdint>
#include <string>

namespace orv::Utils {

// "$" (with appendDollarSign) and the number with thousands separators: the value itself
// without useDivision; with it the value in dollars, two decimals when showDecimals is set
// and the value is below 1,000,000,000, else whole dollars.
std::string FormatAsUSCurrency(uint64_t value, bool useDivision, bool appendDollarSign, bool showDecimals);
// The player's balance as "$1,234.56".
std::string FormatCashStringValue();
// "CREDIT n": the balance in credits of the current denomination (0 when it is 0).
std::string FormatCreditStringValue();
std::string FormatCreditStringValue(uint64_t credits);
// A denomination as the picker shows it: "25¢", "$25", "$5K", "$1M".
std::string getLocalizedDenominimationValue(uint64_t CoinDenomination);

// The haptic tick of a tap, when the player's vibration switch is on.
void Vibrate();

}  // namespace orv::Utils
