#include "online/CurrencyConverter.h"

#include <charconv>
#include <optional>
#include <stdexcept>

#include "platform/files/Assets.h"
#include "platform/log/Log.h"
#include "platform/log/TextEscape.h"
#include "platform/xml/XmlDocument.h"

namespace orv {

namespace {

// US dollars per unit of the most valuable currency a rate may give (today's is about 3.3).
constexpr double kMaxRate = 1000;

// The whole text as a decimal rate above 0 and at most kMaxRate; nullopt, with a line naming
// the currency, for anything else.
std::optional<double> ParseRate(const std::string& currency, const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc() && ptr == end && value > 0 && value <= kMaxRate) return value;
    platform::Log::Error(std::string(CurrencyConverter::kResource) + ": exchangeRate of " + currency + " \"" +
                         platform::EscapeText(text.substr(0, 40)) + "\" is not a rate above 0 and at most 1000; skipped");
    return std::nullopt;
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
        if (const auto value = ParseRate(currency->text, rate->text)) return amount * *value;
    }
    return amount;
}

}  // namespace orv
