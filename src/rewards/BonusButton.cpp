#include "rewards/BonusButton.h"

#include "lobby/CoinGranter.h"
#include "online/BackendHandler.h"
#include "online/ConnectivityManager.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameManager.h"
#include "rewards/Utils.h"
#include "telemetry/AnalyticsEventLogger.h"

namespace orv {

BonusButton::BonusButton(std::string name)
    : Node(std::move(name)), self_(std::make_shared<BonusButton*>(this)) {}

BonusButton::~BonusButton() { *self_ = nullptr; }

bool BonusButton::canClaim() {
    return DataManager::CanClaimHourlyBonus() && !DataManager::Instance().fakeClamedHourlyBonusState;
}

uint64_t BonusButton::BonusCoins() {
    const int32_t coins = DataManager::Instance().Data.remoteConfigData.BonusCoins;
    return coins > 0 ? static_cast<uint64_t>(coins) : 0;
}

void BonusButton::Start() {
    if (coinImage) {
        coinPosition_ = coinImage->anchoredPosition;
        coinScale_ = coinImage->scale;
    }
    if (button) {
        button->RemoveAllClickHandlers();
        button->AddClickHandler([this] { ClaimBonus(); });
        if (coinAttractorPlayer) button->AddClickHandler([this] { coinAttractorPlayer->OnGrant(); });
    }
    UpdateButtonState(canClaim());
}

void BonusButton::UpdateButtonState(bool claimable) {
    const bool ready = claimable && !DataManager::Instance().fakeClamedHourlyBonusState;
    previousClaimStatus = ready;
    if (vfx) vfx->active = ready;
    if (animator) animator->speed = ready ? 1.0f : 0.0f;
    float alpha = 1;
    if (ready) {
        if (button) {
            button->interactable = true;
            button->picture = readyBG;
        }
        if (text) text->SetText(isInStore ? "Claim\nBonus" : "Bonus\nReady");
    } else {
        if (button) {
            button->interactable = false;
            button->picture = onTimerBG;
        }
        if (text) text->SetText(Utils::hourlyBonusButtonTimerString());
        if (coinImage) {
            coinImage->scale = coinScale_;
            coinImage->anchoredPosition = coinPosition_;
        }
        alpha = disabledAlpha;
    }
    if (text) text->color = platform::ui::Color{1, 1, 1, alpha};
    if (coinImage) coinImage->color = platform::ui::Color{1, 1, 1, alpha};
}

void BonusButton::Update(float deltaTime, float unscaledDeltaTime) {
    Node::Update(deltaTime, unscaledDeltaTime);
    const bool claimable = canClaim();
    if (claimable != previousClaimStatus) {
        if (claimable) {
            if (IInGameBanner* banner = Collaborators::Shared().OrvInnerNotificationPopUp) {
                banner->NotifyHourlyBonusReady();
            }
        }
        UpdateButtonState(claimable);
        return;
    }
    if ((!DataManager::CanClaimHourlyBonus() || DataManager::Instance().fakeClamedHourlyBonusState) && text) {
        text->SetText(Utils::hourlyBonusButtonTimerString());
    }
}

void BonusButton::ClaimBonus() {
    DataManager& dm = DataManager::Instance();
    if (dm.fakeClamedHourlyBonusState || !DataManager::CanClaimHourlyBonus()) return;
    if (!ConnectivityManager::CheckInternetConnectionManualy()) return;
    dm.fakeClamedHourlyBonusState = true;
    AnalyticsEventLogger::LogBonusCollectTapped();
    UpdateButtonState(DataManager::CanClaimHourlyBonus());
    EventManager::CoinsHaveBeenAdded(BonusCoins(), dm.Data.backend.userData.TotalCoins);
    if (coinAttractorPlayer) coinAttractorPlayer->coinsGranted = BonusCoins();

    auto done = [self = self_](bool success, uint64_t) {
        if (success && GameManager::instance && GameManager::instance->notificationManager) {
            GameManager::instance->notificationManager->SetupLocalNotifications();
        }
        if (DataManager::HasInstance()) DataManager::Instance().fakeClamedHourlyBonusState = false;
        if (*self) (*self)->UpdateButtonState(DataManager::CanClaimHourlyBonus());
    };
    if (!BackendHandler::HasInstance()) {
        done(false, 0);
        return;
    }
    BackendHandler::Instance().PerformClaimBonus(done);
}

}  // namespace orv
