#pragma once

namespace orv {

// The hourly bonus's reminder offered when the table opens without a start-up interstitial.
class ICollectReminder {
public:
    virtual ~ICollectReminder() = default;
    // Shows the bonus-ready popup when the bonus can be claimed and the reminder is due.
    virtual void PromptCollectIfBonusReady() = 0;
};

}  // namespace orv
