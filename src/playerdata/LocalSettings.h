#pragma once
#include <cstdint>
#include <optional>

#include "playerdata/AppSettings.h"
#include "playerdata/CloudSync.h"

namespace orv {

// Device preferences; never leave the device.
struct LocalSettings {
    AppSettings appSettings;
    uint64_t CoinDenomination = 5;
    int32_t CreditBetIndex = 1;
    // Absent in records saved before the setting existed; read through CardFlipSpeedGetter().
    std::optional<int32_t> CardFlipSpeed = 1;

    // The flip-speed index; stores 1 first when none is held.
    int32_t CardFlipSpeedGetter();

    bool operator==(const LocalSettings&) const = default;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("appSettings", self.appSettings, CloudSync::No);
        visit("CoinDenomination", self.CoinDenomination, CloudSync::No);
        visit("CreditBetIndex", self.CreditBetIndex, CloudSync::No);
        visit("CardFlipSpeed", self.CardFlipSpeed, CloudSync::No);
    }
};

}  // namespace orv
