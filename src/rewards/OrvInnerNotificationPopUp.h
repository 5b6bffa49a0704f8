#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gameui/BasePopUp.h"
#include "platform/runtime/Runtime.h"
#include "playerdata/EventSubscription.h"
#include "playerdata/IInGameBanner.h"
#include "rules/GameMode.h"

namespace orv::platform::ui {
class Text;
}

namespace orv {

// The self-closing banner over any screen: the hourly bonus or the calendar turned
// claimable, a jackpot was won, an epic jackpot weekend began. A banner shown while one
// is up replaces its texts; each closes showDuration seconds after the first of them.
// One instance; it takes the banner slot of the collaborators. Main thread only.
class OrvInnerNotificationPopUp : public BasePopUp, public IInGameBanner {
public:
    OrvInnerNotificationPopUp();
    ~OrvInnerNotificationPopUp() override;

    inline static OrvInnerNotificationPopUp* instance = nullptr;
    static constexpr const char* kBonusRefusedTitle = "<sprite=8> BONUS NOT COLLECTED <sprite=8>";
    static constexpr const char* kBonusRefusedText = "The server did not take your Hourly Bonus claim. Try again in a moment!";

    platform::ui::Text* titleLabel = nullptr;
    platform::ui::Text* subtext = nullptr;
    platform::ui::Image* image = nullptr;
    float showDuration = 2;
    // Pictures: 0 hourly bonus, 1 calendar, 2 jackpot win, 3 epic jackpot.
    std::vector<std::string> spriteAtlas{"Icon_Coin", "Icon_Heart", "Icon_Gem", "Icon_Star"};
    bool calendarIsClaimable = true;

    void NotifyHourlyBonusReady() override;
    void NotifyHourlyBonusClaimRefused() override;
    void NotifyCalendarBonusReady();
    void NotifyJackpotWin(uint64_t winAmount, GameMode gameMode);
    void NotifyEpicJackpotStart() override;
    void NotifyReminder(const std::string& title, const std::string& text) override;
    void OnJackpotWinnersChanged();

    void Update(float deltaTime, float unscaledDeltaTime) override;

private:
    void PresentationOption(const std::string& title, const std::string& text, size_t sprite);

    EventSubscription winners_;
    std::vector<platform::Runtime::Registration> closeTimers_;
};

}  // namespace orv
