#pragma once

namespace orv {

// The self-closing in-game banner, as far as the data manager raises it.
class IInGameBanner {
public:
    virtual ~IInGameBanner() = default;
    virtual void NotifyEpicJackpotStart() = 0;
    virtual void NotifyHourlyBonusReady() = 0;
};

}  // namespace orv
