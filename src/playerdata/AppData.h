/*
 * Records which version ran last, when the app was installed and last saved, and how far migration
 * has come. The version check in DataManager compares CurrentVersion with the running build and
 * moves the old value to LastVersionUsed.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "playerdata/CloudSync.h"

namespace orv {

// Install, version, session and migration bookkeeping.
struct AppData {
    // Stays absent after a first launch, because there was no earlier CurrentVersion to move here.
    std::optional<std::string> LastVersionUsed;
    std::optional<std::string> CurrentVersion;
    int64_t InstallTime = 0;
    int64_t LastSessionTime = 0;
    bool NeedsMigration = false;
    bool Migration1Completed = false;
    bool Migration2Completed = false;
    bool AdjoeFeaturePresented = false;

    bool operator==(const AppData&) const = default;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("LastVersionUsed", self.LastVersionUsed, CloudSync::Yes);
        visit("CurrentVersion", self.CurrentVersion, CloudSync::Yes);
        visit("InstallTime", self.InstallTime, CloudSync::Yes);
        visit("LastSessionTime", self.LastSessionTime, CloudSync::Yes);
        // The migration flags go up to the cloud but are not read back, and the merge leaves the
        // device's values in place.
        visit("NeedsMigration", self.NeedsMigration, CloudSync::WriteOnly);
        visit("Migration1Completed", self.Migration1Completed, CloudSync::WriteOnly);
        visit("Migration2Completed", self.Migration2Completed, CloudSync::WriteOnly);
        visit("AdjoeFeaturePresented", self.AdjoeFeaturePresented, CloudSync::WriteOnly);
    }
};

}  // namespace orv
