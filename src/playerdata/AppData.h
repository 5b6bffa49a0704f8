#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "playerdata/CloudSync.h"

namespace orv {

// Install, version, session and migration bookkeeping.
struct AppData {
    std::optional<std::string> LastVersionUsed;
    std::optional<std::string> CurrentVersion;
    int64_t InstallTime = 0;
    int64_t LastSessionTime = 0;
    bool NeedsMigration = false;
    bool Migration1Completed = false;
    bool Migration2Completed = false;
    bool AdjoeFeaturePresented = false;
    // The cloud record this device's record is based on: its version (0: not known) and its
    // balance then, and whether the device has changed the record since (unpushed changes).
    int64_t CloudBaseVersion = 0;
    uint64_t CloudBaseCoins = 0;
    bool HasUnpushedChanges = false;
    // A write whose answer has not come: the balance it sends (its base is CloudBaseVersion).
    bool PushInFlight = false;
    uint64_t PushInFlightCoins = 0;
    // The purchase transaction credited last, saved with its coins, so a run that ends before
    // the store hears of the credit does not credit it again.
    std::optional<std::string> LastCreditedTransaction;

    bool operator==(const AppData&) const = default;

    // Members that saves of earlier versions lack; they read as their defaults.
    static bool AddedLater(std::string_view name) {
        return name == "CloudBaseVersion" || name == "CloudBaseCoins" || name == "HasUnpushedChanges" ||
               name == "PushInFlight" || name == "PushInFlightCoins" || name == "LastCreditedTransaction";
    }

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("LastVersionUsed", self.LastVersionUsed, CloudSync::Yes);
        visit("CurrentVersion", self.CurrentVersion, CloudSync::Yes);
        visit("InstallTime", self.InstallTime, CloudSync::Yes);
        visit("LastSessionTime", self.LastSessionTime, CloudSync::Yes);
        visit("NeedsMigration", self.NeedsMigration, CloudSync::WriteOnly);
        visit("Migration1Completed", self.Migration1Completed, CloudSync::WriteOnly);
        visit("Migration2Completed", self.Migration2Completed, CloudSync::WriteOnly);
        visit("AdjoeFeaturePresented", self.AdjoeFeaturePresented, CloudSync::WriteOnly);
        visit("CloudBaseVersion", self.CloudBaseVersion, CloudSync::No);
        visit("CloudBaseCoins", self.CloudBaseCoins, CloudSync::No);
        visit("HasUnpushedChanges", self.HasUnpushedChanges, CloudSync::No);
        visit("PushInFlight", self.PushInFlight, CloudSync::No);
        visit("PushInFlightCoins", self.PushInFlightCoins, CloudSync::No);
        visit("LastCreditedTransaction", self.LastCreditedTransaction, CloudSync::No);
    }
};

}  // namespace orv
