/*
 * Turns coin amounts into display text and triggers the tap haptic. The balance texts read the
 * player's data from DataManager on each call and hand the number to the formatters, which work on
 * their arguments alone.
 */
#include "gameui/Utils.h"

#include "gameui/Vibrator.h"
#include "playerdata/DataManager.h"

namespace orv::Utils {

namespace {

std::string Grouped(uint64_t value) {
    std::string digits = std::to_string(value);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of 3: "1234567" gets one before
        // the 2 (6 left) and one before the 5 (3 left). The i > 0 test keeps "123" from starting
        // with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string FormatAsUSCurrency(uint64_t value, bool useDivision, bool appendDollarSign, bool showDecimals) {
    std::string text = appendDollarSign ? "$" : "";
    if (!useDivision) return text + Grouped(value);
    if (showDecimals && value < 1000000000) {
        const uint64_t cents = value % 100;
        // to_string gives no leading zero, so 5 cents needs ".0" to read "0.05".
        return text + Grouped(value / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
    }
    // Whole dollars, half a dollar rounded up.
    return text + Grouped(value / 100 + (value % 100 >= 50 ? 1 : 0));
}

std::string FormatCashStringValue() {
    return FormatAsUSCurrency(DataManager::Instance().Data.backend.userData.TotalCoins, true, true, true);
}

std::string FormatCreditStringValue() {
    const DataManager& data = DataManager::Instance();
    const uint64_t denomination = data.Data.localSettings.CoinDenomination;
    const uint64_t balance = data.Data.backend.userData.TotalCoins;
    // Integer division drops a partial credit; the zero test avoids dividing by zero.
    return FormatCreditStringValue(denomination == 0 ? 0 : balance / denomination);
}

std::string FormatCreditStringValue(uint64_t credits) { return "CREDIT " + std::to_string(credits); }

std::string getLocalizedDenominimationValue(uint64_t CoinDenomination) {
    if (CoinDenomination < 100) return std::to_string(CoinDenomination) + "\xC2\xA2";
    if (CoinDenomination < 100000) return FormatAsUSCurrency(CoinDenomination, true, true, false);
    if (CoinDenomination <= 99999999) return "$" + std::to_string(CoinDenomination / 100000) + "K";
    return "$" + std::to_string(CoinDenomination / 100000000) + "M";
}

void Vibrate() {
    // HasInstance is asked first so that Instance is not touched before the player data exists;
    // the tick then plays regardless of the setting.
    if (DataManager::HasInstance() && !DataManager::Instance().Data.localSettings.appSettings.VibrationState) return;
    Vibrator::AndroidVibrate(Vibrator::CLOCK_TICK, Vibrator::FLAG_IGNORE_GLOBAL_SETTING);
}

}  // namespace orv::Utils
