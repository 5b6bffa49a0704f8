#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "playerdata/JackpotClaim.h"
#include "playerdata/RoundInProgress.h"
#include "round/GamePlayData.h"
#include "round/GamePlayStateManager.h"
#include "round/HandHistory.h"
#include "round/HandRecord.h"
#include "round/RoundCards.h"
#include "rules/Hand.h"
#include "rules/MultiHand.h"

namespace orv {

struct GameModePayout;
struct LocalSettings;

// The rules of one table's round without its screen: the state, the bet and its debit, the
// pay of the final hand, the double-up series, the jackpot decision and claim, the round in
// progress kept in the player record and the round's hand-history line. The table drives it
// and shows what it does; a test or a replay drives it alone.
//
// A round may play several hands (the count chosen per variant): the bet is per hand and
// debited at once, the dealt hand and its holds are shared, the main hand draws from the
// table's deck and every other hand from its own copy of the rest, derived from the round's
// seed (the server's at the jackpot stake, else a local one); the round wins the sum of its
// hands. Double-ups are for single-hand rounds only.
class TableRound {
public:
    enum class DealOutcome { Dealt, OutOfCoins, NotNow };
    enum class Win { None, Regular, DoubleUp, Jackpot };
    struct Result {
        GameState state = GameState::DRAWING;  // the state the result was taken in
        Hand hand = Hand::NONE;
        uint64_t won = 0;
        Win win = Win::None;
    };

    explicit TableRound(RoundCards& cards, std::optional<std::filesystem::path> historyPath = std::nullopt);
    ~TableRound();
    TableRound(const TableRound&) = delete;
    TableRound& operator=(const TableRound&) = delete;

    // Runs for each state the round enters, after the round's own rules for it.
    std::function<void(GameState)> onState;

    // Table opening: the open round written, a fresh GamePlayData, the variant's deck and
    // paytable (null when the variant has none).
    const GameModePayout* Open();
    // A state change: the round's rules for it (logged), then onState.
    void HandleState(GameState state);

    // DEAL: the bet checked against the balance, then (only in CAN_DEAL) the denomination
    // taken, the last round written, the deck shuffled (from a round seed at the jackpot
    // stake), five cards dealt, the round saved and the bet debited.
    DealOutcome Deal();
    // The dealt cards have turned: CAN_DRAW.
    void Dealt();
    // DRAW in CAN_DRAW: the holds recorded and saved, DRAWING, the others replaced (in every
    // hand).
    bool Draw();
    // The double-up of the last win in CAN_DEAL while one is offered and the balance covers
    // the stake: a fresh deck, five cards and the stake debited.
    bool Double();
    // The dealer's card has turned: ON_SELECT_DOUBLE.
    void DealerCardShown();
    // A pick of position 1 to 4 in ON_SELECT_DOUBLE, once per double; saved as final.
    bool Pick(int32_t card);
    // The cards' category in the state given: the double-up comparison of the pick in
    // ON_SELECT_DOUBLE, else the variant's evaluator.
    Hand Evaluate(GameState state) const;
    static Hand Evaluate(const std::array<Card, 5>& cards, GameState state, int32_t currentCardIndex,
                         int32_t DoubleDownsInARow);
    // The result in DRAWING or ON_SELECT_DOUBLE: evaluated, recorded and saved, a win credited
    // (a jackpot royal is left to ClaimJackpot, called from `show`); `show` runs before the
    // round logs its analytics event and returns to CAN_DEAL.
    void TakeResult(const std::function<void(const Result&)>& show = {});
    // A jackpot royal's claim through the verified server path; false (nothing asked) when
    // the player no longer qualifies. `answered` gets what was paid once the claim answers
    // while the round lives.
    bool ClaimJackpot(std::function<void(JackpotClaimOutcome, uint64_t paid)> answered);

    // The hands the next deal plays at this variant, and the choice (only in CAN_DEAL, and
    // only of a count a round may play; remembered on the device).
    int32_t ChosenHandCount() const;
    bool ChooseHandCount(int32_t hands);
    // The hands of the round dealt last.
    int32_t HandCount() const { return handCount_; }
    // After the draw: the extra hands' final cards (hand 1 first); after the result: every
    // hand's category and win (the main hand first). Empty in single-hand play.
    const std::vector<std::array<Card, 5>>& ExtraHands() const { return extraHands_; }
    const std::vector<MultiHand::HandWin>& HandWins() const { return handWins_; }

    // Bet level x denomination of the round, times its hands.
    uint64_t TotalBet() const;
    uint64_t GetWinCoins(Hand hand) const;
    uint64_t Balance() const;
    // At CAN_DEAL: the last win may be staked on a double-up.
    bool DoubleUpOffered() const { return doubleUpOffered_; }
    GameState State() const { return stateManager.gameState; }

    // Writes the round still open (a win not doubled any more), e.g. when the table closes.
    // A round that has not ended (cards out, a double-up running) stays saved instead.
    void FinishRound();
    // A hold changed in CAN_DRAW, or a tester replaced the double-up's cards: the saved round
    // follows.
    void OnCardsChanged();
    // At start: a saved round whose result was paid gets its history line (once); true when
    // a saved round waits at its variant's table to be resumed.
    bool SettleSavedRound();
    // The saved round of the current variant put back on the table in the state it was saved
    // in (a pick already made is left to the caller); nothing when there is none to resume
    // (an unusable one returns its coins).
    std::optional<RoundInProgress> Resume();
    // The round being played (from its deal until its line is written); null between rounds.
    HandRecord* OpenRound() { return round_ ? &*round_ : nullptr; }

    GamePlayStateManager stateManager;
    GamePlayData data;
    const GameModePayout* payout = nullptr;
    HandHistory history;

private:
    LocalSettings& Settings() const;
    void RebuildDeck(int32_t jokers);
    // At the deal: a round at the jackpot stake takes a round seed of the server and its deck
    // is shuffled from it (with the tester's stack put back on top), so the server can replay
    // its claim; without a seed at hand the deck stays the device's.
    void ShuffleRoundDeck();
    JackpotClaim RoundClaim() const;
    // Puts the round as it stands into the player record, to resume in `resumeState`; with
    // `saveNow` the record is saved at once (else the coin movement that follows saves it).
    void SaveRound(GameState resumeState, bool saveNow);
    // The history line, then the saved round cleared.
    void AppendFinished(const HandRecord& record);
    void SettleJackpotRound(JackpotClaimOutcome outcome, uint64_t award);
    // The extra hands' cards after the main hand's draw.
    void DrawExtraHands();
    // The result of a round of several hands: each hand paid, a jackpot royal on any of them
    // claimed; what the device pays now.
    uint64_t PayHands(bool jackpotStake);

    RoundCards& cards_;
    int32_t handCount_ = 1;
    std::string handsSeed_;
    std::array<Card, 5> dealt_{};
    std::vector<std::array<Card, 5>> extraHands_;
    std::vector<MultiHand::HandWin> handWins_;
    // The hand whose royal goes to the jackpot claim (-1: none) and the paytable win it would
    // have paid.
    int32_t jackpotHand_ = -1;
    uint64_t jackpotPayTableWin_ = 0;
    bool doubleUpOffered_ = false;
    std::optional<HandRecord> round_;
    // A finished royal whose jackpot claim has not answered: written when it does (or when
    // the table closes), with what the claim paid.
    std::optional<HandRecord> jackpotRound_;
    bool jackpotClaimPending_ = false;
    // Outlives the round in claim callbacks, which check it before touching anything.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orv
