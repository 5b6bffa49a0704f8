/*
 * Draws the hourly bonus button and runs its claim. Start wires the tap and draws the first state,
 * Update compares the claim state with the last drawn one each frame, and ClaimBonus starts a
 * claim whose callback draws the outcome. The in-flight flag fakeClamedHourlyBonusState lives in
 * DataManager, so bonus buttons share it: a claim from one turns the others to waiting and blocks
 * another claim until the callback clears it.
 */
#include "rewards/BonusButton.h"

#include "gameui/CoinGranter.h"
#include "online/BackendHandler.h"
#include "online/ConnectivityManager.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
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

// A claim still in flight then skips the redraw and the refusal banner, but clears the shared flag
// all the same.
BonusButton::~BonusButton() { *self_ = nullptr; }

BonusButton& BonusButton::AddTo(platform::ui::Node& parent, const std::string& name, bool isInStore,
                                const std::string& readyPicture, const std::string& timerPicture, float width) {
    return Dress(parent.Add<BonusButton>(name), isInStore, readyPicture, timerPicture, width);
}

BonusButton& BonusButton::Dress(BonusButton& bonus, bool isInStore, const std::string& readyPicture,
                                const std::string& timerPicture, float width) {
    using namespace platform::ui;
    const std::string& name = bonus.Name();
    // A narrow button gives the label its whole width and wears the coin as a badge on
    // its top left corner; a wide one has the coin left of the label.
    const bool narrow = width < 160;
    const float coinSize = narrow ? 26 : 40;
    const Vec2 coinAnchor = narrow ? Vec2{0, 0} : Vec2{0, 0.5f};
    const Vec2 coinPlace = narrow ? Vec2{6, 6} : Vec2{coinSize / 2 + 14, 0};
    // For a wide button the coin's centre is at 40 / 2 + 14 = 34, so it spans 14 to 54 and the
    // label starts at 56. A narrow one starts the label at 4, under the badge.
    const float labelLeft = narrow ? 4 : coinPlace.x + coinSize / 2 + 2;
    bonus.isInStore = isInStore;
    bonus.readyBG = readyPicture;
    bonus.onTimerBG = timerPicture;
    bonus.disabledAlpha = 0.8f;
    Button& button = bonus.Add<Button>(name + "Button", readyPicture);
    button.type = Image::Type::Sliced;
    button.borderScale = 0.5f;
    button.Stretch();
    // The countdown background is the waiting look; no extra dimming on top of it.
    button.disabledLook.tint = Color::White();
    bonus.button = &button;
    Image& glow = button.Add<Image>(name + "Glow", "Lobby_Glow");
    glow.Place(coinAnchor, {0.5f, 0.5f}, coinPlace, {coinSize * 2.3f, coinSize * 2.3f});
    bonus.vfx = &glow;
    Image& coin = button.Add<Image>(name + "Coin", "Icon_Coin");
    coin.preserveAspect = true;
    coin.Place(coinAnchor, {0.5f, 0.5f}, coinPlace, {coinSize, coinSize});
    bonus.coinImage = &coin;
    AnimationClip pulse;
    pulse.name = "BonusReadyPulse";
    pulse.loop = true;
    // The scale goes from 1 to 1.18 and back to 1 at 0.9 seconds, so the loop restarts without a
    // jump.
    pulse.Animate(AnimatedProperty::Scale, Curve{{0, 1}, {0.45f, 1.18f, Ease::EaseOut}, {0.9f, 1, Ease::EaseIn}});
    Animator& animator = coin.GetAnimator();
    animator.AddClip(std::move(pulse));
    // Played once here; afterwards UpdateButtonState runs or freezes the pulse through the
    // animator's speed.
    animator.Play("BonusReadyPulse");
    bonus.animator = &animator;
    Text& label = button.Add<Text>(name + "Label", "", 16);
    label.bold = true;
    label.hAlign = Text::HAlign::Center;
    label.vAlign = Text::VAlign::Middle;
    label.Stretch(labelLeft, 2, 4, 2);
    bonus.text = &label;
    return bonus;
}

bool BonusButton::canClaim() {
    return DataManager::CanClaimHourlyBonus() && !DataManager::Instance().fakeClamedHourlyBonusState;
}

uint64_t BonusButton::BonusCoins() {
    const int32_t coins = DataManager::Instance().Data.remoteConfigData.BonusCoins;
    // A negative configured amount counts as 0; cast directly, -1 would become the largest 64-bit
    // number.
    return coins > 0 ? static_cast<uint64_t>(coins) : 0;
}

void BonusButton::Start() {
    if (coinImage) {
        // The resting pose, which UpdateButtonState restores when the pulse is frozen.
        coinPosition_ = coinImage->anchoredPosition;
        coinScale_ = coinImage->scale;
    }
    if (button) {
        // Lets Start run again, for instance after the attractor is set, without one tap claiming
        // twice.
        button->RemoveAllClickHandlers();
        // Added before the attractor's handler, which reads the claimStarted_ that ClaimBonus
        // sets.
        button->AddClickHandler([this] { ClaimBonus(); });
        // Coins fly only for a tap that started a claim (not offline, not inside the interval).
        if (coinAttractorPlayer) button->AddClickHandler([this] {
            if (claimStarted_) coinAttractorPlayer->OnGrant();
        });
    }
    UpdateButtonState(canClaim());
    // Starting from the present state keeps a bonus that is already due from raising the ready
    // banner on the first frame.
    wasDue_ = DataManager::CanClaimHourlyBonus();
}

std::string BonusButton::WaitingText() {
    std::string countdown = Utils::hourlyBonusButtonTimerString();
    // A claim in flight before the reload brings the next claim time has no countdown yet.
    if (countdown.empty() && DataManager::Instance().fakeClamedHourlyBonusState) return kClaimingText;
    return countdown;
}

void BonusButton::UpdateButtonState(bool claimable) {
    // The flag is tested here as well because ClaimBonus passes only whether the bonus is due,
    // which can still be true while its claim is in flight.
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
        if (text) text->SetText(WaitingText());
        if (coinImage) {
            // With speed 0 the pulse stops wherever it was, perhaps at scale 1.18, so the coin is
            // put back by hand.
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
    // The ready banner follows the clock reaching the claim time, not the end of a refused
    // claim, which has its own message.
    const bool turnedDue = DataManager::CanClaimHourlyBonus() && !wasDue_;
    wasDue_ = DataManager::CanClaimHourlyBonus();
    // A claim started or ended by another button is noticed here too, through the shared flag.
    if (claimable != previousClaimStatus) {
        if (claimable && turnedDue) {
            if (IInGameBanner* banner = Collaborators::Shared().OrvInnerNotificationPopUp) {
                banner->NotifyHourlyBonusReady();
            }
        }
        UpdateButtonState(claimable);
        return;
    }
    // The countdown text changes while the state stays the same, so the label is rewritten each
    // waiting frame.
    if ((!DataManager::CanClaimHourlyBonus() || DataManager::Instance().fakeClamedHourlyBonusState) && text) {
        text->SetText(WaitingText());
    }
}

void BonusButton::ClaimBonus() {
    DataManager& dm = DataManager::Instance();
    // Reset before the early returns, so a tap that is turned down leaves it false and no coins
    // fly.
    claimStarted_ = false;
    if (dm.fakeClamedHourlyBonusState || !DataManager::CanClaimHourlyBonus()) return;
    if (!ConnectivityManager::CheckInternetConnectionManualy()) return;
    // Set only after the checks, since a return above has no callback to clear it, and before the
    // redraw, which needs it to show the waiting look.
    dm.fakeClamedHourlyBonusState = true;
    claimStarted_ = true;
    AnalyticsEventLogger::LogBonusCollectTapped();
    UpdateButtonState(DataManager::CanClaimHourlyBonus());
    // Announces the coins next to the balance as it still stands; this method does not write
    // TotalCoins.
    EventManager::CoinsHaveBeenAdded(BonusCoins(), dm.Data.backend.userData.TotalCoins);
    if (coinAttractorPlayer) coinAttractorPlayer->coinsGranted = BonusCoins();

    auto done = [self = self_](bool success, uint64_t) {
        if (success && GameManager::instance && GameManager::instance->notificationManager) {
            GameManager::instance->notificationManager->SetupLocalNotifications();
        }
        // Only the button that made the claim tells the player; its coins were never credited.
        if (!success && *self) {
            if (IInGameBanner* banner = Collaborators::Shared().OrvInnerNotificationPopUp) banner->NotifyHourlyBonusClaimRefused();
        }
        // Cleared even when the button is gone, or the other bonus buttons would stay blocked. It
        // has to come before the redraw, which would otherwise draw the waiting look again.
        if (DataManager::HasInstance()) DataManager::Instance().fakeClamedHourlyBonusState = false;
        if (*self) (*self)->UpdateButtonState(DataManager::CanClaimHourlyBonus());
    };
    // Without a backend client the claim ends as a refused one: the flag is cleared and the button
    // redrawn at once.
    if (!BackendHandler::HasInstance()) {
        done(false, 0);
        return;
    }
    BackendHandler::Instance().PerformClaimBonus(done);
}

}  // namespace orv
