/*
 * Groups the three records that the cloud merge works on, leaving device settings and remote
 * configuration outside.
 */
#pragma once
#include "playerdata/AdPresentation.h"
#include "playerdata/AppData.h"
#include "playerdata/CloudSync.h"
#include "playerdata/UserData.h"

namespace orv {

// The cloud-mirrored branch of the player record.
struct BackendData {
    UserData userData;
    AppData appData;
    AdPresentation adPresentation;

    bool operator==(const BackendData&) const = default;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        // No applies to the nested record as a single value; its own fields carry their own marks.
        visit("userData", self.userData, CloudSync::No);
        visit("appData", self.appData, CloudSync::No);
        visit("adPresentation", self.adPresentation, CloudSync::No);
    }
};

}  // namespace orv
