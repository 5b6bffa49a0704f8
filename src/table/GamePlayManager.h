#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "rules/Hand.h"
#include "table/GamePlayData.h"
#include "table/GamePlayStateManager.h"
#include "table/HandHistory.h"
#include "table/HandRecord.h"

namespace orv {

struct GameModePayout;
struct LocalSettings;
class CardHandler;
class GamePlaySceneUIManager;

// The round controller of one table: deal, hold and draw, the payout, the double-up series
// and the jackpot claim, with the coin movements through the ledger and one hand-history
// line per finished round.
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
    void OnCardsFlipCompletion();
    void HandleState(GameState state);
    uint64_t GetWinCoins(Hand hand) const;
    // Writes the round still open (a win not doubled any more), e.g. when the table closes.
    void FinishRound();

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
    HandRecord* OpenRound() { return round_ ? &*round_ : nullptr; }

    inline static GamePlayManager* instance = nullptr;

    GamePlaySceneUIManager* GamePlaySceneUIManager_;
    GamePlayStateManager stateManager;
    CardHandler* cardHandler;
    const GameModePayout* payout = nullptr;
    GamePlayData data;
    HandHistory history;

private:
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
    void RebuildDeck(int32_t jokers);
    // At the deal: a round at the jackpot stake takes a round seed of the server and its deck
    // is shuffled from it (with the tester's stack put back on top), so the server can replay
    // its claim; without a seed at hand the deck stays the device's.
    void ShuffleRoundDeck();
    JackpotClaim RoundClaim() const;
    uint64_t Balance() const;

    std::optional<HandRecord> round_;
    // A finished royal whose jackpot claim has not answered: written when it does (or when
    // the table closes), with what the claim paid.
    std::optional<HandRecord> jackpotRound_;
    bool jackpotClaimPending_ = false;
    void SettleJackpotRound(JackpotClaimOutcome outcome, uint64_t award);
    // Outlives the manager in claim callbacks, which check it before touching anything.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orv
