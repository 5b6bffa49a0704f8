/*
 * Converts an amount with a rate from an XML asset, read and parsed again on each call. A missing
 * or malformed table throws, while a currency without a usable rate returns the amount unchanged.
 */
#include "online/CurrencyConverter.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "platform/files/Assets.h"
#include "platform/xml/XmlDocument.h"

namespace orv {

namespace {

// The whole text as a finite decimal number.
std::optional<double> ParseRate(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that does not fit, so comparing ptr with the end
    // rejects text such as 1.5x.
    if (error != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

double CurrencyConverter::Exchange(double amount, const std::string& currencyToConvert) {
    const auto text = platform::Assets::ReadText(kResource);
    if (!text) throw std::runtime_error(std::string("No ") + kResource);
    const auto root = platform::XmlDocument::Parse(*text);
    if (!root) throw std::runtime_error(std::string(kResource) + " is not well-formed XML");
    for (const auto& item : root->children) {
        if (item.name != "item") continue;
        const auto* currency = item.Child("targetCurrency");
        const auto* rate = item.Child("exchangeRate");
        if (!currency || !rate || currency->text != currencyToConvert) continue;
        // An unreadable rate does not end the search; a later item for the same currency can still
        // supply one.
        if (const auto value = ParseRate(rate->text)) return amount * *value;
    }
    return amount;
}

}  // namespace orv
