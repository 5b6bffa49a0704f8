/*
 * Loads the paytable text once into a shared record, parses it into payouts, and forwards the time
 * scale to the running engine.
 */
#include "rules/GameManagmentSettings.h"

#include "platform/files/Assets.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace orv {

GameManagmentSettings& GameManagmentSettings::Instance() {
    // A function-local static is initialized once, even when several threads arrive together.
    static GameManagmentSettings instance = [] {
        GameManagmentSettings settings;
        if (auto text = platform::Assets::ReadText(PaytablesAssetName)) {
            settings.jsonFile = std::move(*text);
            // The result is ignored: after a failed parse the record still exists, with the text
            // kept and payouts empty.
            settings.ParsePayoutData();
        }
        return settings;
    }();
    return instance;
}

bool GameManagmentSettings::ParsePayoutData() {
    std::string error;
    auto parsed = Payouts::FromJsonText(jsonFile, &error);
    if (!parsed) {
        platform::Log::Error("[GameManagmentSettings] paytables unusable: " + error);
        return false;
    }
    // Assigned after the check, so a failed parse cannot disturb the old tables.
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
