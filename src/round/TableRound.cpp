/*
 * Runs one video poker table round by round: it takes the bet, deals, draws, pays, offers
 * double-ups and passes qualifying royals to the jackpot claim. The player's path is Open, Deal,
 * Dealt, Draw and TakeResult, then optionally Double, DealerCardShown, Pick and TakeResult again;
 * calls that come in the wrong state are ignored. The round lives in `round_` as a history record
 * and is mirrored by SaveRound into the saved data before coins move, so a restart can pick it up
 * through Resume. FinishRound and AppendFinished turn it into a history line and clear the saved
 * copy. A jackpot round can wait in `jackpotRound_` for its claim's answer while later rounds are
 * played.
 */
#include "round/TableRound.h"

#include <algorithm>
#include <random>

#include "platform/files/Assets.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/random/SeedRandom.h"
#include "platform/time/Clock.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/GameManager.h"
#include "playerdata/Utils.h"
#include "rules/Engine.h"
#include "rules/EnumExtensions.h"
#include "rules/GameManagmentSettings.h"
#include "telemetry/AnalyticsEventLogger.h"

namespace orv {

using platform::Log;

namespace {

// Compared with a strict greater-than when a win is credited: a win of exactly 5000 does not ask
// AddCoins for the forced save, 5001 does.
constexpr uint64_t kForcedSaveAbove = 5000;

std::vector<Card> ToVector(const std::array<Card, 5>& cards) { return {cards.begin(), cards.end()}; }

// Cards in the saved round: number * 8 + suit.
int32_t CardCode(const Card& card) { return card.CardNumber * 8 + static_cast<int32_t>(card.CardSuit); }
// The inverse of CardCode: number 12 with suit 3 is stored as 99, and 99 / 8 = 12, 99 % 8 = 3.
// This works only while suit values stay below 8. The hold is not part of the code, so SaveRound
// stores held positions separately.
Card CardOf(int32_t code) { return Card(code / 8, static_cast<Suit>(code % 8)); }

// Keeps the order of the cards, which matters for the saved deck: the cards still to come must be
// drawn in the same order after a restart.
template <class Cards>
std::vector<int32_t> Codes(const Cards& cards) {
    std::vector<int32_t> codes;
    for (const Card& card : cards) codes.push_back(CardCode(card));
    return codes;
}

// Positions come out in ascending order, counted from 0; an empty list means that nothing is held.
std::vector<int32_t> HeldPositions(const std::array<Card, 5>& cards) {
    std::vector<int32_t> held;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].HasHold) held.push_back(static_cast<int32_t>(i));
    }
    return held;
}

// The last line of the history file, or empty.
std::string LastLine(const std::filesystem::path& path) {
    const std::optional<std::string> text = platform::ReadFileText(path);
    if (!text || text->empty()) return {};
    // Leaves out one closing newline, then looks backwards for the newline before it. For "a\nb\n"
    // the end is 3, the newline is found at 1, and the result is the one character from 2, "b".
    // Without an earlier newline the whole text is the line.
    const size_t end = text->back() == '\n' ? text->size() - 1 : text->size();
    const size_t start = text->rfind('\n', end == 0 ? 0 : end - 1);
    return text->substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

// A reference into the game's data, so assigning or resetting it changes memory only; it reaches
// the disk with the next save. It needs a DataManager instance, which is why callers that may run
// during shutdown check HasInstance first.
std::optional<RoundInProgress>& SavedRound() { return DataManager::Instance().Data.backend.roundInProgress; }

// The saved round of claim `claimId`, its claim refused: the royal pays `payTableWin`, saved
// with that credit, so a restart does not ask again and pay it twice.
void MarkSavedClaimRefused(const std::string& claimId, uint64_t payTableWin) {
    std::optional<RoundInProgress>& saved = SavedRound();
    // The answer may arrive when a later round already occupies the slot; the id check keeps that
    // round's record from being changed.
    if (!saved || saved->ClaimId != claimId) return;
    std::optional<HandRecord> record = HandRecord::FromJson(platform::ParseJson(saved->Record).value_or(platform::Json()));
    if (!record) return;
    record->PayJackpotHand(payTableWin);
    record->extra["jackpotClaimFailed"] = true;
    saved->Record = record->ToJson().dump();
}

// What a jackpot claim's answer leaves to the device, which it returns: a refused claim paid
// nothing on the server, so the royal pays its paytable win here (saved with the refusal); an
// unanswered one may have been paid there, so the device pays nothing.
uint64_t PayOnClaimAnswer(JackpotClaimOutcome outcome, uint64_t award, const std::string& claimId,
                          uint64_t payTableWin) {
    // Uses no member of the table, because the answer may come after the table is gone and the
    // royal must still be paid then.
    if (outcome == JackpotClaimOutcome::Refused && DataManager::HasInstance()) {
        Log::Line("[GamePlayManager] Jackpot claim failed; paying the royal flush's paytable win " +
                  std::to_string(payTableWin));
        // The refusal is written into the saved round before the coins are added, so a save made
        // while adding them holds both. The other way round, a save could hold the coins with a
        // claim that still looks open, and the next start would ask again.
        MarkSavedClaimRefused(claimId, payTableWin);
        GameManager::AddCoins(payTableWin, "WINNINGS", payTableWin > kForcedSaveAbove);
        return payTableWin;
    }
    if (outcome == JackpotClaimOutcome::Unanswered) {
        Log::Error("[GamePlayManager] The jackpot claim got no answer; nothing is paid on the device");
        return 0;
    }
    return award;
}

// Two lines of one round: dealt at the same second with the same cards.
bool SameRound(const std::optional<platform::Json>& a, const platform::Json& b) {
    // An unreadable or non-object first line matches nothing, so the caller treats the round as
    // not yet written.
    return a && a->is_object() && a->value("time", platform::Json()) == b.value("time", platform::Json()) &&
           a->value("dealt", platform::Json()) == b.value("dealt", platform::Json());
}

// 32 random hex digits; not the shared generator, so a seeded run deals the same cards.
std::string NewClaimId() {
    // 16 divides the range of the device's 32-bit values evenly, so each digit is equally likely;
    // 32 digits carry 128 bits.
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    for (int i = 0; i < 32; ++i) id += kHex[device() % 16];
    return id;
}

int32_t JokerCount() { return Utils::JokerCount(DataManager::CurrentGameMode); }

bool Playable(int32_t hands) { return std::find(kHandCounts.begin(), kHandCounts.end(), hands) != kHandCounts.end(); }

// A royal here would go to the jackpot claim.
bool AtJackpotStake() {
    // Checked when the result is taken, separately from the check in ShuffleRoundDeck at the deal.
    // A round can therefore qualify here and still have no seed, which the callers test for.
    return DataManager::playerQualifyForJackpot() && Collaborators::Shared().BackendHandler != nullptr;
}

// Works on its own copy: the table's cards keep their holds, which RoundClaim still has to read
// after the result.
std::array<Card, 5> WithoutHolds(std::array<Card, 5> cards) {
    for (Card& card : cards) card.HasHold = false;
    return cards;
}

}  // namespace

// The table keeps a reference to `cards`, so the card row has to outlive it.
TableRound::TableRound(RoundCards& cards, std::optional<std::filesystem::path> historyPath)
    : stateManager(this), history(std::move(historyPath)), cards_(cards) {}

// Clearing the shared flag first tells a claim answer that comes later not to touch this object;
// it still pays a refused royal and then stops.
TableRound::~TableRound() {
    *alive_ = false;
    FinishRound();
    // A jackpot round whose claim has not answered stays saved: the next start asks again.
}

LocalSettings& TableRound::Settings() const { return DataManager::Instance().Data.localSettings; }

uint64_t TableRound::Balance() const { return DataManager::Instance().Data.backend.userData.TotalCoins; }

// Uses the denomination the round was dealt with, not the current setting. Denomination 25 at bet
// level 5 with 3 hands gives 5 * 25 * 3 = 375; a negative bet level counts as 0.
uint64_t TableRound::TotalBet() const {
    return static_cast<uint64_t>(std::max(Settings().CreditBetIndex, 0)) * data.savedDenomination *
           static_cast<uint64_t>(handCount_);
}

// The choice for the next deal. `handCount_` is what the round on the table was dealt with, and
// Deal copies one into the other.
int32_t TableRound::ChosenHandCount() const { return Settings().HandCount(DataManager::CurrentGameMode); }

bool TableRound::ChooseHandCount(int32_t hands) {
    // Between rounds only, and only for a count in kHandCounts; otherwise the setting stays as it
    // is.
    if (stateManager.gameState != GameState::CAN_DEAL || !Playable(hands)) return false;
    Settings().SetHandCount(DataManager::CurrentGameMode, hands);
    DataManager::Instance().SaveGameInfo(false, true);
    return true;
}

uint64_t TableRound::GetWinCoins(Hand hand) const {
    // For a double-up, `coinWinCount` is still the stake when this runs, so the caller must not
    // overwrite it first. With a stake of 50, which Double has already taken, a win returns 100
    // and a tie returns 50.
    switch (hand) {
        case Hand::DoubleDownWin:
        case Hand::DoubleDownWin5Doubles: return data.coinWinCount * 2;
        case Hand::DoubleDownTie:
        case Hand::DoubleDownTie5Doubles: return data.coinWinCount;
        case Hand::NONE: return 0;
        // Without a paytable for the mode, a hand wins nothing.
        default: return payout ? payout->CalculateWin(hand, Settings().CreditBetIndex, data.savedDenomination) : 0;
    }
}

Hand TableRound::Evaluate(GameState state) const {
    return Evaluate(cards_.GetCards(), state, data.currentCardIndex, data.DoubleDownsInARow);
}

Hand TableRound::Evaluate(const std::array<Card, 5>& cards, GameState state, int32_t currentCardIndex,
                          int32_t DoubleDownsInARow) {
    // In a double-up the hand depends on the picked card against the dealer's and on the doubles
    // so far; otherwise the five cards are judged by the current game mode's rules.
    if (state == GameState::ON_SELECT_DOUBLE) return Engine::DoubleOrNothing(cards, currentCardIndex, DoubleDownsInARow);
    return Engine::Evaluate(DataManager::CurrentGameMode, cards);
}

void TableRound::RebuildDeck(int32_t jokers) {
    // The list of stacked cards describes the deck being thrown away, so it goes with it;
    // ShuffleRoundDeck would otherwise put them on top of the next seeded deck.
    cards_.StackedCards().clear();
    cards_.RoundDeck().InitDeck(jokers);
}

const GameModePayout* TableRound::Open() {
    // First, because it closes a round still open from before with the data that the next lines
    // reset. A claim still waiting is left alone: its round and its pending flag survive reopening
    // the table.
    FinishRound();
    data = GamePlayData{};
    doubleUpOffered_ = false;
    handCount_ = 1;
    handsSeed_.clear();
    extraHands_.clear();
    handWins_.clear();
    jackpotHand_ = -1;
    stateManager.OnEnable();
    RebuildDeck(JokerCount());
    // May be null for a mode without a paytable; the code that pays checks for that.
    payout = GameManagmentSettings::Instance().payouts.FindGameModePayoutByMode(DataManager::CurrentGameMode);
    return payout;
}

void TableRound::HandleState(GameState state) {
    Log::Line("[HandleState] GameState: " + GameStateName(state));
    switch (state) {
        case GameState::CAN_DEAL:
            // A double-up leaves a deck built without jokers, so the deck is built again for the
            // current mode before the next deal.
            RebuildDeck(JokerCount());
            // A win can be doubled at most five times in a row: Double raises the counter, so
            // after the fifth it is 5 and the offer ends. A jackpot win or a round of several
            // hands is never offered.
            doubleUpOffered_ =
                data.coinWinCount != 0 && data.DoubleDownsInARow <= 4 && !data.didWonJackpot && handCount_ == 1;
            // With no offer the round is over and its history line is written now. With an offer,
            // `round_` stays open so that double-ups can be added to it; the next Deal, Open or
            // the destructor closes it if the player declines.
            if (!doubleUpOffered_) {
                data.DoubleDownsInARow = 0;
                FinishRound();
            }
            // Reset only after the offer above has read it.
            data.didWonJackpot = false;
            break;
        case GameState::CAN_DRAW:
            // The five cards before the draw. DrawExtraHands starts every extra hand from them, so
            // they have to be taken before the draw replaces any.
            dealt_ = WithoutHolds(cards_.GetCards());
            if (round_) round_->dealt = ToVector(dealt_);
            break;
        case GameState::DEALING:
            // Clears what the last round left. `jackpotPayTableWin_` goes too, even if that
            // round's claim is still waiting, so ClaimJackpot keeps its own copy of the amount.
            extraHands_.clear();
            handWins_.clear();
            jackpotHand_ = -1;
            jackpotPayTableWin_ = 0;
            data.coinWinCount = 0;
            data.IsDoubleDownNow = false;
            data.DoubleDownsInARow = 0;
            cards_.ResetHeldStated();
            break;
        case GameState::ON_DOUBLE:
            // Double-up cards come from a deck without jokers. `coinWinCount` is left as it is
            // here because it is now the stake.
            RebuildDeck(0);
            cards_.ResetHeldStated();
            break;
        case GameState::DRAWING:
        case GameState::ON_SELECT_DOUBLE:
        case GameState::COLLECT:
            break;
    }
    // Called last, so a listener sees the data already settled for the new state.
    if (onState) onState(state);
}

void TableRound::ShuffleRoundDeck() {
    // Cleared before the early returns, so a round without a jackpot seed cannot carry the seed,
    // stack or claim id of the one before.
    data.roundSeed.reset();
    data.roundStack.clear();
    data.jackpotClaimId.clear();
    IBackendSync* backend = Collaborators::Shared().BackendHandler;
    if (!backend || !DataManager::playerQualifyForJackpot()) return;
    std::optional<JackpotRoundSeed> seed = backend->TakeJackpotSeed();
    Deck& deck = cards_.RoundDeck();
    // Without a usable seed the deck stays as RebuildDeck left it and `roundSeed` stays empty, and
    // that emptiness is what later keeps a royal from being claimed.
    if (!seed || !deck.InitDeckFromSeed(JokerCount(), seed->seed)) {
        Log::Warning("[GamePlayManager] No usable jackpot round seed at hand: the deck is the device's and a royal "
                     "pays its paytable win");
        return;
    }
    const std::vector<Card>& stacked = cards_.StackedCards();
    // Building the deck from the seed replaced it, so the stacked cards are put on top again. They
    // are also kept in `roundStack`, because the seed alone would not reproduce these cards.
    if (!stacked.empty()) deck.SetCardsOnTopOfDeck(stacked);
    data.roundStack = stacked;
    data.roundSeed = std::move(seed);
}

JackpotClaim TableRound::RoundClaim() const {
    JackpotClaim claim;
    claim.claimId = data.jackpotClaimId;
    // Needs a round with a seed. TakeResult reports a jackpot only when there is one.
    claim.seed = *data.roundSeed;
    // Read from the cards on the table, so the claim has to be built before the next deal clears
    // the holds.
    claim.held = HeldPositions(cards_.GetCards());
    claim.stackedCards = data.roundStack;
    // -1 means that no hand was marked; the main hand, index 0, is then named.
    claim.handIndex = std::max(jackpotHand_, 0);
    claim.handCount = handCount_;
    claim.denomination = data.savedDenomination;
    claim.betLevel = Settings().CreditBetIndex;
    claim.gameMode = static_cast<int32_t>(DataManager::CurrentGameMode);
    claim.payTableWin = DataManager::_currentJackpotPayTableWin;
    claim.userName = DataManager::DisplayName();
    return claim;
}

TableRound::DealOutcome TableRound::Deal() {
    const LocalSettings& settings = Settings();
    const int32_t hands = ChosenHandCount();
    const uint64_t perHand = static_cast<uint64_t>(std::max(settings.CreditBetIndex, 0)) * settings.CoinDenomination;
    AnalyticsEventLogger::LogGameRoundStarted(DataManager::CurrentGameMode, settings.CoinDenomination,
                                              settings.CreditBetIndex, perHand * static_cast<uint64_t>(hands));
    // The round's denomination is taken only once the deal goes ahead: a stray DEAL during a
    // round must not change what that round pays.
    const uint64_t denomination = settings.CoinDenomination;
    if (Balance() < perHand * static_cast<uint64_t>(hands)) {
        AnalyticsEventLogger::LogOutOfCoins();
        return DealOutcome::OutOfCoins;
    }
    if (stateManager.gameState != GameState::CAN_DEAL) return DealOutcome::NotNow;
    data.savedDenomination = denomination;
    // Closes a round left open by a double-up offer that was not taken. It must run before
    // `handCount_` and `round_` change to those of the new round.
    FinishRound();
    handCount_ = hands;
    Log::Line("[OnDeal] " + GameStateName(stateManager.gameState) + " TotalBet: " + std::to_string(TotalBet()));
    // Entering DEALING clears the holds, and so SetShowCardInfo below replaces all five cards.
    stateManager.SetState(GameState::DEALING);
    DataManager& dm = DataManager::Instance();
    dm.Data.backend.userData.gameStats.DrawCount += 1;
    DataManager::currentSessionDrawCount += 1;
    DataManager::drawsSinceLastAdShown += 1;
    const uint64_t bet = TotalBet();
    HandRecord record;
    record.time = platform::Clock::NowUnixSeconds();
    record.variant = DataManager::CurrentGameMode;
    record.denomination = data.savedDenomination;
    record.betLevel = Settings().CreditBetIndex;
    // Set before the cards are dealt: SaveRound does nothing without `round_`, and the CAN_DRAW
    // state fills in its dealt cards.
    round_ = std::move(record);
    ShuffleRoundDeck();
    handsSeed_.clear();
    if (handCount_ > 1) {
        // Every hand of the round follows from its seed and the tester's stack.
        data.roundStack = cards_.StackedCards();
        // A jackpot round uses its own seed for the extra hands as well, so a claim can name any
        // of them and the server can work it out again. Other rounds get a fresh seed, kept so
        // that a resumed round draws the same extra hands.
        handsSeed_ = data.roundSeed ? data.roundSeed->seed : platform::SeedRandom::NewHex(platform::Random::Shared());
    }
    // The cards are taken before the bet, so the save of the bet holds the round.
    cards_.SetShowCardInfo(0);
    // Saved as CAN_DRAW although the table is still dealing, so a restart in between comes back
    // with these cards ready to hold. It is not written here but together with the bet taken next.
    SaveRound(GameState::CAN_DRAW, false);
    GameManager::SubstractCoins(bet, "DEALING", false);
    return DealOutcome::Dealt;
}

void TableRound::Dealt() {
    // Called when the cards have been dealt on screen; a late or repeated call in another state
    // changes nothing.
    if (stateManager.gameState == GameState::DEALING) stateManager.SetState(GameState::CAN_DRAW);
}

bool TableRound::Draw() {
    if (stateManager.gameState != GameState::CAN_DRAW) return false;
    Log::Line("[OnDraw] " + GameStateName(stateManager.gameState));
    if (round_) {
        // Appended to the record, not assigned, which is why Resume empties the list before a draw
        // is repeated.
        const std::vector<int32_t> held = HeldPositions(cards_.GetCards());
        round_->held.insert(round_->held.end(), held.begin(), held.end());
    }
    // The holds are final from here: a restart finishes this draw with them.
    SaveRound(GameState::DRAWING, true);
    stateManager.SetState(GameState::DRAWING);
    // Replaces only cards without a hold, and the holds stay set: DrawExtraHands reads them right
    // after this, and a jackpot claim reads them later.
    cards_.SetShowCardInfo(0);
    DrawExtraHands();
    return true;
}

void TableRound::DrawExtraHands() {
    if (handCount_ < 2) return;
    const std::array<Card, 5> main = cards_.GetCards();
    std::array<bool, 5> held{};
    for (size_t i = 0; i < held.size(); ++i) held[i] = main[i].HasHold;
    // The result follows entirely from the seed, the stack, the holds and the dealt cards, so a
    // resumed round gets the same extra hands without their cards being saved.
    extraHands_ = MultiHand::ExtraHandsFinalCards(DataManager::CurrentGameMode, handsSeed_, data.roundStack, held,
                                                  dealt_, handCount_);
    if (extraHands_.size() != static_cast<size_t>(handCount_ - 1)) {
        Log::Error("[GamePlayManager] the round's seed gives no extra hands: " + handsSeed_);
    }
}

// Pays every hand and returns what the device credits now. If three hands win 20, 0 and 4000 and
// the last is a claimed royal, `coinWinCount` is 4020, `jackpotPayTableWin_` is 4000 and 20 is
// returned.
uint64_t TableRound::PayHands(bool jackpotStake) {
    // The main hand comes first, so index 0 means the main hand in `handWins_`, `jackpotHand_` and
    // the record.
    std::vector<std::array<Card, 5>> finals{WithoutHolds(cards_.GetCards())};
    finals.insert(finals.end(), extraHands_.begin(), extraHands_.end());
    // Without a paytable there is still one empty entry per hand, so the loops below can use the
    // same index for wins and cards.
    handWins_ = payout ? MultiHand::Pay(*payout, finals, Settings().CreditBetIndex, data.savedDenomination)
                       : std::vector<MultiHand::HandWin>(finals.size());
    jackpotHand_ = -1;
    for (size_t i = 0; i < handWins_.size() && jackpotStake; ++i) {
        if (handWins_[i].win == 0 || !Utils::HandValidForJackpot(handWins_[i].hand)) continue;
        // Only a round the server can replay is claimed; one claim a round, other royals pay.
        if (!data.roundSeed) {
            Log::Warning("[GamePlayManager] A jackpot royal without a round seed pays its paytable win");
            break;
        }
        jackpotHand_ = static_cast<int32_t>(i);
        break;
    }
    data.coinWinCount = MultiHand::TotalWin(handWins_);
    jackpotPayTableWin_ = jackpotHand_ >= 0 ? handWins_[static_cast<size_t>(jackpotHand_)].win : 0;
    if (round_) {
        round_->hands.clear();
        for (size_t i = 0; i < handWins_.size(); ++i) {
            const bool claimed = static_cast<int32_t>(i) == jackpotHand_;
            // The claimed hand is recorded with a win of 0 and the jackpot mark; PayJackpotHand
            // fills in the win if the claim is refused.
            round_->hands.push_back({ToVector(finals[i]), handWins_[i].hand, claimed ? 0 : handWins_[i].win, claimed});
        }
        round_->total = data.coinWinCount - jackpotPayTableWin_;
    }
    return data.coinWinCount - jackpotPayTableWin_;
}

// Judges the cards, saves the outcome, credits the coins, shows the result and moves to CAN_DEAL,
// in that order. It serves both the draw and a double-up; in other states it returns without
// calling `show`.
void TableRound::TakeResult(const std::function<void(const Result&)>& show) {
    const GameState state = stateManager.gameState;
    if (state != GameState::DRAWING && state != GameState::ON_SELECT_DOUBLE) return;
    Log::Line("[GameResult] state : " + GameStateName(state));
    const Hand hand = Evaluate(state);
    // Pick and stake are read before they are overwritten: the pick is reset two lines down, which
    // lets Pick accept a card in the next double-up, and `coinWinCount` soon holds the win instead
    // of the stake.
    const int32_t picked = data.currentCardIndex;
    const uint64_t stake = data.coinWinCount;
    data.currentCardIndex = -1;
    const bool severalHands = state == GameState::DRAWING && handCount_ > 1;
    // What the device pays now: all but a royal that goes to the jackpot claim.
    uint64_t paid = 0;
    bool jackpot = false;
    if (severalHands) {
        paid = PayHands(AtJackpotStake());
        jackpot = jackpotHand_ >= 0;
        Log::Line("[GameResult] Hands : " + std::to_string(handCount_) + " coinWinCount: " +
                  std::to_string(data.coinWinCount));
    } else {
        data.coinWinCount = GetWinCoins(hand);
        Log::Line("[GameResult] Hand : " + EnumExtensions::GetDescription(hand) +
                  " coinWinCount: " + std::to_string(data.coinWinCount));
        // A royal goes to the jackpot only from a draw, never from a double-up, and only if the
        // paytable gives it a win.
        const bool jackpotRoyal = data.coinWinCount != 0 && state == GameState::DRAWING &&
                                  Utils::HandValidForJackpot(hand) && AtJackpotStake();
        // Only a round the server can replay is claimed.
        jackpot = jackpotRoyal && data.roundSeed.has_value();
        if (jackpotRoyal && !jackpot) {
            Log::Warning("[GamePlayManager] A jackpot royal without a round seed pays its paytable win");
        }
        if (jackpot) {
            jackpotHand_ = 0;
            jackpotPayTableWin_ = data.coinWinCount;
        }
        paid = jackpot ? 0 : data.coinWinCount;
    }
    if (round_) {
        if (state == GameState::DRAWING) {
            round_->final = ToVector(WithoutHolds(cards_.GetCards()));
            round_->category = hand;
            // The main hand's own win, not the round's. If an extra hand is the claimed royal, the
            // main hand keeps its win here while the round is still marked as a jackpot.
            round_->coinsWon = jackpotHand_ == 0 ? 0 : severalHands ? handWins_[0].win : data.coinWinCount;
            round_->jackpot = jackpot;
        } else {
            round_->doubleUps.push_back({ToVector(cards_.GetCards()), picked, hand, stake, data.coinWinCount});
        }
        // Paid from here on: saved with the win (or at once without one), the line still to come.
        round_->balanceAfter = Balance() + paid;
        // CAN_DEAL marks the round as settled, so a restart writes its line or repeats its claim
        // but does not play or pay it again.
        SaveRound(GameState::CAN_DEAL, paid == 0);
    }

    // Carries the full win, including the paytable value of a claimed royal that has not been
    // credited.
    Result result{state, hand, data.coinWinCount, Win::None};
    if (data.coinWinCount != 0) {
        if (jackpot) {
            result.win = Win::Jackpot;
            data.didWonJackpot = true;
        } else {
            result.win = state == GameState::ON_SELECT_DOUBLE ? Win::DoubleUp : Win::Regular;
        }
    }
    if (paid != 0) {
        GameManager::AddCoins(paid, "WINNINGS", state == GameState::ON_SELECT_DOUBLE || paid > kForcedSaveAbove);
    }
    // Runs before CAN_DEAL is entered. A jackpot claim should start in here: it sets the pending
    // flag that makes FinishRound park the round; without the flag the line is written at once,
    // with no word on the claim.
    if (show) show(result);
    const LocalSettings& settings = Settings();
    const uint64_t totalBet = TotalBet();
    if (state == GameState::ON_SELECT_DOUBLE) {
        AnalyticsEventLogger::LogDoubleUpCompleted(settings.CoinDenomination, settings.CreditBetIndex, totalBet,
                                                   EnumExtensions::GetDescription(hand), data.coinWinCount);
    } else {
        // Bet levels count from 1 and paytable columns from 0, so level 5 reads column 4.
        const float multiplier = payout ? payout->FindPayoutHandValueByHand(hand, settings.CreditBetIndex - 1) : 0;
        AnalyticsEventLogger::LogGameRoundCompleted(DataManager::CurrentGameMode, settings.CoinDenomination,
                                                    settings.CreditBetIndex, totalBet,
                                                    static_cast<int64_t>(multiplier), data.coinWinCount);
    }
    // Last, because entering CAN_DEAL may close the round and move `round_` away, which the steps
    // above still fill and save.
    stateManager.SetState(GameState::CAN_DEAL);
}

bool TableRound::ClaimJackpot(std::function<void(JackpotClaimOutcome, uint64_t paid)> answered) {
    if (!DataManager::playerQualifyForJackpot()) return false;
    IBackendSync* backend = Collaborators::Shared().BackendHandler;
    // Copied because the answer may come after the next deal has set the member to 0.
    const uint64_t payTableWin = jackpotPayTableWin_;
    jackpotClaimPending_ = true;
    // The id is put in the record and saved to disk before the server is asked. If the run ends
    // before an answer, SettleSavedRound asks again with the same id, so the server can recognise
    // the claim.
    data.jackpotClaimId = NewClaimId();
    if (round_) round_->extra["jackpotClaimId"] = data.jackpotClaimId;
    SaveRound(GameState::CAN_DEAL, true);
    // A completion called twice pays once.
    auto completed = std::make_shared<bool>(false);
    backend->PerformClaimJackpotCoins(
        RoundClaim(), [this, alive = alive_, completed, payTableWin, claimId = data.jackpotClaimId,
                       answered = std::move(answered)](JackpotClaimOutcome outcome, uint64_t amount) {
            if (*completed) return;
            *completed = true;
            // Before the check on the table's life, so a refused royal is paid even if the table
            // has closed meanwhile.
            amount = PayOnClaimAnswer(outcome, amount, claimId, payTableWin);
            if (!*alive) return;
            SettleJackpotRound(outcome, amount);
            if (answered) answered(outcome, amount);
        });
    return true;
}

bool TableRound::Double() {
    // The last win was already credited, so the stake is taken back out of the balance; the
    // balance may have fallen below it since.
    if (stateManager.gameState != GameState::CAN_DEAL || !doubleUpOffered_ || Balance() < data.coinWinCount) {
        return false;
    }
    AnalyticsEventLogger::LogDoubleUpStarted(Settings().CoinDenomination, Settings().CreditBetIndex, TotalBet());
    stateManager.SetState(GameState::ON_DOUBLE);
    data.IsDoubleDownNow = true;
    data.DoubleDownsInARow += 1;
    Log::Line("[OnDouble] doubleDownsInARow " + std::to_string(data.DoubleDownsInARow));
    // After ON_DOUBLE is entered, because that state builds the deck these five cards come from.
    cards_.SetDoubleDownNewCards();
    // Saved as the state in which the player picks, with the stake still in `coinWinCount`. It
    // comes before the coins are taken, so a save of the smaller balance also holds the double-up
    // it paid for.
    SaveRound(GameState::ON_SELECT_DOUBLE, false);
    GameManager::SubstractCoins(data.coinWinCount, "ON_DOUBLE", false);
    return true;
}

void TableRound::DealerCardShown() {
    if (stateManager.gameState == GameState::ON_DOUBLE) stateManager.SetState(GameState::ON_SELECT_DOUBLE);
}

bool TableRound::Pick(int32_t card) {
    // Position 0 is the dealer's card, so only 1 to 4 can be picked. An index other than -1 means
    // a pick is waiting for TakeResult, and a second one is refused.
    if (stateManager.gameState != GameState::ON_SELECT_DOUBLE || card <= 0 || card > 4 ||
        data.currentCardIndex != -1) {
        return false;
    }
    Log::Line("[OnDoubleDownCardClicked] " + std::to_string(card));
    data.currentCardIndex = card;
    // The pick is final: a restart turns the same card.
    if (auto& saved = SavedRound()) {
        saved->Picked = card;
        DataManager::Instance().SaveGameInfo(false, true);
    }
    return true;
}

void TableRound::FinishRound() {
    if (!round_) return;
    // Moved out and cleared first, so a second call, or one made while this one runs, finds
    // nothing to write twice.
    HandRecord record = std::move(*round_);
    round_.reset();
    if (!DataManager::HasInstance()) return;
    const auto& saved = SavedRound();
    // A saved state other than CAN_DEAL means the bet is taken but the result is not in. No line
    // is written and the saved round stays.
    if (saved && saved->State != static_cast<int32_t>(GameState::CAN_DEAL)) return;  // resumed at the next start
    record.balanceAfter = Balance();
    // The claim's answer still has to go into the record, so the round is set aside and
    // SettleJackpotRound writes it.
    if (record.jackpot && jackpotClaimPending_) {
        jackpotRound_ = std::move(record);
        return;
    }
    AppendFinished(record);
}

void TableRound::AppendFinished(const HandRecord& record) {
    // The line is written before the saved round is removed. If the run ends in between,
    // SettleSavedRound finds the same round as the last line and does not write it again.
    history.Append(record);
    if (!DataManager::HasInstance() || !SavedRound()) return;
    // A jackpot round may end after the next round has started.
    if (!SameRound(platform::ParseJson(SavedRound()->Record), record.ToJson())) return;
    SavedRound().reset();
    DataManager::Instance().SaveGameInfo(false, true);
}

// Copies the round into the saved data; the disk is written only with `saveNow`, otherwise the
// caller's next coin change is to carry it. `resumeState` is where a restart should continue,
// which can be ahead of the state the table is in.
void TableRound::SaveRound(GameState resumeState, bool saveNow) {
    if (!round_ || !DataManager::HasInstance()) return;
    RoundInProgress saved;
    saved.Variant = static_cast<int32_t>(DataManager::CurrentGameMode);
    saved.State = static_cast<int32_t>(resumeState);
    saved.Denomination = data.savedDenomination;
    saved.BetLevel = round_->betLevel;
    const std::array<Card, 5> cards = cards_.GetCards();
    saved.Cards = Codes(cards);
    saved.Held = HeldPositions(cards);
    // The deck as it is now, without the cards already taken, so a resumed draw gives the same
    // replacements.
    saved.Deck = Codes(cards_.RoundDeck().cards);
    // A jackpot round keeps the royal's paytable win: what a refused claim pays.
    saved.Stake = round_->jackpot ? jackpotPayTableWin_ : data.coinWinCount;
    saved.DoublesInARow = data.DoubleDownsInARow;
    saved.Picked = data.currentCardIndex;
    saved.Record = round_->ToJson().dump();
    if (data.roundSeed) {
        saved.Seed = data.roundSeed->seed;
        saved.SeedIssuedAt = data.roundSeed->issuedAt;
        saved.SeedSignature = data.roundSeed->signature;
    }
    saved.Stack = Codes(data.roundStack);
    saved.ClaimId = data.jackpotClaimId;
    // Left at their defaults for a single hand; readers raise the count to at least 1.
    if (handCount_ > 1) {
        saved.HandCount = handCount_;
        saved.HandsSeed = handsSeed_;
    }
    SavedRound() = std::move(saved);
    if (saveNow) DataManager::Instance().SaveGameInfo(false, true);
}

void TableRound::OnCardsChanged() {
    const GameState state = stateManager.gameState;
    // Writes changed holds to disk at once, so a restart shows the cards as the player left them.
    if (state == GameState::CAN_DRAW || state == GameState::ON_SELECT_DOUBLE) SaveRound(state, true);
    // The dealer's card is still turning: the pick is to come.
    if (state == GameState::ON_DOUBLE) SaveRound(GameState::ON_SELECT_DOUBLE, true);
}

// Returns true only for a round still in play, which Resume then continues. A round already paid
// is finished here: dropped if unreadable or already written, asked about again if its jackpot
// claim is open, and otherwise written to the history.
bool TableRound::SettleSavedRound() {
    if (!DataManager::HasInstance() || !SavedRound()) return false;
    // Refers into the saved slot, so it must not be used once the slot is reset; the log line
    // below comes before the reset for that reason.
    const RoundInProgress& saved = *SavedRound();
    if (saved.State != static_cast<int32_t>(GameState::CAN_DEAL)) return true;
    const auto record = HandRecord::FromJson(platform::ParseJson(saved.Record).value_or(platform::Json()));
    if (!record) {
        Log::Error("[GamePlayManager] the saved round's line is unreadable: " + saved.Record);
        SavedRound().reset();
        DataManager::Instance().SaveGameInfo(false, true);
        return false;
    }
    // A run that ended between the line and the save of its end wrote the line already.
    if (SameRound(platform::ParseJson(LastLine(history.Path())), record->ToJson())) {
        SavedRound().reset();
        DataManager::Instance().SaveGameInfo(false, true);
        return false;
    }
    // A jackpot claim the last run did not hear back from: asked again with its id, which the
    // server answers with its first answer if it had it.
    IBackendSync* backend = Collaborators::Shared().BackendHandler;
    if (record->jackpot && !saved.ClaimId.empty() && !saved.Seed.empty() && backend) {
        if (jackpotClaimPending_) return false;  // asked already
        JackpotClaim claim;
        claim.claimId = saved.ClaimId;
        claim.seed = JackpotRoundSeed{saved.Seed, saved.SeedIssuedAt, saved.SeedSignature};
        claim.held = record->held;
        for (int32_t code : saved.Stack) claim.stackedCards.push_back(CardOf(code));
        claim.handCount = std::max(saved.HandCount, 1);
        // Single-hand rounds have no entries here, so the claim keeps its default hand index.
        for (size_t i = 0; i < record->hands.size(); ++i) {
            if (record->hands[i].jackpot) claim.handIndex = static_cast<int32_t>(i);
        }
        claim.denomination = saved.Denomination;
        claim.betLevel = saved.BetLevel;
        claim.gameMode = saved.Variant;
        // For a jackpot round SaveRound stored the royal's paytable win as the stake; it is what
        // PayOnClaimAnswer credits if the claim is refused.
        claim.payTableWin = saved.Stake;
        claim.userName = DataManager::DisplayName();
        Log::Line("[GamePlayManager] asking again for the last run's jackpot claim " + claim.claimId);
        // The round and the flag are set before the call, so an answer given during the call
        // already finds them.
        jackpotRound_ = std::move(*record);
        jackpotClaimPending_ = true;
        backend->PerformClaimJackpotCoins(claim, [this, alive = alive_, claimId = claim.claimId,
                                                  payTableWin = claim.payTableWin](JackpotClaimOutcome outcome,
                                                                                   uint64_t amount) {
            amount = PayOnClaimAnswer(outcome, amount, claimId, payTableWin);
            if (*alive) SettleJackpotRound(outcome, amount);
        });
        return false;
    }
    AppendFinished(*record);
    return false;
}

std::optional<RoundInProgress> TableRound::Resume() {
    if (!SettleSavedRound()) return std::nullopt;
    // A copy, because the slot is reset below on failure and may be saved over while the table is
    // being put back.
    const RoundInProgress saved = *SavedRound();
    // A round of another game mode stays saved and is not resumed on this table.
    if (saved.Variant != static_cast<int32_t>(DataManager::CurrentGameMode)) return std::nullopt;
    auto record = HandRecord::FromJson(platform::ParseJson(saved.Record).value_or(platform::Json()));
    const auto state = static_cast<GameState>(saved.State);
    const int32_t hands = std::max(saved.HandCount, 1);
    // Several hands need a known hand count and a readable seed, because without the seed the
    // extra hands cannot be drawn again.
    const bool handsPlayable = hands == 1 || (Playable(hands) && platform::SeedRandom::FromHex(saved.HandsSeed));
    if (!record || saved.Cards.size() != 5 || !handsPlayable ||
        (state != GameState::CAN_DRAW && state != GameState::DRAWING && state != GameState::ON_SELECT_DOUBLE)) {
        // Nothing to resume from: the coins the round took go back.
        const uint64_t taken = state == GameState::ON_SELECT_DOUBLE
                                   ? saved.Stake
                                   : saved.Denomination * static_cast<uint64_t>(std::max(saved.BetLevel, 0)) *
                                         static_cast<uint64_t>(hands);
        Log::Error("[GamePlayManager] the saved round cannot be resumed; returning its " + std::to_string(taken) +
                   " coins");
        // Removed before the coins are returned with a forced save, so that save holds both
        // changes; otherwise a restart could return the coins a second time.
        SavedRound().reset();
        GameManager::AddCoins(taken, "ROUND_NOT_RESUMED", true);
        return std::nullopt;
    }
    Log::Line("[GamePlayManager] resuming the saved round in " + GameStateName(state));
    data.savedDenomination = saved.Denomination;
    // TotalBet and GetWinCoins read the bet level from the settings, so the level the round was
    // dealt at has to be put back there.
    Settings().CreditBetIndex = saved.BetLevel;
    if (!saved.Seed.empty()) data.roundSeed = JackpotRoundSeed{saved.Seed, saved.SeedIssuedAt, saved.SeedSignature};
    for (int32_t code : saved.Stack) data.roundStack.push_back(CardOf(code));
    data.jackpotClaimId = saved.ClaimId;
    handCount_ = hands;
    handsSeed_ = saved.HandsSeed;
    round_ = std::move(*record);
    Deck& deck = cards_.RoundDeck();
    deck.cards.clear();
    for (int32_t code : saved.Deck) deck.cards.push_back(CardOf(code));
    std::array<Card, 5> cards;
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i] = CardOf(saved.Cards[i]);
        // The card codes carry no hold, so it is restored from the saved positions. Double-up
        // cards have none.
        cards[i].HasHold = state != GameState::ON_SELECT_DOUBLE &&
                           std::find(saved.Held.begin(), saved.Held.end(), static_cast<int32_t>(i)) != saved.Held.end();
    }
    if (state == GameState::ON_SELECT_DOUBLE) {
        data.coinWinCount = saved.Stake;
        data.DoubleDownsInARow = saved.DoublesInARow;
        data.IsDoubleDownNow = true;
        // Goes through ON_DOUBLE as in play. That state clears the holds, so the cards are put
        // down after it.
        stateManager.SetState(GameState::ON_DOUBLE);
        cards_.PutCards(cards, true);
        stateManager.SetState(GameState::ON_SELECT_DOUBLE);
        // The saved pick is not applied here; the caller finds it in the returned round and can
        // pass it to Pick.
        return saved;
    }
    // Before CAN_DRAW is entered, since that state copies the cards on the table as the dealt
    // ones.
    cards_.PutCards(cards, false);
    stateManager.SetState(GameState::CAN_DRAW);
    // Draw will append the holds again, so they are removed here to avoid listing them twice. The
    // table now waits in CAN_DRAW, and the returned state of DRAWING tells the caller that the
    // draw is still owed.
    if (state == GameState::DRAWING) round_->held.clear();
    return saved;
}

void TableRound::SettleJackpotRound(JackpotClaimOutcome outcome, uint64_t award) {
    jackpotClaimPending_ = false;
    // The claimed round is normally the one set aside; if the answer came before FinishRound ran,
    // it is still the open round.
    HandRecord* record = jackpotRound_ ? &*jackpotRound_ : round_ && round_->jackpot ? &*round_ : nullptr;
    if (!record) return;
    if (outcome == JackpotClaimOutcome::Paid) {
        record->extra["jackpotAward"] = award;
    } else if (outcome == JackpotClaimOutcome::Unanswered) {
        record->extra["jackpotClaimUnanswered"] = true;
    } else {
        // For a refused claim `award` is the paytable win that PayOnClaimAnswer has already
        // credited; this only enters it in the record.
        record->PayJackpotHand(award);
        record->extra["jackpotClaimFailed"] = true;
    }
    // A round still open gets its line from FinishRound, which no longer holds it back now that
    // the flag is cleared.
    if (!jackpotRound_ || !DataManager::HasInstance()) return;
    // Read again because the balance may have changed since the round was set aside, through a
    // refused royal's win or through later rounds.
    jackpotRound_->balanceAfter = Balance();
    AppendFinished(*jackpotRound_);
    jackpotRound_.reset();
}

}  // namespace orv
