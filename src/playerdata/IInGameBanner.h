#pragma once
#include <string>

namespace orv {

// The self-closing in-game banner, as far as the data manager raises it.
class IInGameBanner {
public:
    virtual ~IInGameBanner() = default;
    virtual void NotifyEpicJackpotStart() = 0;
    virtual void NotifyHourlyBonusReady() = 0;
    // The server did not take an hourly-bonus claim: nothing was credited, the bonus waits.
    virtual void NotifyHourlyBonusClaimRefused() = 0;
    // A reminder notification that came due while the game runs.
    virtual void NotifyReminder(const std::string& title, const std::string& text) = 0;
};

}  // namespace orv
