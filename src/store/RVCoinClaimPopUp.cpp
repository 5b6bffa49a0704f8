/*
 * Carries the claim round after rewarded videos in givenReward, bonusToApply and presentExtended.
 * Present adds each video's pay to the running total, credits the bonus left waiting by the
 * previous presentation, and opens the popup after a short delay. WatchAnotherAd closes the popup
 * but keeps those three values, so the next Present builds on them. ClaimReward passes the total
 * on through coinsGranted and resets them for a new round.
 */
#include "store/RVCoinClaimPopUp.h"

#include "gameui/PopUpPanel.h"
#include "gameui/TablePictures.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameManager.h"
#include "store/OrvAdsManager.h"

namespace orv {

using namespace platform::ui;

namespace {
const RemoteConfigDataSet& Config() { return DataManager::Instance().Data.remoteConfigData; }
}  // namespace

RVCoinClaimPopUp::RVCoinClaimPopUp() : BasePopUp("RVCoinClaimPopUp") {
    instance = this;
    isCoinGranter = true;
    Image& panel = PopUpPanel::Build(*this, "RVCoinClaimPanel", {640, 380}, "FREE COINS");
    grantSpawn = &panel;
    simpleLabel = &PopUpPanel::AddText(panel, "RVClaimSimpleText", 1.1f);
    simpleLabel->Stretch(40, 70, 40, 100);
    extendedLabel = &PopUpPanel::AddText(panel, "RVClaimExtendedText", 1.1f);
    extendedLabel->Stretch(40, 70, 40, 100);
    watchButton = &PopUpPanel::AddButton(panel, "RVClaimWatch", "Watch", TablePictures::kActionButton, -130, 220);
    watchButton->AddClickHandler([this] { WatchAnotherAd(); });
    claimButton = &PopUpPanel::AddButton(panel, "RVClaimClaim", "CLAIM", TablePictures::kButton, 130, 220);
    claimButton->AddClickHandler([this] { ClaimReward(); });
    SetupWindows();
}

RVCoinClaimPopUp::~RVCoinClaimPopUp() {
    // A newer popup may already have registered itself, and its pointer must survive this one's
    // destruction.
    if (instance == this) instance = nullptr;
}

void RVCoinClaimPopUp::SetupWindows() {
    // HasInstance() comes first because Config() goes through DataManager::Instance(); without a
    // data manager the simple layout is chosen.
    presentExtended = DataManager::HasInstance() && Config().IsRvCoinClaimPopupExtended && OrvAdsManager::IsAnyAdReady();
    ShowLayout();
}

void RVCoinClaimPopUp::ShowLayout() {
    simpleLabel->active = !presentExtended;
    extendedLabel->active = presentExtended;
    watchButton->active = presentExtended;
    // Alone, the claim button sits in the middle.
    claimButton->anchoredPosition.x = presentExtended ? 130 : 0;
}

void RVCoinClaimPopUp::Present(uint64_t newReward) {
    givenReward += newReward;
    // A nonzero bonus means an earlier presentation has not been claimed. With a pay of 100 and a
    // bonus of 50, the first video makes givenReward 100 and the second 100 + 100 + 50 = 250; only
    // the 50 is credited here. SetupWindows is skipped then, so the layout flipped by the last
    // presentation stands.
    if (bonusToApply != 0) {
        givenReward += bonusToApply;
        GameManager::AddCoins(bonusToApply, "RVStreakBonusAmount", true);
    } else {
        SetupWindows();
    }
    platform::Runtime* runtime = platform::Runtime::Current();
    auto present = [this, newReward] {
        platform::Log::Line("[RVCoinClaimPopUp] Present");
        reward = newReward;
        ShowLayout();
        const std::string amount = std::to_string(givenReward);
        simpleLabel->SetText("You earned\n<size=68><sprite=0> <color=#FBCB45>" + amount + "</color>\n</size>" +
                             (isSecondWatch ? "Congratulations!" : "For watching a <color=#FBCB45>Video"));
        const uint64_t next = Config().RVStreakBonusAmount + static_cast<uint64_t>(std::max(0, Config().RVBonusCoinAmount));
        extendedLabel->SetText("You earned\n<size=68><sprite=0> <color=#FBCB45>" + amount +
                               "</color></size>\nWatch Another and\nGet +<sprite=0><color=#FBCB45> " + std::to_string(next) +
                               "!");
        // Flipped after the layout is applied, for the next video: an extended first presentation
        // is followed by a simple one, which offers only the claim.
        presentExtended = !presentExtended;
        if (!isShowing) Show(true);
        bonusToApply = Config().RVStreakBonusAmount;
    };
    if (runtime)
        presentDelay_ = runtime->After(0.17, present);
    else
        present();
}

void RVCoinClaimPopUp::WatchAnotherAd() {
    if (OrvAdsManager::instance) OrvAdsManager::instance->ShowRewardedVideo();
    Show(false);
    isSecondWatch = true;
}

void RVCoinClaimPopUp::ClaimReward() {
    // The total must be copied before givenReward is zeroed below; the zeroed bonusToApply makes
    // the next Present choose its layout afresh.
    coinsGranted = givenReward;
    EventManager::CoinsGrantedAfterAdOrSupport(reward);
    isSecondWatch = false;
    presentExtended = Config().IsRvCoinClaimPopupExtended;
    givenReward = 0;
    bonusToApply = 0;
    OnGrant();
    Show(false);
}

}  // namespace orv
