#pragma once
#include <optional>
#include <string_view>

#include "playerdata/AdPresentation.h"
#include "playerdata/AppData.h"
#include "playerdata/CloudSync.h"
#include "playerdata/RoundInProgress.h"
#include "playerdata/UserData.h"

namespace orv {

// The cloud-mirrored branch of the player record.
struct BackendData {
    UserData userData;
    AppData appData;
    AdPresentation adPresentation;
    // Device only: the table round that has not ended (none between rounds).
    std::optional<RoundInProgress> roundInProgress;

    bool operator==(const BackendData&) const = default;

    // Saves of earlier versions have no round in progress.
    static bool AddedLater(std::string_view name) { return name == "roundInProgress"; }

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("userData", self.userData, CloudSync::No);
        visit("appData", self.appData, CloudSync::No);
        visit("adPresentation", self.adPresentation, CloudSync::No);
        visit("roundInProgress", self.roundInProgress, CloudSync::No);
    }
};

}  // namespace orv
