/*
 * Chains the lobby's popups by continuation: a step either shows its popup and stores the rest of
 * the chain as what runs on close, or runs the rest at once. Start() drives the long chain,
 * OnEnable() a delayed sale step that ends in an interstitial request, and a resume event the
 * offerwall step alone. The sequences share the sale and offerwall steps. Two flags must not be
 * confused: startDone means the chain has been launched, startUpSequenceDone_ that its last step
 * has finished.
 */
#include "rewards/PopUpsHelper.h"

#include <string>
#include <vector>

#include "gameui/BasePopUp.h"
#include "gameui/PopUpManager.h"
#include "online/BackendHandler.h"
#include "online/ConnectivityManager.h"
#include "platform/log/Log.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameManager.h"
#include "rewards/AdjoeRewardClaimPopUp.h"
#include "rewards/CalendarAnnouncmentPopUp.h"
#include "rewards/CalendarRewardDataExtension.h"
#include "rewards/JackpotAnouncmentPopUp.h"
#include "rewards/LapsedPlayerPopUp.h"
#include "rewards/SecondDayPopUp.h"
#include "rewards/Utils.h"
#include "rewards/WelcomePopUp.h"

namespace orv {

namespace {

void Run(const PopUpsHelper::Completion& completion) {
    // Callers pass {} when nothing follows, and calling an empty std::function would throw.
    if (completion) completion();
}

}  // namespace

PopUpsHelper::PopUpsHelper() = default;

PopUpsHelper::~PopUpsHelper() {
    // A newer helper may already have taken Instance, and that one must stay registered.
    if (Instance == this) Instance = nullptr;
}

void PopUpsHelper::Start() {
    Instance = this;
    resume_ = EventManager::OnResumingFromBackground.Subscribe(this, [this] { OnResumingFromBackground(); });
    PresentStartPopUpsInMainMenu();
    startDone = true;
}

void PopUpsHelper::OnEnable() {
    if (!startDone) return;
    PresentReturnToMenuPopUps();
}

void PopUpsHelper::PresentStartPopUpsInMainMenu() {
    // Outside the main menu the chain is not run, so startUpSequenceDone_ stays false and
    // OfferPolledSupportGrant() keeps returning early, although Start() still sets startDone.
    if (isMainMenu) PresentStartUpPopUps([this] { startUpSequenceDone_ = true; });
}

void PopUpsHelper::PresentStartUpPopUps(Completion completion) {
    HandleSupportCoinGrantPopUp([this, completion] {
        PresentWelcomePopupStack([this, completion] {
            HandleNewLayoutAndJackpotAnouncment([this, completion] {
                HandleCalendarAnnouncment([this, completion] {
                    // Read before the calendar step, because a claim made there could change the
                    // answer. The last step needs to know whether a calendar reward was due when
                    // the player arrived, and then leaves the sale out.
                    const bool calendarClaimable = CalendarRewardDataExtension::isClaimableNow();
                    PresentCalendarRewardsPopUp([this, completion, calendarClaimable] {
                        HandleEpicJackpotAnouncment([this, completion, calendarClaimable] {
                            HandleAdjoeCoinReward([this, completion, calendarClaimable] {
                                if (calendarClaimable) {
                                    Run(completion);
                                    return;
                                }
                                PresentSalePopUp(false, completion);
                            });
                        });
                    });
                });
            });
        });
    });
}

void PopUpsHelper::PresentReturnToMenuPopUps() {
    platform::Runtime* runtime = platform::Runtime::Current();
    if (!runtime) return;
    // The conditions are tested when the timer fires, so leaving the lobby or opening the store
    // within the delay cancels both the sale and the interstitial.
    returnTimer_ = runtime->After(kReturnDelay, [this] {
        if (!isMainMenu || (isStoreVisible && isStoreVisible())) return;
        PresentSalePopUp(true, [] {
            if (IInterstitialAds* ads = Collaborators::Shared().OrvAdsManager) ads->ShowInterstitial();
        });
    });
}

void PopUpsHelper::OnResumingFromBackground() {
    if (isMainMenu) HandleAdjoeCoinReward({});
}

void PopUpsHelper::OfferPolledSupportGrant(bool lobbyShown) {
    const uint64_t amount = GameManager::instance ? GameManager::instance->SupportCointGrantAmount : 0;
    // Cleared ahead of the other tests, so it happens even at a table. After an offer of 5000, a
    // further 5000 is ignored, but 0 followed by 5000 is offered again.
    if (amount == 0) offeredSupportGrant_ = 0;
    if (!startUpSequenceDone_ || !lobbyShown || amount == 0 || amount == offeredSupportGrant_) return;
    // Nothing is recorded here, so a later call offers the same grant once the popups are gone.
    if (PopUpManager::instance && !PopUpManager::instance->activePopUps.empty()) return;
    HandleSupportCoinGrantPopUp({});
}

void PopUpsHelper::HandleSupportCoinGrantPopUp(Completion completion) {
    const uint64_t amount = GameManager::instance ? GameManager::instance->SupportCointGrantAmount : 0;
    if (amount == 0) {
        Run(completion);
        return;
    }
    // Recorded before the alert opens, so a poll arriving while it is up does not raise a second
    // one.
    offeredSupportGrant_ = amount;
    GameManager::ShowAlert(
        kSupportTitle, "You have been granted " + std::to_string(amount) + " Coins.", false,
        [amount, completion] {
            // Offline the claim is skipped but the chain still goes on. Online it goes on without
            // waiting for the claim's result.
            if (ConnectivityManager::CheckInternetConnectionManualy()) {
                if (BackendHandler::HasInstance()) BackendHandler::Instance().PerformClaimSupportCoins([](bool) {});
                EventManager::CoinsGrantedAfterAdOrSupport(amount);
            }
            Run(completion);
        },
        [] {});
}

void PopUpsHelper::PresentWelcomePopupStack(Completion completion) {
    // Tested even when the welcome popup wins, whereas the lapsed test is reached only if neither
    // of the other two can be claimed.
    const bool secondDay = secondDayPopUp && secondDayPopUp->CanClaim();
    if (welcomePopUp && welcomePopUp->CanClaim()) {
        ShowThen(*welcomePopUp, std::move(completion));
    } else if (secondDay) {
        ShowThen(*secondDayPopUp, std::move(completion));
    } else if (lapsedPlayerPopUp && lapsedPlayerPopUp->CanClaim()) {
        ShowThen(*lapsedPlayerPopUp, std::move(completion));
    } else {
        Run(completion);
    }
}

void PopUpsHelper::HandleNewLayoutAndJackpotAnouncment(Completion completion) {
    if (newLayoutAndJackpotAnouncmentPopUp && newLayoutAndJackpotAnouncmentPopUp->QualifyForPresentation())
        ShowThen(*newLayoutAndJackpotAnouncmentPopUp, std::move(completion));
    else
        Run(completion);
}

void PopUpsHelper::HandleCalendarAnnouncment(Completion completion) {
    if (calendarAnnouncmentPopUp && CalendarAnnouncmentPopUp::IsPresentable())
        ShowThen(*calendarAnnouncmentPopUp, std::move(completion));
    else
        Run(completion);
}

void PopUpsHelper::PresentCalendarRewardsPopUp(Completion completion) {
    // Offline this step shows nothing, yet the start-up chain still omits the sale if the calendar
    // was claimable.
    if (calendarRewardPopUp && ConnectivityManager::CheckInternetConnectionManualy() &&
        CalendarRewardDataExtension::isClaimableNow()) {
        ShowThen(*calendarRewardPopUp, std::move(completion));
    } else {
        Run(completion);
    }
}

void PopUpsHelper::PresentCalendarRewardsPopUp() {
    if (calendarRewardPopUp) calendarRewardPopUp->Show(true);
}

void PopUpsHelper::HandleEpicJackpotAnouncment(Completion completion) {
    if (!epicJackpotAnouncment || !DataManager::IsEpicJackpot()) {
        Run(completion);
        return;
    }
    // A reference, so the assignment below updates the player's data. One showing per jackpot:
    // with a start at 1000 and a stamp of 900 it shows at 1200 and stores 1200, which blocks it
    // until a jackpot starts after 1200.
    int64_t& presented = DataManager::Instance().Data.backend.adPresentation.LastEpicJackpotAnouncmentPresented;
    if (presented >= DataManager::EpicJackpotStartTime()) {
        Run(completion);
        return;
    }
    presented = Utils::CurrentUnixTime();
    ShowThen(*epicJackpotAnouncment, std::move(completion));
}

void PopUpsHelper::HandleAdjoeCoinReward(Completion completion) {
    if (adjoeRewardClaimPopUp && DataManager::CanClaimAdjoeReward()) {
        adjoeRewardClaimPopUp->ShowAndClaimReward(std::move(completion));
    } else {
        Run(completion);
    }
}

void PopUpsHelper::PresentSalePopUp(bool useRestrictions, Completion completion) {
    const GameInfo& data = DataManager::Instance().Data;
    const int64_t now = Utils::CurrentUnixTime();
    // With a last showing at 1000 and a minimum of 600, time 1600 is still held back and 1601
    // passes. At least two sessions and three lobby displays are needed too. A purchase blocks the
    // sale even without restrictions.
    const bool heldBack =
        useRestrictions &&
        (now <= data.backend.adPresentation.LastSalePopupShownTime + data.remoteConfigData.MinTimeBetweenSalePopup ||
         data.backend.userData.gameStats.SessionsTotal < 2 || DataManager::SelectMapTimesShownThisSession < 3);
    if (!salePopUp || data.backend.userData.gameStats.IapPurchases >= 1 || heldBack) {
        Run(completion);
        return;
    }
    platform::Log::Line("POPUPS: Showing Sale Popup");
    ShowThen(*salePopUp, std::move(completion));
}

void PopUpsHelper::HideAllPopUps() {
    if (!PopUpManager::instance) return;
    // A copy, so the loop stays valid if closing a popup takes it out of activePopUps.
    const std::vector<BasePopUp*> up = PopUpManager::instance->activePopUps;
    for (BasePopUp* popUp : up) popUp->Show(false);
}

void PopUpsHelper::ShowThen(BasePopUp& popUp, Completion completion) {
    // Replaces any earlier closeAction, so showing a popup again while a chain waits on it drops
    // that chain's continuation. It is set before Show() so that it is in place however soon the
    // popup closes.
    popUp.closeAction = std::move(completion);
    popUp.Show(true);
}

}  // namespace orv
