#pragma once
#include <string>

namespace orv {

// Converts store prices to US dollars with the "ExchangeRates.xml" asset: a root element of
// "item" elements, each with "targetCurrency" (ISO code) and "exchangeRate" (US dollars
// per unit).
class CurrencyConverter {
public:
    static constexpr const char* kResource = "ExchangeRates.xml";

    // `amount` times the rate of the first item for `currencyToConvert` with a usable rate
    // (above 0, at most 1000; others are skipped with a log line); `amount` unchanged when no
    // item lists one. Throws std::runtime_error when the asset is missing or not XML.
    static double Exchange(double amount, const std::string& currencyToConvert);
};

}  // namespace orv
