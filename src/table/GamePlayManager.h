#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "round/TableRound.h"
#include "rules/Hand.h"

namespace orv {

struct GameModePayout;
struct LocalSettings;
class CardHandler;
class GamePlaySceneUIManager;

// The round controller of one table: drives the round's rules (TableRound) from the table's
// input and shows them: the card turns, labels, paytable line, coin count-up, popups.
class GamePlayManager {
public:
    GamePlayManager(GamePlaySceneUIManager& ui, CardHandler& cards);
    ~GamePlayManager();
    GamePlayManager(const GamePlayManager&) = delete;
    GamePlayManager& operator=(const GamePlayManager&) = delete;

    // Table opening: a fresh round record, the variant's deck and paytable, the displays.
    void StartUp();
    // Right after StartUp: the start-up interstitial or the hourly-bonus reminder.
    void OnStart();
    void OnDeal();
    void OnDraw();
    void OnDouble();
    void OnDoubleDownCardClicked(int32_t card);
    // Bet level + 1 (5 wraps to 1), and max bet; only in CAN_DEAL.
    void OnCoinIndexSub();
    void OnCoinIndexPlus();
    // Opens the denomination picker; only in CAN_DEAL.
    void OnDenominationClick();
    // The hands the next rounds at this variant play; only in CAN_DEAL.
    void OnHandsClick(int32_t hands);
    void OnCardsFlipCompletion();
    void HandleState(GameState state);
    uint64_t GetWinCoins(Hand hand) const;
    // Writes the round still open (a win not doubled any more), e.g. when the table closes.
    // A round that has not ended (cards out, a double-up running) stays saved instead.
    void FinishRound();
    // A hold changed in CAN_DRAW, or a tester replaced the double-up's cards: the saved round
    // follows.
    void OnCardsChanged();
    // At start: a saved round whose result was paid gets its history line (once); true when
    // a saved round waits at its variant's table to be resumed.
    bool SettleSavedRound();

    void PlaySound(const std::string& clip) const;
    void Vibrate() const;

    LocalSettings& localSettings() const;
    uint64_t TotalBet() const;
    // The turn-speed factor of the player's card-speed setting.
    static float flipSpeed();
    double singleCardFlipSpeed() const;
    double allCardFlipSpeed() const;
    int32_t gameModeJorkerCount() const;
    GameState State() const { return stateManager.gameState; }
    // The round being played (from its deal until its line is written), for parts that add
    // their own fields to its history line; null between rounds.
    HandRecord* OpenRound() { return round.OpenRound(); }

    inline static GamePlayManager* instance = nullptr;

    // The round's rules; the members below are its own.
    TableRound round;
    GamePlaySceneUIManager* GamePlaySceneUIManager_;
    GamePlayStateManager& stateManager;
    CardHandler* cardHandler;
    const GameModePayout*& payout;
    GamePlayData& data;
    HandHistory& history;

private:
    // The presentation of a state the round entered.
    void ShowState(GameState state);
    // The draw itself, once the coach (if any) has let it go on.
    void Draw();
    void ChangeButtonState(bool isDraw);
    void SetBarsInteractable(bool interactable, bool includeActionButton);
    void GameResult();
    void RegularWin();
    void DoubleUpWin();
    void JackpotWin();
    void ShowIntersticialAfterDrawIfPossible();
    void AfterWinCount();
    // The saved round of this variant, at the point it was saved; false when there is none.
    bool ResumeSavedRound();

    // Outlives the manager in claim callbacks, which check it before touching anything.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orv
