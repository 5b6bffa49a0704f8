/*
 * Loads the paytable text on first use, checks it and keeps the result in one shared record.
 * Instance fills jsonFile and hands over to ParsePayoutData, which builds the new tables aside and
 * moves them into payouts only after all checks pass. The time scale accessors keep no state here
 * and pass through to the current runtime.
 */
#include "rules/GameManagmentSettings.h"

#include "platform/files/Assets.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace orv {

GameManagmentSettings& GameManagmentSettings::Instance() {
    // A static local is initialized once, even when threads race to the first call, so loading is
    // not repeated after a failure.
    static GameManagmentSettings instance = [] {
        GameManagmentSettings settings;
        if (auto text = platform::Assets::ReadText(PaytablesAssetName)) {
            settings.jsonFile = std::move(*text);
            settings.ParsePayoutData();
        } else {
            settings.problem = "cannot be read";
        }
        return settings;
    }();
    return instance;
}

bool GameManagmentSettings::ParsePayoutData() {
    std::string error;
    auto parsed = Payouts::FromJsonText(jsonFile, &error);
    // A row below 0 would make a variant that takes bets and pays nothing.
    for (size_t i = 0; parsed && error.empty() && i < parsed->payouts.size(); ++i) {
        const auto& hands = parsed->payouts[i].hands;
        // The first row below 0 ends both loops, so the message names a single row; a row of
        // exactly 0 passes.
        for (size_t r = 0; r < hands.size() && error.empty(); ++r) {
            if (hands[r].value < 0)
                error = "payouts[" + std::to_string(i) + "].hands[" + std::to_string(r) + "].value " +
                        std::to_string(hands[r].value) + " is below 0";
        }
    }
    if (!parsed || !error.empty()) {
        problem = error;
        platform::Log::Error("[GameManagmentSettings] paytables unusable: " + error);
        return false;
    }
    // Drops the reason an earlier failed parse left behind.
    problem.clear();
    payouts = std::move(*parsed);
    platform::Log::Line("ParsePayoutData Completed");
    return true;
}

double GameManagmentSettings::timeScale() const {
    const platform::Runtime* runtime = platform::Runtime::Current();
    return runtime ? runtime->TimeScale() : 1.0;
}

void GameManagmentSettings::timeScale(double scale) {
    if (platform::Runtime* runtime = platform::Runtime::Current()) runtime->SetTimeScale(scale);
}

}  // namespace orv
