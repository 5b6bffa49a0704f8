/*
 * Counts down to the start of the epic jackpot plus its duration. RemainingText does not check
 * that the window is running, whereas Update does, so the last text written stays once the window
 * ends.
 */
#include "rewards/EpicJackpotRemainingTimeTimer.h"

#include "playerdata/DataManager.h"
#include "rewards/Utils.h"

namespace orv {

EpicJackpotRemainingTimeTimer::EpicJackpotRemainingTimeTimer(std::string name, int size) : Text(std::move(name), "", size) {
    bold = true;
    richText = false;
}

std::string EpicJackpotRemainingTimeTimer::RemainingText() {
    return Utils::FormatTimer(DataManager::EpicJackpotStartTime() + DataManager::EpicJackpotDuration);
}

void EpicJackpotRemainingTimeTimer::Update(float deltaTime, float unscaledDeltaTime) {
    Text::Update(deltaTime, unscaledDeltaTime);
    if (DataManager::IsEpicJackpot()) SetText(prefix + RemainingText());
}

}  // namespace orv
