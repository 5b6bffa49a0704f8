#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "playerdata/AppSettings.h"
#include "playerdata/CloudSync.h"
#include "rules/GameMode.h"

namespace orv {

// Device preferences; never leave the device.
struct LocalSettings {
    AppSettings appSettings;
    uint64_t CoinDenomination = 5;
    int32_t CreditBetIndex = 1;
    // Absent in records saved before the setting existed; read through CardFlipSpeedGetter().
    std::optional<int32_t> CardFlipSpeed = 1;
    // The hands per round chosen at each variant's table, by the variant's value.
    std::vector<int32_t> HandCounts;

    // The flip-speed index; stores 1 first when none is held.
    int32_t CardFlipSpeedGetter();
    // The hands chosen for `mode`: 1 when none was, or when the stored count is not one a
    // round may play.
    int32_t HandCount(GameMode mode) const;
    // Ignored for a count a round may not play.
    void SetHandCount(GameMode mode, int32_t hands);

    // Members that saves of earlier versions lack; they read as their defaults.
    static bool AddedLater(std::string_view name) { return name == "HandCounts"; }

    bool operator==(const LocalSettings&) const = default;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("appSettings", self.appSettings, CloudSync::No);
        visit("CoinDenomination", self.CoinDenomination, CloudSync::No);
        visit("CreditBetIndex", self.CreditBetIndex, CloudSync::No);
        visit("CardFlipSpeed", self.CardFlipSpeed, CloudSync::No);
        visit("HandCounts", self.HandCounts, CloudSync::No);
    }
};

}  // namespace orv
