/*
 * Connects the table's buttons, cards and labels to the round, which decides what is allowed and
 * what is paid. A tap handler asks the round to act, starts a card animation if the round agrees,
 * and the animation's end callback takes the next step: after a deal the round is told the cards
 * are out, after a draw or a double-up pick GameResult shows the outcome. In the other direction
 * the round reports states through onState, and ShowState sets the buttons and labels to match.
 * StartUp has to run before play, since it opens the round.
 */
#include "table/GamePlayManager.h"

#include <algorithm>

#include "lobby/RateMePopUp.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/Utils.h"
#include "rules/EnumExtensions.h"
#include "rules/GameManagmentSettings.h"
#include "rules/StaticDefines.h"
#include "table/CardHandler.h"
#include "table/CashLabelAnimator.h"
#include "table/CoinDenominationPopUp.h"
#include "table/GamePlayAnimationLayerController.h"
#include "table/GamePlayBotBarController.h"
#include "table/GamePlayMessageUI.h"
#include "table/GamePlaySceneUIManager.h"
#include "table/GamePlayTopBarController.h"
#include "table/HandsPanel.h"
#include "table/ICollectReminder.h"
#include "table/IJackpotWinPopUp.h"
#include "table/TableCoach.h"
#include "table/NotEnoughCoinsPopUp.h"
#include "telemetry/AnalyticsEventLogger.h"

namespace orv {

using platform::Log;

GamePlayManager::GamePlayManager(GamePlaySceneUIManager& ui, CardHandler& cards)
    : round(cards),
      GamePlaySceneUIManager_(&ui),
      stateManager(round.stateManager),
      cardHandler(&cards),
      payout(round.payout),
      data(round.data),
      history(round.history) {
    instance = this;
    round.onState = [this](GameState state) { ShowState(state); };
}

// Pending jackpot callbacks hold their own copy of alive_ and look at it before touching the
// manager, so it is set false first. instance is cleared only when no newer manager has replaced
// it.
GamePlayManager::~GamePlayManager() {
    *alive_ = false;
    round.onState = {};
    if (instance == this) instance = nullptr;
}

LocalSettings& GamePlayManager::localSettings() const { return DataManager::Instance().Data.localSettings; }

uint64_t GamePlayManager::TotalBet() const { return round.TotalBet(); }

float GamePlayManager::flipSpeed() {
    const auto& factors = StaticDefines::CardFlipSpeedMultiplyers;
    const int32_t setting = DataManager::Instance().Data.localSettings.CardFlipSpeedGetter();
    return factors[static_cast<size_t>(std::clamp(setting, 0, static_cast<int32_t>(factors.size()) - 1))];
}

// A larger factor gives a shorter time: a factor of 2 turns 0.12 into 0.06.
double GamePlayManager::singleCardFlipSpeed() const { return 0.12 / flipSpeed(); }

double GamePlayManager::allCardFlipSpeed() const { return 0.3 / flipSpeed(); }

int32_t GamePlayManager::gameModeJorkerCount() const { return Utils::JokerCount(DataManager::CurrentGameMode); }

void GamePlayManager::PlaySound(const std::string& clip) const {
    if (GamePlaySceneUIManager_->services.playSound) GamePlaySceneUIManager_->services.playSound(clip);
}

void GamePlayManager::Vibrate() const {
    if (GamePlaySceneUIManager_->services.vibrate) GamePlaySceneUIManager_->services.vibrate();
}

// The order matters. The card handler gets its manager before it is enabled, and the round opens
// before payout is read. botBarController->StartUp turns the double-up off, so HandleState follows
// it and can offer it again. ResumeSavedRound comes last because it may write the label that is
// cleared just before it.
void GamePlayManager::StartUp() {
    GamePlaySceneUIManager& ui = *GamePlaySceneUIManager_;
    cardHandler->gamePlayManager = this;
    cardHandler->OnEnable();
    round.Open();
    AnalyticsEventLogger::LogGameModeEntered(DataManager::CurrentGameMode);
    ui.dealerLabel->active = false;
    Log::Line("[GamePlayManager] Start DataManager.CurrentGameMode: " +
              EnumExtensions::GetName(DataManager::CurrentGameMode) +
              " GameManagmentSettings.Instance: " + std::string(GameManagmentSettings::GameSettingsFileName));
    if (payout) {
        ui.topBarController->SetupTable(*payout);
        if (ui.coach) ui.coach->Open(DataManager::CurrentGameMode, *payout);
    } else {
        Log::Error("[GamePlayManager] no paytable for " + EnumExtensions::GetName(DataManager::CurrentGameMode));
        ui.topBarController->SetupTable(GameModePayout{});
    }
    ui.botBarController->StartUp();
    HandleState(stateManager.gameState);
    ui.midleLabel->SetText("");
    ui.messageUI->Hide();
    ResumeSavedRound();
}

// The interstitial and the bonus reminder exclude each other: with the ad unit on, the reminder is
// not asked for, even if no ads manager is set.
void GamePlayManager::OnStart() {
    const DataManager& dm = DataManager::Instance();
    if (dm.Data.remoteConfigData.IsGameStartAdUnitOn) {
        Log::Line("ADS: Calling showInterstitial from GameStartLayer load");
        if (IInterstitialAds* ads = Collaborators::Shared().OrvAdsManager) ads->ShowInterstitial();
    } else if (ICollectReminder* reminder = GamePlaySceneUIManager_->bonusReady) {
        reminder->PromptCollectIfBonusReady();
    }
}

void GamePlayManager::OnDeal() {
    PlaySound("tap");
    Vibrate();
    GamePlaySceneUIManager& ui = *GamePlaySceneUIManager_;
    switch (round.Deal()) {
        case TableRound::DealOutcome::OutOfCoins: ui.outOfCoins->Show(true); return;
        case TableRound::DealOutcome::NotNow: return;
        case TableRound::DealOutcome::Dealt: break;
    }
    ui.coinLabel->SetCurrentTotalCashCount();
    cardHandler->ShowCards(singleCardFlipSpeed(), [this] { OnCardsFlipCompletion(); });
    ui.midleLabel->active = false;
    ui.messageUI->Hide();
}

// Ends both the deal's and the draw's flip. The state tells them apart: DRAWING means the final
// cards are up, anything else that the first hand has just been shown.
void GamePlayManager::OnCardsFlipCompletion() {
    if (stateManager.gameState == GameState::DRAWING) {
        GameResult();
    } else {
        round.Dealt();
    }
}

void GamePlayManager::OnDraw() {
    GamePlaySceneUIManager_->messageUI->Hide();
    PlaySound("tap");
    Vibrate();
    if (stateManager.gameState != GameState::CAN_DRAW) return;
    // The coach may ask first about a hold worth less than the best.
    TableCoach* coach = GamePlaySceneUIManager_->coach.get();
    // MayDraw returning false means the draw is put off, and the callback may run it later. The
    // state is checked again in there because the round can have moved on while the question was
    // open.
    if (coach && !coach->MayDraw([this] {
            if (stateManager.gameState == GameState::CAN_DRAW) Draw();
        })) {
        return;
    }
    Draw();
}

void GamePlayManager::Draw() {
    // Recorded before round.Draw, while the open round is still as the player left it.
    if (TableCoach* coach = GamePlaySceneUIManager_->coach.get()) coach->RecordDraw(round.OpenRound());
    if (!round.Draw()) return;
    if (GamePlaySceneUIManager_->handsPanel) GamePlaySceneUIManager_->handsPanel->Refresh();
    cardHandler->ShowCards(singleCardFlipSpeed(), [this] { OnCardsFlipCompletion(); });
}

void GamePlayManager::ChangeButtonState(bool isDraw) {
    GamePlaySceneUIManager& ui = *GamePlaySceneUIManager_;
    ui.botBarController->SetActionMode(isDraw);
    // The action button is left out and keeps its own interactivity. A tap on it while the dealt
    // cards still flip is turned away by the state check in OnDraw.
    SetBarsInteractable(!isDraw, false);
}

void GamePlayManager::SetBarsInteractable(bool interactable, bool includeActionButton) {
    GamePlaySceneUIManager& ui = *GamePlaySceneUIManager_;
    ui.botBarController->SetInteractivityAllButActionButton(interactable, includeActionButton);
    ui.topBarController->SetButtonInteractivity(interactable);
    ui.topHomeButton->interactable = interactable;
}

void GamePlayManager::HandleState(GameState state) { round.HandleState(state); }

void GamePlayManager::ShowState(GameState state) {
    GamePlaySceneUIManager& ui = *GamePlaySceneUIManager_;
    if (ui.coach) ui.coach->OnState(state);
    if (ui.handsPanel) ui.handsPanel->Refresh();
    switch (state) {
        case GameState::CAN_DEAL:
            ChangeButtonState(false);
            // ChangeButtonState(false) has just enabled the double-up with the other buttons, so
            // the real offer is applied after it.
            ui.botBarController->SetDoubleUpButtonInteractability(round.DoubleUpOffered());
            break;
        case GameState::CAN_DRAW: {
            const Hand hand = cardHandler->CheckHand(state, data.currentCardIndex, data.DoubleDownsInARow);
            // Only a preview of what the dealt cards would pay: a hand worth nothing is not
            // announced.
            if (GetWinCoins(hand) != 0) {
                ui.topBarController->SetSelectedHand(hand);
                ui.midleLabel->SetText(EnumExtensions::GetDescription(hand));
                ui.midleLabel->active = true;
                PlaySound("flopGoodHand");
            }
            break;
        }
        case GameState::DEALING:
            ui.dealerLabel->active = false;
            ChangeButtonState(true);
            ui.HideWinnings();
            cardHandler->CloseAllCards();
            ui.topBarController->SetSelectedHand(Hand::NONE);
            break;
        case GameState::DRAWING:
            ChangeButtonState(true);
            ui.HideWinnings();
            ui.topBarController->SetSelectedHand(Hand::NONE);
            break;
        case GameState::ON_DOUBLE:
            cardHandler->CloseAllCards();
            ui.HideWinnings();
            ui.topBarController->SetSelectedHand(Hand::NONE);
            // Locks the action button too; OnDoubleDownCardClicked unlocks everything once the
            // remaining cards are open.
            SetBarsInteractable(false, true);
            break;
        case GameState::ON_SELECT_DOUBLE:
        case GameState::COLLECT:
            break;
    }
}

uint64_t GamePlayManager::GetWinCoins(Hand hand) const { return round.GetWinCoins(hand); }

// The kind of win picks the counting routine, and each ends differently: regular and double-up
// wins bring the rating popup and the ad check after the count, the jackpot has its own claim, and
// a loss goes to the ad check at once.
void GamePlayManager::GameResult() {
    round.TakeResult([this](const TableRound::Result& result) {
        GamePlaySceneUIManager& ui = *GamePlaySceneUIManager_;
        if (result.won != 0) {
            ui.midleLabel->SetText(EnumExtensions::GetDescription(result.hand));
            ui.topBarController->SetSelectedHand(result.hand);
            if (result.win == TableRound::Win::Jackpot) {
                JackpotWin();
            } else if (result.win == TableRound::Win::DoubleUp) {
                DoubleUpWin();
            } else {
                RegularWin();
            }
        } else {
            ui.midleLabel->SetText("GAME OVER");
            ShowIntersticialAfterDrawIfPossible();
        }
        ui.midleLabel->active = true;
        ui.messageUI->Show(EnumExtensions::GetDescription(DataManager::CurrentGameMode));
        if (ui.handsPanel) ui.handsPanel->ShowWins();
    });
}

// The win is credited by the round; the coin label counts it up.
void GamePlayManager::RegularWin() {
    GamePlaySceneUIManager_->coinLabel->AnimateCoinAdditionWithoutAddingWithTotalBet(
        data.coinWinCount, TotalBet(), [this] { AfterWinCount(); }, localSettings().CoinDenomination);
}

// Counts with the denomination saved at the deal, since the setting is not what the doubles pay
// with. Level 5 and a saved denomination of 25 give a bet of 125.
void GamePlayManager::DoubleUpWin() {
    GamePlaySceneUIManager_->coinLabel->AnimateCoinAdditionWithoutAddingWithTotalBet(
        data.coinWinCount, static_cast<uint64_t>(localSettings().CreditBetIndex) * data.savedDenomination,
        [this] { AfterWinCount(); }, data.savedDenomination);
}

void GamePlayManager::AfterWinCount() {
    RateMePopUp::ShowRatingsPopUpIfPossible();
    ShowIntersticialAfterDrawIfPossible();
}

// The claim's answer and the closing of the popup can come in either order, so both share one
// Claim record. If the answer is in when the popup closes, the paid amount is counted up; if not,
// the estimate in shown is used, and a later answer starts no second count. With an estimate of
// 5000 and 4800 paid, closing after the answer counts 4800 and closing before it 5000.
void GamePlayManager::JackpotWin() {
    GamePlaySceneUIManager& ui = *GamePlaySceneUIManager_;
    ui.animationLayer->ShowFireworks();
    const uint64_t shown = DataManager::JackpotReward();
    struct Claim {
        bool completed = false;
        bool closed = false;
        uint64_t paid = 0;
    };
    auto claim = std::make_shared<Claim>();
    IJackpotWinPopUp* popup = ui.jackpotWinPopUp;
    auto countPaid = [this, alive = alive_, claim] {
        // The manager may be gone by now; alive is a copy that can still be read.
        if (!*alive) return;
        GamePlaySceneUIManager_->coinLabel->AnimateCoinAdditionWithoutAddingWithTotalBet(claim->paid, 0, {},
                                                                                         data.savedDenomination);
    };
    const bool asked = round.ClaimJackpot([claim, popup, shown, countPaid](JackpotClaimOutcome outcome, uint64_t amount) {
        claim->completed = true;
        claim->paid = amount;
        // An unanswered claim has no amount to show: the popup keeps its estimate.
        if (popup && outcome != JackpotClaimOutcome::Unanswered) {
            popup->CorrectAmount(amount, outcome == JackpotClaimOutcome::Paid);
        }
        Log::Line("PerformClaimJackpotCoins : " + std::to_string(amount) + " j: " + std::to_string(shown));
        // Without a popup there is nothing to close: the balance counts up now.
        if (!popup) countPaid();
    });
    // Nothing to present when no claim was asked for or there is no popup; without a popup the
    // answer itself starts the count.
    if (!asked || !popup) return;
    popup->Present(shown, [this, alive = alive_, claim, shown, countPaid] {
        if (!*alive) return;
        claim->closed = true;
        if (claim->completed) {
            countPaid();
        } else {
            GamePlaySceneUIManager_->coinLabel->AnimateCoinAdditionWithoutAdding(shown, round.Balance());
        }
    });
}

void GamePlayManager::ShowIntersticialAfterDrawIfPossible() {
    const DataManager& dm = DataManager::Instance();
    // No ad after a double-up, for a player with purchases, or with the ad unit off. A loss and a
    // finished win count both end up here.
    if (data.IsDoubleDownNow || dm.Data.backend.userData.gameStats.IapPurchases != 0 ||
        !dm.Data.remoteConfigData.IsDrawCountAdUnitOn) {
        return;
    }
    Log::Line("ADS: Calling showInterstitial from post-draw logic");
    if (IInterstitialAds* ads = Collaborators::Shared().OrvAdsManager) ads->ShowInterstitial();
}

void GamePlayManager::OnDouble() {
    if (stateManager.gameState != GameState::CAN_DEAL) return;
    GamePlaySceneUIManager& ui = *GamePlaySceneUIManager_;
    // Only a live double-up (a win to stake, fewer than five doubles, no jackpot) is played.
    if (!ui.botBarController->DoubleUpButton->interactable || !round.Double()) return;
    ui.messageUI->Hide();
    cardHandler->CloseAllCards();
    ui.coinLabel->SetCurrentTotalCashCount();
    ui.midleLabel->SetText("Select higher card");
    ui.midleLabel->active = true;
    ui.dealerLabel->active = true;
    // Slot 0 is the dealer's card. The other slots become pickable only once it is face up, so
    // there is no picking before the card to beat is known.
    cardHandler->cardSlots[0]->PerformFlip([this] {
        round.DealerCardShown();
        for (size_t i = 1; i < cardHandler->cardSlots.size(); ++i) cardHandler->cardSlots[i]->SetPickable(true);
    });
}

void GamePlayManager::OnDoubleDownCardClicked(int32_t card) {
    if (!round.Pick(card)) return;
    Vibrate();
    // Locks every slot before the flip starts, so a second tap cannot pick another card while it
    // runs.
    for (const auto& slot : cardHandler->cardSlots) slot->SetPickable(false);
    cardHandler->cardSlots[static_cast<size_t>(card)]->SetPicked();
    PlaySound("cardOverTurn");
    cardHandler->cardSlots[static_cast<size_t>(card)]->PerformFlip([this] {
        const Hand pick = round.Evaluate(GameState::ON_SELECT_DOUBLE);
        GamePlaySceneUIManager_->midleLabel->SetText(pick == Hand::NONE ? "GAME OVER"
                                                                        : EnumExtensions::GetDescription(pick));
        cardHandler->OpenNotOpenedCards(allCardFlipSpeed(), [this] {
            // This also enables the double-up, so it runs before GameResult: a CAN_DEAL state
            // shown after it then has the last word on that button.
            SetBarsInteractable(true, true);
            GameResult();
        });
    });
}

void GamePlayManager::OnCoinIndexSub() {
    PlaySound("tap");
    Vibrate();
    if (stateManager.gameState != GameState::CAN_DEAL) return;
    int32_t& level = localSettings().CreditBetIndex;
    level = level + 1;
    // Wraps around after the top level: 4 gives 5 and 5 gives 1. A saved level out of range, such
    // as 9, also ends up at 1.
    if (level < 1 || level > 5) level = 1;
    DataManager::Instance().SaveGameInfo(false, true);
    EventManager::BetIndexChanged();
}

void GamePlayManager::OnCoinIndexPlus() {
    PlaySound("tap");
    Vibrate();
    if (stateManager.gameState != GameState::CAN_DEAL) return;
    localSettings().CreditBetIndex = 5;
    DataManager::Instance().SaveGameInfo(false, true);
    EventManager::BetIndexChanged();
}

void GamePlayManager::OnDenominationClick() {
    PlaySound("tap");
    Vibrate();
    if (stateManager.gameState != GameState::CAN_DEAL) return;
    GamePlaySceneUIManager_->denominationPopUp->Show(true);
}

void GamePlayManager::OnHandsClick(int32_t hands) {
    PlaySound("tap");
    Vibrate();
    if (round.ChooseHandCount(hands) && GamePlaySceneUIManager_->handsPanel) GamePlaySceneUIManager_->handsPanel->Refresh();
}

void GamePlayManager::FinishRound() { round.FinishRound(); }

void GamePlayManager::OnCardsChanged() {
    round.OnCardsChanged();
    if (GamePlaySceneUIManager_->handsPanel) GamePlaySceneUIManager_->handsPanel->Refresh();
}

bool GamePlayManager::SettleSavedRound() { return round.SettleSavedRound(); }

// Puts a saved round back on the table and returns whether there was one. A double-up waiting for
// its pick gets its labels and pickable slots back; other rounds go back to draw mode.
bool GamePlayManager::ResumeSavedRound() {
    const std::optional<RoundInProgress> saved = round.Resume();
    if (!saved) return false;
    GamePlaySceneUIManager& ui = *GamePlaySceneUIManager_;
    if (saved->State == static_cast<int32_t>(GameState::ON_SELECT_DOUBLE)) {
        ui.midleLabel->SetText("Select higher card");
        ui.midleLabel->active = true;
        ui.dealerLabel->active = true;
        for (size_t i = 1; i < cardHandler->cardSlots.size(); ++i) cardHandler->cardSlots[i]->SetPickable(true);
        // Picks are slots 1 to 4, as 0 is the dealer. A stored pick is replayed through the tap
        // path, after the slots are set up, and any other value waits for a new tap.
        if (saved->Picked >= 1 && saved->Picked <= 4) OnDoubleDownCardClicked(saved->Picked);
        return true;
    }
    ChangeButtonState(true);
    // The draw had already begun when the round was saved, so this calls Draw directly and skips
    // the coach's question.
    if (saved->State == static_cast<int32_t>(GameState::DRAWING)) Draw();
    return true;
}

}  // namespace orv
