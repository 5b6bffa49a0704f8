#pragma once
#include <functional>

#include "platform/runtime/Runtime.h"
#include "playerdata/EventSubscription.h"

namespace orv {

class AdjoeRewardClaimPopUp;
class BasePopUp;
class CalendarAnnouncmentPopUp;
class JackpotAnouncmentPopUp;
class LapsedPlayerPopUp;
class SecondDayPopUp;
class WelcomePopUp;

// The lobby's popup sequences: the start-up chain once after launch, the sale gate and
// interstitial request on each return from a table, and the offerwall reward on each
// return from the background. Each step runs its completion at once when its condition
// fails; when it shows a popup, the completion becomes that popup's closeAction. Popup
// slots left empty are steps that show nothing. Main thread only.
class PopUpsHelper {
public:
    using Completion = std::function<void()>;

    static constexpr const char* kSupportTitle = "Support Coins Granted";
    static constexpr double kReturnDelay = 0.15;

    PopUpsHelper();
    ~PopUpsHelper();
    PopUpsHelper(const PopUpsHelper&) = delete;
    PopUpsHelper& operator=(const PopUpsHelper&) = delete;

    inline static PopUpsHelper* Instance = nullptr;

    bool isMainMenu = false;
    bool startDone = false;

    WelcomePopUp* welcomePopUp = nullptr;
    SecondDayPopUp* secondDayPopUp = nullptr;
    LapsedPlayerPopUp* lapsedPlayerPopUp = nullptr;
    AdjoeRewardClaimPopUp* adjoeRewardClaimPopUp = nullptr;
    BasePopUp* calendarRewardPopUp = nullptr;
    BasePopUp* epicJackpotAnouncment = nullptr;
    CalendarAnnouncmentPopUp* calendarAnnouncmentPopUp = nullptr;
    JackpotAnouncmentPopUp* newLayoutAndJackpotAnouncmentPopUp = nullptr;
    BasePopUp* salePopUp = nullptr;
    // The store view is up (no sale popup and no interstitial on a return then).
    std::function<bool()> isStoreVisible;

    // Registers the instance and the resume handler, then the start-up chain.
    void Start();
    // The lobby shows again after a table: the return sequence 0.15 s later.
    void OnEnable();

    void PresentStartPopUpsInMainMenu();
    void PresentStartUpPopUps(Completion completion);
    void PresentReturnToMenuPopUps();
    void OnResumingFromBackground();
    // A support grant that the poll brought after the start-up chain: offered once, while
    // the lobby is up with no popup in the way (the chain offers one found at start-up).
    void OfferPolledSupportGrant(bool lobbyShown);

    void HandleSupportCoinGrantPopUp(Completion completion);
    void PresentWelcomePopupStack(Completion completion);
    void HandleNewLayoutAndJackpotAnouncment(Completion completion);
    void HandleCalendarAnnouncment(Completion completion);
    void PresentCalendarRewardsPopUp(Completion completion);
    // The calendar button's way in: shows the calendar whatever its state.
    void PresentCalendarRewardsPopUp();
    void HandleEpicJackpotAnouncment(Completion completion);
    void HandleAdjoeCoinReward(Completion completion);
    void PresentSalePopUp(bool useRestrictions, Completion completion);

    // Closes every popup that is up.
    static void HideAllPopUps();

private:
    static void ShowThen(BasePopUp& popUp, Completion completion);

    // The start-up chain has ended; the support grant last offered (0 once it is gone).
    bool startUpSequenceDone_ = false;
    uint64_t offeredSupportGrant_ = 0;
    EventSubscription resume_;
    platform::Runtime::Registration returnTimer_;
};

}  // namespace orv
