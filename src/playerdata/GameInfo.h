/*
 * Groups three records and exposes them to field walkers through one static template.
 */
#pragma once
#include "playerdata/BackendData.h"
#include "playerdata/CloudSync.h"
#include "playerdata/LocalSettings.h"
#include "playerdata/RemoteConfigDataSet.h"

namespace orv {

// The whole player record: cloud-mirrored state, remote configuration, device preferences.
struct GameInfo {
    BackendData backend;
    RemoteConfigDataSet remoteConfigData;
    LocalSettings localSettings;

    bool operator==(const GameInfo&) const = default;

    // Names here become the saved member names, in this order, so renaming one stops existing
    // files from loading. Self deduces as const for saving and mutable for loading.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("backend", self.backend, CloudSync::No);
        visit("remoteConfigData", self.remoteConfigData, CloudSync::No);
        visit("localSettings", self.localSettings, CloudSync::No);
    }
};

}  // namespace orv
