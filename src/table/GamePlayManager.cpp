#include "table/GamePlayManager.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "lobby/RateMePopUp.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameManager.h"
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
#include "table/ICollectReminder.h"
#include "table/IJackpotWinPopUp.h"
#include "table/TableCoach.h"
#include "table/NotEnoughCoinsPopUp.h"
#include "telemetry/AnalyticsEventLogger.h"

namespace orv {

using platform::Log;

namespace {

constexpr uint64_t kForcedSaveAbove = 5000;

std::vector<Card> ToVector(const std::array<Card, 5>& cards) { return {cards.begin(), cards.end()}; }

// 32 random hex digits; not the shared generator, so a seeded run deals the same cards.
std::string NewClaimId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    for (int i = 0; i < 32; ++i) id += kHex[device() % 16];
    return id;
}

}  // namespace

GamePlayManager::GamePlayManager(GamePlaySceneUIManager& ui, CardHandler& cards)
    : GamePlaySceneUIManager_(&ui), stateManager(this), cardHandler(&cards) {
    instance = this;
}

GamePlayManager::~GamePlayManager() {
    *alive_ = false;
    FinishRound();
    if (jackpotRound_ && DataManager::HasInstance()) history.Append(*jackpotRound_);
    if (instance == this) instance = nullptr;
}

LocalSettings& GamePlayManager::localSettings() const { return DataManager::Instance().Data.localSettings; }

uint64_t GamePlayManager::Balance() const { return DataManager::Instance().Data.backend.userData.TotalCoins; }

uint64_t GamePlayManager::TotalBet() const {
    return static_cast<uint64_t>(std::max(localSettings().CreditBetIndex, 0)) * data.savedDenomination;
}

float GamePlayManager::flipSpeed() {
    const auto& factors = StaticDefines::CardFlipSpeedMultiplyers;
    const int32_t setting = DataManager::Instance().Data.localSettings.CardFlipSpeedGetter();
    return factors[static_cast<size_t>(std::clamp(setting, 0, static_cast<int32_t>(factors.size()) - 1))];
}

double GamePlayManager::singleCardFlipSpeed() const { return 0.12 / flipSpeed(); }

double GamePlayManager::allCardFlipSpeed() const { return 0.3 / flipSpeed(); }

int32_t GamePlayManager::gameModeJorkerCount() const { return Utils::JokerCount(DataManager::CurrentGameMode); }

void GamePlayManager::PlaySound(const std::string& clip) const {
    if (GamePlaySceneUIManager_->services.playSound) GamePlaySceneUIManager_->services.playSound(clip);
}

void GamePlayManager::Vibrate() const {
    if (GamePlaySceneUIManager_->services.vibrate) GamePlaySceneUIManager_->services.vibrate();
}

void GamePlayManager::RebuildDeck(int32_t jokers) {
    cardHandler->stackedCards.clear();
    cardHandler->deck.InitDeck(jokers);
}

void GamePlayManager::ShuffleRoundDeck() {
    data.roundSeed.reset();
    data.roundStack.clear();
    data.jackpotClaimId.clear();
    IBackendSync* backend = Collaborators::Shared().BackendHandler;
    if (!backend || !DataManager::playerQualifyForJackpot()) return;
    std::optional<JackpotRoundSeed> seed = backend->TakeJackpotSeed();
    if (!seed || !cardHandler->deck.InitDeckFromSeed(gameModeJorkerCount(), seed->seed)) {
        Log::Warning("[GamePlayManager] No usable jackpot round seed at hand: the deck is the device's and a royal "
                     "pays its paytable win");
        return;
    }
    if (!cardHandler->stackedCards.empty()) cardHandler->deck.SetCardsOnTopOfDeck(cardHandler->stackedCards);
    data.roundStack = cardHandler->stackedCards;
    data.roundSeed = std::move(seed);
}

JackpotClaim GamePlayManager::RoundClaim() const {
    JackpotClaim claim;
    claim.claimId = data.jackpotClaimId;
    claim.seed = *data.roundSeed;
    for (const auto& slot : cardHandler->cardSlots) {
        if (slot->card.HasHold) claim.held.push_back(slot->Position());
    }
    claim.stackedCards = data.roundStack;
    claim.denomination = data.savedDenomination;
    claim.betLevel = localSettings().CreditBetIndex;
    claim.gameMode = static_cast<int32_t>(DataManager::CurrentGameMode);
    claim.payTableWin = DataManager::_currentJackpotPayTableWin;
    claim.userName = DataManager::DisplayName();
    return claim;
}

void GamePlayManager::StartUp() {
    FinishRound();
    data = GamePlayData{};
    AnalyticsEventLogger::LogGameModeEntered(DataManager::CurrentGameMode);
    stateManager.OnEnable();
    GamePlaySceneUIManager& ui = *GamePlaySceneUIManager_;
    cardHandler->gamePlayManager = this;
    cardHandler->OnEnable();
    ui.dealerLabel->active = false;
    RebuildDeck(gameModeJorkerCount());
    const GameModePayout* entry =
        GameManagmentSettings::Instance().payouts.FindGameModePayoutByMode(DataManager::CurrentGameMode);
    payout = entry;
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
}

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
    const LocalSettings& settings = localSettings();
    AnalyticsEventLogger::LogGameRoundStarted(DataManager::CurrentGameMode, settings.CoinDenomination,
                                              settings.CreditBetIndex,
                                              static_cast<uint64_t>(std::max(settings.CreditBetIndex, 0)) *
                                                  settings.CoinDenomination);
    PlaySound("tap");
    Vibrate();
    GamePlaySceneUIManager& ui = *GamePlaySceneUIManager_;
    // The round's denomination is taken only once the deal goes ahead: a stray DEAL during a
    // round must not change what that round pays.
    const uint64_t denomination = settings.CoinDenomination;
    if (Balance() < static_cast<uint64_t>(std::max(settings.CreditBetIndex, 0)) * denomination) {
        AnalyticsEventLogger::LogOutOfCoins();
        ui.outOfCoins->Show(true);
        return;
    }
    if (stateManager.gameState != GameState::CAN_DEAL) return;
    data.savedDenomination = denomination;
    FinishRound();
    Log::Line("[OnDeal] " + GameStateName(stateManager.gameState) + " TotalBet: " + std::to_string(TotalBet()));
    stateManager.SetState(GameState::DEALING);
    DataManager& dm = DataManager::Instance();
    dm.Data.backend.userData.gameStats.DrawCount += 1;
    DataManager::currentSessionDrawCount += 1;
    DataManager::drawsSinceLastAdShown += 1;
    const uint64_t bet = TotalBet();
    GameManager::SubstractCoins(bet, "DEALING", false);
    ui.coinLabel->SetCurrentTotalCashCount();

    HandRecord record;
    record.time = platform::Clock::NowUnixSeconds();
    record.variant = DataManager::CurrentGameMode;
    record.denomination = data.savedDenomination;
    record.betLevel = localSettings().CreditBetIndex;
    round_ = std::move(record);

    ShuffleRoundDeck();
    cardHandler->SetShowCardInfo();
    cardHandler->ShowCards(singleCardFlipSpeed(), [this] { OnCardsFlipCompletion(); });
    ui.midleLabel->active = false;
    ui.messageUI->Hide();
}

void GamePlayManager::OnCardsFlipCompletion() {
    if (stateManager.gameState == GameState::DRAWING) {
        GameResult();
    } else if (stateManager.gameState == GameState::DEALING) {
        stateManager.SetState(GameState::CAN_DRAW);
    }
}

void GamePlayManager::OnDraw() {
    GamePlaySceneUIManager_->messageUI->Hide();
    PlaySound("tap");
    Vibrate();
    if (stateManager.gameState != GameState::CAN_DRAW) return;
    // The coach may ask first about a hold worth less than the best.
    TableCoach* coach = GamePlaySceneUIManager_->coach.get();
    if (coach && !coach->MayDraw([this] {
            if (stateManager.gameState == GameState::CAN_DRAW) Draw();
        })) {
        return;
    }
    Draw();
}

void GamePlayManager::Draw() {
    Log::Line("[OnDraw] " + GameStateName(stateManager.gameState));
    if (TableCoach* coach = GamePlaySceneUIManager_->coach.get()) coach->RecordDraw(round_ ? &*round_ : nullptr);
    if (round_) {
        for (const auto& slot : cardHandler->cardSlots) {
            if (slot->card.HasHold) round_->held.push_back(slot->Position());
        }
    }
    stateManager.SetState(GameState::DRAWING);
    cardHandler->SetShowCardInfo();
    cardHandler->ShowCards(singleCardFlipSpeed(), [this] { OnCardsFlipCompletion(); });
}

void GamePlayManager::ChangeButtonState(bool isDraw) {
    GamePlaySceneUIManager& ui = *GamePlaySceneUIManager_;
    ui.botBarController->SetActionMode(isDraw);
    SetBarsInteractable(!isDraw, false);
}

void GamePlayManager::SetBarsInteractable(bool interactable, bool includeActionButton) {
    GamePlaySceneUIManager& ui = *GamePlaySceneUIManager_;
    ui.botBarController->SetInteractivityAllButActionButton(interactable, includeActionButton);
    ui.topBarController->SetButtonInteractivity(interactable);
    ui.topHomeButton->interactable = interactable;
}

void GamePlayManager::HandleState(GameState state) {
    Log::Line("[HandleState] GameState: " + GameStateName(state));
    GamePlaySceneUIManager& ui = *GamePlaySceneUIManager_;
    if (ui.coach) ui.coach->SetHintable(state == GameState::CAN_DRAW);
    switch (state) {
        case GameState::CAN_DEAL: {
            RebuildDeck(gameModeJorkerCount());
            ChangeButtonState(false);
            const bool canDouble = data.coinWinCount != 0 && data.DoubleDownsInARow <= 4 && !data.didWonJackpot;
            ui.botBarController->SetDoubleUpButtonInteractability(canDouble);
            if (!canDouble) {
                data.DoubleDownsInARow = 0;
                FinishRound();
            }
            data.didWonJackpot = false;
            break;
        }
        case GameState::CAN_DRAW: {
            const Hand hand = cardHandler->CheckHand(state, data.currentCardIndex, data.DoubleDownsInARow);
            if (round_) round_->dealt = ToVector(cardHandler->GetCards());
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
            data.coinWinCount = 0;
            data.IsDoubleDownNow = false;
            data.DoubleDownsInARow = 0;
            ui.HideWinnings();
            cardHandler->CloseAllCards();
            cardHandler->ResetHeldStated();
            ui.topBarController->SetSelectedHand(Hand::NONE);
            break;
        case GameState::DRAWING:
            ChangeButtonState(true);
            ui.HideWinnings();
            ui.topBarController->SetSelectedHand(Hand::NONE);
            break;
        case GameState::ON_DOUBLE:
            RebuildDeck(0);
            cardHandler->CloseAllCards();
            cardHandler->ResetHeldStated();
            ui.HideWinnings();
            ui.topBarController->SetSelectedHand(Hand::NONE);
            SetBarsInteractable(false, true);
            break;
        case GameState::ON_SELECT_DOUBLE:
        case GameState::COLLECT:
            break;
    }
}

uint64_t GamePlayManager::GetWinCoins(Hand hand) const {
    switch (hand) {
        case Hand::DoubleDownWin:
        case Hand::DoubleDownWin5Doubles: return data.coinWinCount * 2;
        case Hand::DoubleDownTie:
        case Hand::DoubleDownTie5Doubles: return data.coinWinCount;
        case Hand::NONE: return 0;
        default:
            return payout ? payout->CalculateWin(hand, localSettings().CreditBetIndex, data.savedDenomination) : 0;
    }
}

void GamePlayManager::GameResult() {
    const GameState state = stateManager.gameState;
    if (state != GameState::DRAWING && state != GameState::ON_SELECT_DOUBLE) return;
    Log::Line("[GameResult] state : " + GameStateName(state));
    GamePlaySceneUIManager& ui = *GamePlaySceneUIManager_;
    const Hand hand = cardHandler->CheckHand(state, data.currentCardIndex, data.DoubleDownsInARow);
    const int32_t picked = data.currentCardIndex;
    const uint64_t stake = data.coinWinCount;
    data.currentCardIndex = -1;
    data.coinWinCount = GetWinCoins(hand);
    Log::Line("[GameResult] Hand : " + EnumExtensions::GetDescription(hand) +
              " coinWinCount: " + std::to_string(data.coinWinCount));

    const bool jackpotRoyal = data.coinWinCount != 0 && state == GameState::DRAWING && Utils::HandValidForJackpot(hand) &&
                              DataManager::playerQualifyForJackpot() && Collaborators::Shared().BackendHandler != nullptr;
    // Only a round the server can replay is claimed.
    const bool jackpot = jackpotRoyal && data.roundSeed.has_value();
    if (jackpotRoyal && !jackpot) Log::Warning("[GamePlayManager] A jackpot royal without a round seed pays its paytable win");
    if (round_) {
        if (state == GameState::DRAWING) {
            round_->final = ToVector(cardHandler->GetCards());
            round_->category = hand;
            round_->coinsWon = jackpot ? 0 : data.coinWinCount;
            round_->jackpot = jackpot;
        } else {
            round_->doubleUps.push_back({ToVector(cardHandler->GetCards()), picked, hand, stake, data.coinWinCount});
        }
    }

    if (data.coinWinCount != 0) {
        ui.midleLabel->SetText(EnumExtensions::GetDescription(hand));
        ui.topBarController->SetSelectedHand(hand);
        if (jackpot) {
            JackpotWin();
        } else if (state == GameState::ON_SELECT_DOUBLE) {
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
    const LocalSettings& settings = localSettings();
    if (state == GameState::ON_SELECT_DOUBLE) {
        AnalyticsEventLogger::LogDoubleUpCompleted(settings.CoinDenomination, settings.CreditBetIndex, TotalBet(),
                                                   EnumExtensions::GetDescription(hand), data.coinWinCount);
    } else {
        const float multiplier = payout ? payout->FindPayoutHandValueByHand(hand, settings.CreditBetIndex - 1) : 0;
        AnalyticsEventLogger::LogGameRoundCompleted(DataManager::CurrentGameMode, settings.CoinDenomination,
                                                    settings.CreditBetIndex, TotalBet(),
                                                    static_cast<int64_t>(multiplier), data.coinWinCount);
    }
    stateManager.SetState(GameState::CAN_DEAL);
}

void GamePlayManager::RegularWin() {
    GameManager::AddCoins(data.coinWinCount, "WINNINGS", data.coinWinCount > kForcedSaveAbove);
    GamePlaySceneUIManager_->coinLabel->AnimateCoinAdditionWithoutAddingWithTotalBet(
        data.coinWinCount, TotalBet(), [this] { AfterWinCount(); }, localSettings().CoinDenomination);
}

void GamePlayManager::DoubleUpWin() {
    GameManager::AddCoins(data.coinWinCount, "WINNINGS", true);
    GamePlaySceneUIManager_->coinLabel->AnimateCoinAdditionWithoutAddingWithTotalBet(
        data.coinWinCount, static_cast<uint64_t>(localSettings().CreditBetIndex) * data.savedDenomination,
        [this] { AfterWinCount(); }, data.savedDenomination);
}

void GamePlayManager::AfterWinCount() {
    RateMePopUp::ShowRatingsPopUpIfPossible();
    ShowIntersticialAfterDrawIfPossible();
}

void GamePlayManager::JackpotWin() {
    GamePlaySceneUIManager& ui = *GamePlaySceneUIManager_;
    ui.animationLayer->ShowFireworks();
    const uint64_t shown = DataManager::JackpotReward();
    data.didWonJackpot = true;
    if (!DataManager::playerQualifyForJackpot()) return;
    IBackendSync* backend = Collaborators::Shared().BackendHandler;
    struct Claim {
        bool completed = false;
        bool closed = false;
        uint64_t paid = 0;
    };
    auto claim = std::make_shared<Claim>();
    IJackpotWinPopUp* popup = ui.jackpotWinPopUp;
    auto countPaid = [this, alive = alive_, claim] {
        if (!*alive) return;
        GamePlaySceneUIManager_->coinLabel->AnimateCoinAdditionWithoutAddingWithTotalBet(claim->paid, 0, {},
                                                                                         data.savedDenomination);
    };
    const uint64_t payTableWin = data.coinWinCount;
    jackpotClaimPending_ = true;
    data.jackpotClaimId = NewClaimId();
    if (round_) round_->extra["jackpotClaimId"] = data.jackpotClaimId;
    backend->PerformClaimJackpotCoins(RoundClaim(), [this, alive = alive_, claim, popup, shown, countPaid, payTableWin](
                                                        JackpotClaimOutcome outcome, uint64_t amount) {
        if (claim->completed) return;
        claim->completed = true;
        // A refused claim paid nothing on the server: the royal pays its paytable win instead.
        // An unanswered one may have been paid there, so the device pays nothing.
        if (outcome == JackpotClaimOutcome::Refused && DataManager::HasInstance()) {
            Log::Line("[GamePlayManager] Jackpot claim failed; paying the royal flush's paytable win " +
                      std::to_string(payTableWin));
            GameManager::AddCoins(payTableWin, "WINNINGS", payTableWin > kForcedSaveAbove);
            amount = payTableWin;
        } else if (outcome == JackpotClaimOutcome::Unanswered) {
            Log::Error("[GamePlayManager] The jackpot claim got no answer; nothing is paid on the device");
            amount = 0;
        }
        if (!*alive) return;
        SettleJackpotRound(outcome, amount);
        claim->paid = amount;
        // An unanswered claim has no amount to show: the popup keeps its estimate.
        if (popup && outcome != JackpotClaimOutcome::Unanswered) {
            popup->CorrectAmount(amount, outcome == JackpotClaimOutcome::Paid);
        }
        Log::Line("PerformClaimJackpotCoins : " + std::to_string(amount) + " j: " + std::to_string(shown));
        // Without a popup there is nothing to close: the balance counts up now.
        if (!popup) countPaid();
    });
    if (!popup) return;
    popup->Present(shown, [this, alive = alive_, claim, shown, countPaid] {
        if (!*alive) return;
        claim->closed = true;
        if (claim->completed) {
            countPaid();
        } else {
            GamePlaySceneUIManager_->coinLabel->AnimateCoinAdditionWithoutAdding(shown, Balance());
        }
    });
}

void GamePlayManager::ShowIntersticialAfterDrawIfPossible() {
    const DataManager& dm = DataManager::Instance();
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
    if (!ui.botBarController->DoubleUpButton->interactable || Balance() < data.coinWinCount) return;
    AnalyticsEventLogger::LogDoubleUpStarted(localSettings().CoinDenomination, localSettings().CreditBetIndex, TotalBet());
    stateManager.SetState(GameState::ON_DOUBLE);
    data.IsDoubleDownNow = true;
    data.DoubleDownsInARow += 1;
    Log::Line("[OnDouble] doubleDownsInARow " + std::to_string(data.DoubleDownsInARow));
    ui.messageUI->Hide();
    cardHandler->CloseAllCards();
    cardHandler->SetDoubleDownNewCards();
    GameManager::SubstractCoins(data.coinWinCount, "ON_DOUBLE", false);
    ui.coinLabel->SetCurrentTotalCashCount();
    ui.midleLabel->SetText("Select higher card");
    ui.midleLabel->active = true;
    ui.dealerLabel->active = true;
    cardHandler->cardSlots[0]->PerformFlip([this] {
        stateManager.SetState(GameState::ON_SELECT_DOUBLE);
        for (size_t i = 1; i < cardHandler->cardSlots.size(); ++i) cardHandler->cardSlots[i]->SetPickable(true);
    });
}

void GamePlayManager::OnDoubleDownCardClicked(int32_t card) {
    if (stateManager.gameState != GameState::ON_SELECT_DOUBLE || card <= 0 || card > 4 ||
        data.currentCardIndex != -1) {
        return;
    }
    Vibrate();
    Log::Line("[OnDoubleDownCardClicked] " + std::to_string(card));
    data.currentCardIndex = card;
    for (const auto& slot : cardHandler->cardSlots) slot->SetPickable(false);
    PlaySound("cardOverTurn");
    cardHandler->cardSlots[static_cast<size_t>(card)]->PerformFlip([this] {
        GamePlaySceneUIManager& ui = *GamePlaySceneUIManager_;
        const Hand pick = cardHandler->CheckHand(GameState::ON_SELECT_DOUBLE, data.currentCardIndex,
                                                 data.DoubleDownsInARow);
        ui.midleLabel->SetText(pick == Hand::NONE ? "GAME OVER" : EnumExtensions::GetDescription(pick));
        cardHandler->OpenNotOpenedCards(allCardFlipSpeed(), [this] {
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

void GamePlayManager::FinishRound() {
    if (!round_) return;
    HandRecord record = std::move(*round_);
    round_.reset();
    if (!DataManager::HasInstance()) return;
    record.balanceAfter = Balance();
    if (record.jackpot && jackpotClaimPending_) {
        jackpotRound_ = std::move(record);
        return;
    }
    history.Append(record);
}

void GamePlayManager::SettleJackpotRound(JackpotClaimOutcome outcome, uint64_t award) {
    jackpotClaimPending_ = false;
    HandRecord* record = jackpotRound_ ? &*jackpotRound_ : round_ && round_->jackpot ? &*round_ : nullptr;
    if (!record) return;
    if (outcome == JackpotClaimOutcome::Paid) {
        record->extra["jackpotAward"] = award;
    } else if (outcome == JackpotClaimOutcome::Unanswered) {
        record->extra["jackpotClaimUnanswered"] = true;
    } else {
        record->jackpot = false;
        record->coinsWon = award;
        record->extra["jackpotClaimFailed"] = true;
    }
    if (!jackpotRound_ || !DataManager::HasInstance()) return;
    jackpotRound_->balanceAfter = Balance();
    history.Append(*jackpotRound_);
    jackpotRound_.reset();
}

}  // namespace orv
