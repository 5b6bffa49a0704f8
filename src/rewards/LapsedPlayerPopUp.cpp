/*
 * Decides whether a returning player gets the welcome-back gift, and supplies its amount and claim
 * details to the base pop-up. CanClaim compares the time since the last known session with the
 * configured duration, after Claimed has ruled out a recent grant.
 */
#include "rewards/LapsedPlayerPopUp.h"

#include "playerdata/DataManager.h"
#include "rewards/Utils.h"

namespace orv {

LapsedPlayerPopUp::LapsedPlayerPopUp()
    : WelcomeGroupBasePopUp("LapsedPlayerPopUp", "We Missed You!", "Welcome back! Here is a gift to get you going.") {
    Setup();
}

// A claim time of 0 means no claim yet. Claimed at 1000 with a duration of 500, this holds through
// 1499 and ends at 1500.
bool LapsedPlayerPopUp::Claimed() const {
    const GameInfo& data = DataManager::Instance().Data;
    const int64_t lastClaim = data.backend.adPresentation.LapsedPlayerCoinClaimTime;
    return lastClaim > 0 && Utils::CurrentUnixTime() < lastClaim + data.remoteConfigData.LapsedPlayerDuration;
}

// The once-per-run flag is used up only after the first two checks pass. Later calls in the run
// return false even if this one returned true, so the caller must keep the answer.
bool LapsedPlayerPopUp::CanClaim() {
    DataManager& dm = DataManager::Instance();
    const GameInfo& data = dm.Data;
    const int64_t now = Utils::CurrentUnixTime();
    const int64_t duration = data.remoteConfigData.LapsedPlayerDuration;
    if (!data.remoteConfigData.IsLapsedPlayerFeatureOn) return false;
    if (Claimed()) return false;
    if (dm.checkedlastSessionTimestampOnce) return false;
    dm.checkedlastSessionTimestampOnce = true;
    int64_t reference = dm.lastSessionTimestamp;
    // Falls back to the stored session time, then to the install time, so a missing 0 does not
    // count as a very long absence.
    if (reference == 0) reference = data.backend.appData.LastSessionTime;
    if (reference <= 0) reference = data.backend.appData.InstallTime;
    return now - reference > duration;
}

uint64_t LapsedPlayerPopUp::ConfiguredGrant() const {
    return DataManager::Instance().Data.remoteConfigData.LapsedPlayerCoinGrant;
}

void LapsedPlayerPopUp::SetupClaim() {
    // The same field that Claimed reads.
    CreditOnClaim(&AdPresentation::LapsedPlayerCoinClaimTime, "LAPSED_PLAYER_COIN_GRANT");
}

}  // namespace orv
