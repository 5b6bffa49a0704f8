#pragma once
#include <string>
#include <string_view>

#include "rules/Payouts.h"

namespace orv {

// The application-wide settings record. The paytables come from the asset
// "paytables.json", read and parsed when the record is first used.
class GameManagmentSettings {
public:
    static constexpr std::string_view GameSettingsFileName = "GameManagmentSettings";
    static constexpr const char* PaytablesAssetName = "paytables.json";

    // The shared record, loaded on first use. An unreadable or malformed asset is
    // logged and leaves `payouts` empty.
    static GameManagmentSettings& Instance();

    // Parses `jsonFile` into `payouts` and logs "ParsePayoutData Completed"; a text
    // that is no paytable document, or has a row that pays below 0, is logged, named in
    // `problem` and leaves `payouts` unchanged. Returns whether it parsed.
    bool ParsePayoutData();

    // The engine's global time scale (1 while no runtime is running; a write then does nothing).
    double timeScale() const;
    void timeScale(double scale);

    Payouts payouts;
    std::string jsonFile;  // the paytable document's source text
    std::string problem;   // why the asset is unusable; empty once it parsed
};

}  // namespace orv
