/*
 * These tests play whole rounds at a poker table, from deal through holds and draw to double-up,
 * and compare the resulting state, labels, balance, history file and log. Most of them stack the
 * deck, call the manager or press a button or key, and let simulated time run with Settle before
 * they look. The manager and the fixture share one data object, so a test that changes the bet,
 * denomination or balance does so before the call that reads it. ResumeTest also rebuilds the
 * table from its save file, and the jackpot tests answer captured claim callbacks by hand.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "gameui/BasePopUp.h"
#include "gameui/PopUpManager.h"
#include "platform/sdk/RecordingEventSink.h"
#include "platform/ui/Keys.h"
#include "playerdata/GameInfoFileHandler.h"
#include "rules/Engine.h"
#include "rules/EnumExtensions.h"
#include "rules/GameManagmentSettings.h"
#include "rules/SeededRound.h"
#include "table/CashLabelAnimator.h"
#include "table/GamePlayAnimationLayerController.h"
#include "table/GamePlayBotBarController.h"
#include "table/GamePlayTopBarController.h"
#include "table/ICollectReminder.h"
#include "table/IJackpotWinPopUp.h"
#include "table/NotEnoughCoinsPopUp.h"
#include "telemetry/AnalyticsEventLogger.h"
#include "testing/table/TableTestFixture.h"

namespace orv {
namespace {

using testing::TableTest;

// Spades, hearts, clubs and diamonds keep the card lists below short; the history file writes the
// same suits as s, h, c and d.
constexpr Suit S = Suit::Spades, H = Suit::Hearts, C = Suit::Clubs, D = Suit::Diamonds;

// A self-closing banner's kind of popup: registered while up, its page below stays usable.
struct OrvBanner : BasePopUp {
    // Input is blocked by a popup whose overlay catches taps. With that turned off, this banner
    // can be up while the table keeps playing, which the modal popup test checks at its end.
    OrvBanner() { darkOverlay->raycastTarget = false; }
};

// Builds a card of any rank, not a king: rank 1 is the ace, 11 the jack, 12 the queen and 13 the
// king, so K(11, S) is the jack of spades.
Card K(int rank, Suit suit) { return Card(rank, suit); }
// The cards on the table come as a fixed array of five, while replayed hands and stacked decks are
// compared as vectors.
std::vector<Card> ToVector(const std::array<Card, 5>& cards) { return {cards.begin(), cards.end()}; }

// A dealt pair of jacks that the draw turns into a full house.
const std::vector<Card> kDealtJacks{K(11, S), K(11, H), K(4, C), K(9, D), K(2, S)};
// With slots 0 to 2 held, the jack of clubs and the four of hearts fill slots 3 and 4 and make J J
// 4 J 4. The four of spades then stays in the deck.
const std::vector<Card> kDrawnFull{K(11, C), K(4, H), K(4, S)};

// The history holds one JSON object per line, in the order the rounds were written. A file that
// does not exist gives an empty list, which tests use to show that no round has been written yet.
// Each line has to parse, since the result is dereferenced directly.
std::vector<platform::Json> HistoryLines(const std::filesystem::path& path) {
    std::vector<platform::Json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(*platform::ParseJson(line));
    return lines;
}

// Follows one round at bet level 3 and denomination 5, so the bet is 3 * 5 = 15 coins. The debit
// has to show while the cards are still turning, and the credit only after the draw.
TEST_F(TableTest, RoundDebitsTheBetAtTheDealAndCreditsTheFinalHandAtTheDraw) {
    Data().localSettings.CreditBetIndex = 3;
    StackDeck(kDealtJacks);
    Manager().OnDeal();
    EXPECT_EQ(State(), GameState::DEALING);
    EXPECT_EQ(Balance(), kStartCoins - 15);
    EXPECT_TRUE(log.Contains("SubstractCoins 15 TotalCoinsBefore :100000 reason: DEALING"));
    Settle();
    ASSERT_EQ(State(), GameState::CAN_DRAW);
    // The dealt pair is named and lit but not paid.
    EXPECT_EQ(TextOf("MiddleLabel"), "JACKS OR BETTER");
    EXPECT_EQ(ui->topBarController->selectedLine, 8);
    EXPECT_EQ(Balance(), kStartCoins - 15);
    EXPECT_EQ(TextOf("DealLabel"), "DRAW");

    // Holds J, J and 4, so that the draw replaces just slots 3 and 4.
    Cards().cardSlots[0]->DidClicked();
    Cards().cardSlots[1]->DidClicked();
    Cards().cardSlots[2]->DidClicked();
    EXPECT_TRUE(Cards().cardSlots[1]->HeldMarkerShown());
    StackDeck(kDrawnFull);
    Manager().OnDraw();
    Settle();
    EXPECT_EQ(State(), GameState::CAN_DEAL);
    EXPECT_EQ(TextOf("MiddleLabel"), "FULL HOUSE");
    // A full house pays 9 per bet level: 9 * 3 * 5 = 135 coins, so the balance goes from 99,985 to
    // 100,120.
    EXPECT_EQ(Balance(), kStartCoins - 15 + 9 * 3 * 5);
    EXPECT_TRUE(log.Contains("AddCoins 135 TotalCoinsBefore :99985 reason: WINNINGS"));
    // The count-up has reached the new balance; the double-up is offered.
    EXPECT_EQ(TextOf("CashLabel"), "$1,001.20");
    // Credits are coins divided by the denomination: 100,120 / 5 = 20,024. The cash label shows
    // the same 100,120 coins as hundredths of a dollar.
    EXPECT_EQ(TextOf("CreditLabel"), "CREDIT 20024");
    EXPECT_TRUE(ButtonNamed("DoubleUp").interactable);
    EXPECT_EQ(TextOf("DealLabel"), "DEAL");
}

// Nothing is held, so five new cards replace the hand: 3, 6, 8, 10 and queen in mixed suits, which
// make no pair, straight or flush.
TEST_F(TableTest, LosingDrawShowsGameOverAndOffersNoDoubleUp) {
    PlayRound({K(2, S), K(5, H), K(7, C), K(9, D), K(13, S)}, {}, {K(3, S), K(6, H), K(8, C), K(10, D), K(12, H)});
    EXPECT_EQ(TextOf("MiddleLabel"), "GAME OVER");
    EXPECT_EQ(Manager().data.coinWinCount, 0u);
    EXPECT_FALSE(ButtonNamed("DoubleUp").interactable);
    EXPECT_EQ(Balance(), kStartCoins - 5);
    EXPECT_EQ(ads.requests, 1);  // the post-draw interstitial request
}

// Calls each input in states that do not accept it. The manager has to drop such calls itself,
// because a key or a quick double click can reach it whatever the buttons look like.
TEST_F(TableTest, InputOutsideItsStateIsIgnored) {
    StackDeck(kDealtJacks);
    Manager().OnDeal();
    Manager().OnDeal();  // DEAL while the cards turn
    Manager().OnDraw();  // DRAW before the cards have turned
    Manager().OnCoinIndexPlus();
    // One bet of 5 coins is gone after two deals, and the bet level has not moved, so the repeated
    // calls had no effect.
    EXPECT_EQ(Balance(), kStartCoins - 5);
    EXPECT_EQ(Data().localSettings.CreditBetIndex, 1);
    Settle();
    ASSERT_EQ(State(), GameState::CAN_DRAW);

    // A DEAL that reaches the round with another denomination leaves its pay alone.
    Data().localSettings.CoinDenomination = 100;
    // The table is in CAN_DRAW here, so this deal is ignored. The denomination saved at the real
    // deal must stay 5, because the round was paid for at 5 and has to pay out at 5.
    Manager().OnDeal();
    EXPECT_EQ(Manager().data.savedDenomination, 5u);
    Data().localSettings.CoinDenomination = 5;
    // With nothing held a draw takes five cards. The deck must shrink by exactly five even though
    // OnDraw is called twice; a second draw would make it ten.
    const size_t deckBefore = Cards().deck.cards.size();
    Manager().OnDraw();
    Manager().OnDraw();  // a double click on DRAW
    Manager().OnDeal();  // DEAL during DRAWING
    EXPECT_EQ(State(), GameState::DRAWING);
    EXPECT_EQ(Cards().deck.cards.size(), deckBefore - 5);
    EXPECT_EQ(Balance(), kStartCoins - 5);
    // Holding is only for CAN_DRAW.
    Cards().cardSlots[4]->DidClicked();
    // The click on slot 4 came during DRAWING, so after the cards have settled the slot must carry
    // no hold.
    Settle();
    EXPECT_FALSE(Cards().cardSlots[4]->card.HasHold);
    EXPECT_EQ(State(), GameState::CAN_DEAL);
}

// The bet is 5 * 100 = 500 coins against a balance of 300, so the popup has to name the missing
// 200 and the table must stay ready to deal.
TEST_F(TableTest, DealTheBalanceCannotCoverShowsTheOutOfCoinsPopUpAndDebitsNothing) {
    Data().localSettings.CoinDenomination = 100;
    Data().localSettings.CreditBetIndex = 5;
    Data().backend.userData.TotalCoins = 300;
    Manager().OnDeal();
    EXPECT_TRUE(ui->outOfCoins->isShowing);
    EXPECT_EQ(State(), GameState::CAN_DEAL);
    EXPECT_EQ(Balance(), 300u);
    EXPECT_EQ(ui->outOfCoins->description->GetText(),
              "Get <sprite=0> <color=#FBCB45>200</color> more Coins to bet at current bet level or "
              "<color=#FBCB45>Lower your Bet Amount</color> or <color=#FBCB45>Coin Denomination");
    // Gives the popup time to finish opening before its close button is clicked. Closing it is
    // also what asks for the interstitial counted below.
    Settle(1);
    ButtonNamed("OutOfCoinsClose").Click();
    EXPECT_FALSE(ui->outOfCoins->isShowing);
    EXPECT_EQ(ads.requests, 1);

    // Exactly the bet deals and leaves nothing.
    Data().backend.userData.TotalCoins = 500;
    // The limit is inclusive: a balance of 500 covers a bet of 500 and ends at 0.
    Manager().OnDeal();
    EXPECT_EQ(State(), GameState::DEALING);
    EXPECT_EQ(Balance(), 0u);
}

// Going to the store takes two steps: the backdrop fades in over the table, and only when it is
// opaque does the lobby open. The table is hidden and the backdrop switched off again at the end.
TEST_F(TableTest, StoreFromTheTableFadesTheLobbyBackdropInThenOpensTheLobbyOnTheStore) {
    platform::ui::Node& fade = *stage->Find(GamePlaySceneUIManager::kFakeBackground);
    EXPECT_FALSE(fade.active);
    ui->ShowGameStore();
    // Stops halfway through the fade, where the alpha must be well between 0 and 1 and the lobby
    // must not have opened yet.
    Settle(GamePlaySceneUIManager::kFadeInToBackgroundSeconds / 2);
    EXPECT_TRUE(fade.active);
    EXPECT_GT(fade.color.a, 0.2f);
    EXPECT_LT(fade.color.a, 0.8f);
    EXPECT_TRUE(lobby.displays.empty());
    // The space key would normally deal. During the fade it must not, or a bet would be taken for
    // a round the player is leaving.
    stage->KeyDown(platform::ui::Keys::Space);  // the table takes no more input
    EXPECT_EQ(State(), GameState::CAN_DEAL);

    Settle(GamePlaySceneUIManager::kFadeInToBackgroundSeconds);
    // The first flag is what sets opening on the store apart from a plain return to the lobby,
    // which the Escape key test sees as false, true.
    EXPECT_EQ(lobby.displays, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_FALSE(ui->Shown());
    EXPECT_FALSE(fade.active);

    // From a hidden table the lobby opens at once.
    ui->ShowGameStore();
    EXPECT_EQ(lobby.displays.size(), 2u);
}

// Checks the pace of the draw by counting turn sounds. Held slots are left out and cost no time,
// so the next free slot turns one pause after the last.
TEST_F(TableTest, HoldingEverythingDrawsNothingAndHoldsTurnOnlyTheOthers) {
    StackDeck(kDealtJacks);
    Manager().OnDeal();
    Settle();
    Cards().cardSlots[1]->DidClicked();
    Cards().cardSlots[3]->DidClicked();
    Cards().cardSlots[3]->DidClicked();  // released again
    Cards().cardSlots[3]->DidClicked();
    // One click on slot 1 and three on slot 3 give four sounds, since a release plays the same
    // clip as a hold. Slot 3 ends up held.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "holdCard"), 4);
    sounds.clear();
    Manager().OnDraw();
    // A step of zero seconds runs what is due at once without moving the clock, so it isolates the
    // first card's turn from the later ones.
    runtime.Step(0);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "cardOverTurn"), 1);  // slot 0 at once
    // At card speed 0 the pause is 0.12 seconds. Slot 1 is held, so slot 2 is the next to turn,
    // and slot 4 follows after another 0.12.
    runtime.Advance(0.12, 100);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "cardOverTurn"), 2);  // slot 2
    runtime.Advance(0.12, 100);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "cardOverTurn"), 3);  // slot 4
    Settle();
    EXPECT_EQ(Cards().cardSlots[1]->card, K(11, H));
    EXPECT_EQ(Cards().cardSlots[3]->card, K(9, D));

    // Everything held: the result comes at once.
    StackDeck(kDealtJacks);
    Manager().OnDeal();
    Settle();
    for (auto& slot : Cards().cardSlots) slot->DidClicked();
    // With five holds there is no card to turn, so the result must be complete when OnDraw
    // returns. The check below runs without any time passing.
    Manager().OnDraw();
    EXPECT_EQ(State(), GameState::CAN_DEAL);
}

// The speed settings 0 to 3 scale the base pause of 0.12 seconds by 1, 0.8, 0.5 and 0.125.
TEST_F(TableTest, CardSpeedSettingSetsTheTurnTiming) {
    struct Case {
        int speed;
        double pause;
    };
    for (Case c : {Case{0, 0.12}, Case{1, 0.096}, Case{2, 0.06}, Case{3, 0.015}}) {
        SCOPED_TRACE(c.speed);
        Data().localSettings.CardFlipSpeed = c.speed;
        EXPECT_DOUBLE_EQ(Manager().singleCardFlipSpeed(), c.pause);
        // The pause for all cards together follows the single one at a fixed ratio of 2.5, for
        // example 0.12 * 2.5 = 0.3 seconds at speed 0.
        EXPECT_DOUBLE_EQ(Manager().allCardFlipSpeed(), c.pause * 2.5);
        Manager().OnDeal();
        // A deal lasts five pauses, 0.6 seconds at speed 0 and 0.075 at speed 3. The state is
        // looked at 4 milliseconds before that moment and again 4 milliseconds after it.
        runtime.Advance(c.pause * 5 - 0.004, 1000);
        EXPECT_EQ(State(), GameState::DEALING);
        runtime.Advance(0.008, 1000);
        EXPECT_EQ(State(), GameState::CAN_DRAW);
        // Draws and settles so that the table is back in CAN_DEAL; otherwise the next case's
        // OnDeal would be ignored.
        Manager().OnDraw();
        Settle();
    }
}

// The table is rebuilt with the last speed, 3, already stored. The first click therefore has to
// wrap to 0, and the second shows the normal step to 1.
TEST_F(TableTest, SpeedButtonCyclesAndSaves) {
    Data().localSettings.CardFlipSpeed = 3;
    BuildTable();
    ButtonNamed("Speed").Click();
    EXPECT_EQ(Data().localSettings.CardFlipSpeed, 0);
    ButtonNamed("Speed").Click();
    EXPECT_EQ(Data().localSettings.CardFlipSpeed, 1);
}

TEST_F(TableTest, BetButtonsStepWrapAndOnlyActWhileDealIsPossible) {
    struct Case {
        int32_t stored;
        int32_t afterBetOne;
    };
    // Levels run from 1 to 5. Besides the normal step and the wrap from 5, the cases cover stored
    // values outside the range: 0 and 7 both lead to 1, so a bad setting heals on the first click.
    for (Case c : {Case{1, 2}, Case{4, 5}, Case{5, 1}, Case{0, 1}, Case{7, 1}}) {
        Data().localSettings.CreditBetIndex = c.stored;
        ButtonNamed("BetOne").Click();
        EXPECT_EQ(Data().localSettings.CreditBetIndex, c.afterBetOne) << c.stored;
    }
    ButtonNamed("MaxBet").Click();
    EXPECT_EQ(Data().localSettings.CreditBetIndex, 5);
    ButtonNamed("PayColumn2").Click();
    EXPECT_EQ(Data().localSettings.CreditBetIndex, 2);
    // The label and the column colours are read after one frame has run, since the bars may catch
    // up with the setting in their frame update.
    runtime.Step(0.016);
    EXPECT_EQ(TextOf("BetLabel"), "BET 2");
    // Column 2 is scores[1], as the button names count from 1 and the list from 0. The old column
    // must lose its highlight as well.
    EXPECT_EQ(ui->topBarController->scores[1]->button->color, GamePlayTopBarController::GamePlayToBarBGSelectedColor);
    EXPECT_EQ(ui->topBarController->scores[0]->button->color, GamePlayTopBarController::GamePlayToBarBGColor);
    // A tap on a column of the clear background lands as well.
    stage->Layout();
    // Sends a real pointer press at the column's position instead of clicking the button object,
    // so hit testing is covered too. The layout has to be current before the centre is read.
    const platform::ui::Vec2 column = ButtonNamed("PayColumn4").WorldCenter();
    stage->PointerDown(column);
    stage->PointerUp(column);
    EXPECT_EQ(Data().localSettings.CreditBetIndex, 4);

    // While cards turn, whatever could change the stake or leave the table is locked. Deal and
    // Speed stay enabled, as neither changes the bet already taken.
    Manager().OnDeal();
    for (const char* name : {"BetOne", "MaxBet", "Denomination", "DoubleUp", "PayColumn1", "Home"}) {
        EXPECT_FALSE(ButtonNamed(name).interactable) << name;
    }
    EXPECT_TRUE(ButtonNamed("Speed").interactable);
    EXPECT_TRUE(ButtonNamed("Deal").interactable);
}

// Space and Enter each act as deal or draw, depending on the state. Digit keys count from 1, so
// key 1 holds slot 0. Up and Down change the bet by one, m sets it to 5, and Escape goes to the
// lobby.
TEST_F(TableTest, DesktopKeysHoldDealDrawAndBet) {
    StackDeck(kDealtJacks);
    stage->KeyDown(' ');
    Settle();
    ASSERT_EQ(State(), GameState::CAN_DRAW);
    stage->KeyDown('1');
    stage->KeyDown('2');
    EXPECT_TRUE(Cards().cardSlots[0]->card.HasHold);
    EXPECT_TRUE(Cards().cardSlots[1]->card.HasHold);
    stage->KeyDown(platform::ui::Keys::Enter);
    Settle();
    EXPECT_EQ(State(), GameState::CAN_DEAL);
    stage->KeyDown(platform::ui::Keys::Up);
    stage->KeyDown(platform::ui::Keys::Up);
    // Two presses of Up raise level 1 to 3, and one press of Down then gives 2.
    EXPECT_EQ(Data().localSettings.CreditBetIndex, 3);
    stage->KeyDown(platform::ui::Keys::Down);
    EXPECT_EQ(Data().localSettings.CreditBetIndex, 2);
    stage->KeyDown('m');
    EXPECT_EQ(Data().localSettings.CreditBetIndex, 5);
    stage->KeyDown(platform::ui::Keys::Escape);
    EXPECT_EQ(lobby.displays.back(), std::make_pair(false, true));
}

// Wins a pair of jacks at bet 1 (5 coins) and returns the table ready to double.
class DoubleUpTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // Holding all five cards keeps the pair, which pays 1 * 1 * 5 = 5 coins. The bet was also
        // 5, so each test starts at 100,000 coins again with a win of 5 to stake.
        PlayRound(kDealtJacks, {0, 1, 2, 3, 4}, {});
        ASSERT_EQ(Manager().data.coinWinCount, 5u);
    }
    // Doubles with the dealer's card and the picked card (position 1).
    Hand Double(Card dealer, Card pick) {
        // The helper takes the stake, fixes the cards, makes the pick and lets the reveal finish.
        // It needs a win on offer and a balance that covers it.
        Manager().OnDouble();
        // The double-up deck is stacked after it is built: replace the slots' cards.
        std::array<Card, 5> cards{dealer, pick, K(2, C), K(3, C), K(4, C)};
        // This has to come before the pick, because the pick is judged by the cards lying in the
        // slots. Slot 0 is the dealer's and slots 1 to 4 can be picked.
        Cards().SetDoubleDownCardsForDebugger(cards);
        Settle(1);
        EXPECT_EQ(State(), GameState::ON_SELECT_DOUBLE);
        // Surrounds the real pick with two calls that must do nothing: one on the dealer's card,
        // and one after the choice has been made.
        Manager().OnDoubleDownCardClicked(0);  // the dealer's card is no pick
        ButtonNamed("Pick1").Click();
        Manager().OnDoubleDownCardClicked(2);  // a second pick is ignored
        Settle();
        // Works out the result again from the cards on the table and position 1, independently of
        // what the manager recorded.
        return Engine::DoubleOrNothing(Cards().GetCards(), 1, 1);
    }
};

// The win was already credited at the draw, so doubling takes it out of the balance again. If the
// balance has since dropped below it, the double is refused and nothing is debited.
TEST_F(DoubleUpTest, StakeNeedsTheBalanceToCoverItToTheLastCoin) {
    Data().backend.userData.TotalCoins = 4;  // a coin short of the 5-coin win
    Manager().OnDouble();
    Settle(1);
    EXPECT_EQ(State(), GameState::CAN_DEAL);
    EXPECT_EQ(Balance(), 4u);

    Data().backend.userData.TotalCoins = 5;  // exactly the stake
    Manager().OnDouble();
    EXPECT_EQ(State(), GameState::ON_DOUBLE);
    EXPECT_EQ(Balance(), 0u);
    EXPECT_TRUE(log.Contains("SubstractCoins 5 TotalCoinsBefore :5 reason: ON_DOUBLE"));
}

// Three doubles in a row on one round. The stakes are 5, 10 and 10: the first win turns 5 into 10,
// the tie hands 10 back, and the loss takes it.
TEST_F(DoubleUpTest, HigherPaysDoubleEqualReturnsTheStakeLowerLoses) {
    Double(K(9, S), K(12, H));
    EXPECT_EQ(TextOf("MiddleLabel"), "YOU WIN");
    EXPECT_EQ(Manager().data.coinWinCount, 10u);
    // The stake of 5 leaves the balance and 10 comes back: 100,000 - 5 + 10 = 100,005.
    EXPECT_EQ(Balance(), kStartCoins - 5 + 10);
    EXPECT_TRUE(log.Contains("SubstractCoins 5 TotalCoinsBefore :100000 reason: ON_DOUBLE"));

    // Both cards are queens, so only the rank counts and the suits do not break the tie. The win
    // stays at 10 and can be doubled again.
    Double(K(12, S), K(12, D));
    EXPECT_EQ(TextOf("MiddleLabel"), "YOU TIE");
    EXPECT_EQ(Manager().data.coinWinCount, 10u);
    EXPECT_EQ(Balance(), kStartCoins - 5 + 10);
    EXPECT_TRUE(ButtonNamed("DoubleUp").interactable);

    // The round in SetUp has already asked for an interstitial, so the count is compared with its
    // value here and not with zero.
    const int adsBefore = ads.requests;
    // The ace ranks above the king in a double-up although its rank number is 1, so the dealer
    // wins.
    Double(K(1, S), K(13, D));
    EXPECT_EQ(TextOf("MiddleLabel"), "GAME OVER");
    EXPECT_EQ(Balance(), kStartCoins - 5);
    EXPECT_FALSE(ButtonNamed("DoubleUp").interactable);
    EXPECT_EQ(ads.requests, adsBefore);  // no interstitial after a double-up

    // One history line holds the round with its three doubles.
    auto lines = HistoryLines(Manager().history.Path());
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0]["doubleUps"].size(), 3u);
    EXPECT_EQ(lines[0]["doubleUps"][0]["cards"][0], "9s");
    EXPECT_EQ(lines[0]["doubleUps"][1]["category"], "DoubleDownTie");
    EXPECT_EQ(lines[0]["doubleUps"][2]["won"], 0);
    // The lost double leaves the player one bet down, 99,995 coins. The line is written only once
    // the series is over, so it carries the balance after the last double.
    EXPECT_EQ(lines[0]["balanceAfter"], kStartCoins - 5);
}

// A run killed mid-round: the next run starts from what the save file held, the table
// opening at the round's variant.
class ResumeTest : public TableTest {
protected:
    void KillAndRestart() {
        // The save file is read before the table is torn down. A killed process would not run the
        // teardown, so anything the table writes while closing must not reach the next run.
        GameInfo saved = GameInfoFileHandler::ReadFromFile();
        const auto history = platform::ReadFileText(Manager().history.Path());
        ui.reset();
        // Puts the history back as it was at the moment of the kill, or removes it if there was
        // none, so a line written during teardown does not count.
        if (history) {
            std::ofstream(historyPath, std::ios::binary | std::ios::trunc) << *history;
        } else {
            std::filesystem::remove(historyPath);
        }
        // The saved data has to be in place before the table is built, because building it is what
        // looks for a round to resume.
        Data() = std::move(saved);
        BuildTable();
    }
    void SetUp() override {
        TableTest::SetUp();
        // The path is remembered while a manager exists, since KillAndRestart needs it at a point
        // where the table is gone.
        historyPath = Manager().history.Path();
    }
    std::filesystem::path historyPath;
};

// Kills the run twice at different points: first with the holds set and the draw still to come,
// then with the win paid. The first round goes on, the second only needs its history line.
TEST_F(ResumeTest, KilledDealResumesWithItsCardsAndHoldsAndWritesOneLineThatAddsUp) {
    StackDeck(kDealtJacks);
    Manager().OnDeal();
    Settle();
    for (size_t hold : {0u, 1u, 2u}) Cards().cardSlots[hold]->DidClicked();
    KillAndRestart();

    // The bet was debited before the kill and the save holds the balance after it. Resuming must
    // neither take it again nor give it back.
    EXPECT_EQ(Balance(), kStartCoins - 5);  // the bet stays taken, once
    ASSERT_EQ(State(), GameState::CAN_DRAW);
    const std::array<Card, 5> resumed = Cards().GetCards();
    EXPECT_EQ(std::vector<Card>(resumed.begin(), resumed.end()), kDealtJacks);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Cards().cardSlots[i]->HeldMarkerShown(), i < 3) << i;
    EXPECT_TRUE(HistoryLines(Manager().history.Path()).empty());
    // The draw happens in the new run, so the full house is stacked on the resumed deck. At bet 1
    // and denomination 5 it pays 9 * 5 = 45 coins.
    StackDeck(kDrawnFull);
    Manager().OnDraw();
    Settle();
    const uint64_t win = Manager().data.coinWinCount;
    ASSERT_GT(win, 0u);
    EXPECT_EQ(Balance(), kStartCoins - 5 + win);

    // Killed with the win paid and the double-up still on offer: the line comes at the restart, once.
    KillAndRestart();
    // The first restart writes the waiting line and the next must find nothing left to write. One
    // restart alone could not show that the line is not repeated.
    KillAndRestart();
    EXPECT_EQ(State(), GameState::CAN_DEAL);
    EXPECT_EQ(Balance(), kStartCoins - 5 + win);
    const auto lines = HistoryLines(Manager().history.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["dealt"], (platform::Json{"Js", "Jh", "4c", "9d", "2s"}));
    EXPECT_EQ(lines[0]["held"], (platform::Json{0, 1, 2}));
    EXPECT_EQ(lines[0]["final"], (platform::Json{"Js", "Jh", "4c", "Jc", "4h"}));
    EXPECT_EQ(lines[0]["coinsWon"], win);
    EXPECT_EQ(lines[0]["balanceAfter"], kStartCoins - 5 + win);
    // Once the line is written the saved round is cleared; if it stayed, the next start would take
    // it up again.
    EXPECT_FALSE(Data().backend.roundInProgress.has_value());
}

// A killed 10-hand round comes back with its hands: the holds in every hand, one debit, and
// after the draw every hand paid and on the round's one line.
TEST_F(ResumeTest, KilledTenHandRoundResumesWithEveryHand) {
    // Ten hands at 5 coins each cost 50 coins in a single debit at the deal.
    ButtonNamed("Hands10").Click();
    StackDeck(kDealtJacks);
    Manager().OnDeal();
    Settle();
    for (size_t hold : {0u, 1u}) Cards().cardSlots[hold]->DidClicked();
    KillAndRestart();

    ASSERT_EQ(State(), GameState::CAN_DRAW);
    EXPECT_EQ(Manager().round.HandCount(), 10);
    EXPECT_EQ(Balance(), kStartCoins - 50);
    EXPECT_TRUE(Cards().cardSlots[1]->HeldMarkerShown());
    Manager().OnDraw();
    Settle();
    ASSERT_EQ(Manager().round.HandWins().size(), 10u);
    uint64_t total = 0;
    // The ten wins depend on the draws, so the test adds up whatever came out and compares the sum
    // with the balance and the history line.
    for (const MultiHand::HandWin& hand : Manager().round.HandWins()) total += hand.win;
    EXPECT_EQ(Balance(), kStartCoins - 50 + total);
    // The label shows credits, so the tenth hand's win in coins is divided by the denomination of
    // 5.
    EXPECT_EQ(TextOf("Hand10Win"), "WIN " + std::to_string(Manager().round.HandWins()[9].win / 5));
    // A win may still be open for doubling, which keeps the round unwritten. The next deal closes
    // it and brings out its line.
    Manager().OnDeal();
    const auto lines = HistoryLines(Manager().history.Path());
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0]["hands"].size(), 10u);
    EXPECT_EQ(lines[0]["total"], total);
    for (const auto& hand : lines[0]["hands"]) {
        // The two held jacks must stand at the same places in each hand; the other three cards may
        // differ from hand to hand.
        EXPECT_EQ(hand["final"][0], "Js");
        EXPECT_EQ(hand["final"][1], "Jh");
    }
}

// Killed as the picked card turns: the stake stays taken, the same five cards come back and
// the pick made before the kill is the one that counts.
TEST_F(ResumeTest, KilledDoubleUpResumesAtItsPickWithTheSameCardsAndStake) {
    // The full house wins 45 coins, which become the stake. Its history line must later keep this
    // win apart from what the double-up brings.
    PlayRound(kDealtJacks, {0, 1, 2}, kDrawnFull);
    const uint64_t win = Manager().data.coinWinCount;
    Manager().OnDouble();
    Settle(1);
    ASSERT_EQ(State(), GameState::ON_SELECT_DOUBLE);
    // A tester's double-up cards are the ones that come back.
    Cards().SetDoubleDownCardsForDebugger(std::array<Card, 5>{K(9, S), K(12, H), K(2, C), K(3, C), K(4, C)});
    const std::array<Card, 5> cards = Cards().GetCards();
    // The pick is made but its reveal has not finished. Both the cards and the chosen position
    // have to be in the save by now, or a restart would offer a second chance to choose.
    ButtonNamed("Pick1").Click();
    KillAndRestart();

    // The win of 45 was credited and then staked, so the balance is 99,995 until the reveal pays.
    EXPECT_EQ(Balance(), kStartCoins - 5);
    EXPECT_EQ(Cards().GetCards(), cards);
    // No new pick is made here. The resumed table has to finish the reveal by itself, and the
    // queen beats the nine: 2 * 45 = 90 coins.
    Settle();
    ASSERT_EQ(Engine::DoubleOrNothing(cards, 1, 1), Hand::DoubleDownWin);
    const uint64_t won = 2 * win;
    EXPECT_EQ(Balance(), kStartCoins - 5 + won);
    EXPECT_EQ(State(), GameState::CAN_DEAL);
    Manager().OnDeal();  // no further double: the round ends at the next deal
    const auto lines = HistoryLines(Manager().history.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["coinsWon"], win);
    ASSERT_EQ(lines[0]["doubleUps"].size(), 1u);
    EXPECT_EQ(lines[0]["doubleUps"][0]["picked"], 1);
    EXPECT_EQ(lines[0]["doubleUps"][0]["stake"], win);
    EXPECT_EQ(lines[0]["doubleUps"][0]["won"], won);
    EXPECT_EQ(lines[0]["balanceAfter"], kStartCoins - 5 + won);
}

// At the jackpot stake the round's seed and stacked cards come back with it, so a royal drawn
// after the restart is still a claim the server can replay.
TEST_F(ResumeTest, KilledJackpotStakeRoundKeepsItsSeedForTheClaim) {
    // Level 5 at denomination 100 is the stake at which a royal flush goes to the jackpot, so this
    // round is dealt from a seed.
    Data().localSettings.CoinDenomination = 100;
    Data().localSettings.CreditBetIndex = 5;
    const std::vector<Card> royal{K(1, H), K(10, H), K(11, H), K(12, H), K(13, H)};
    StackDeck(royal);
    Manager().OnDeal();
    Settle();
    KillAndRestart();
    ASSERT_EQ(State(), GameState::CAN_DRAW);
    // The seed must survive the restart. Without it the royal would still be paid, but from the
    // paytable and not through a claim.
    ASSERT_TRUE(Manager().data.roundSeed);
    EXPECT_EQ(Manager().data.roundSeed->seed, testing::ClaimingBackend::kSeed);
    for (auto& slot : Cards().cardSlots) slot->DidClicked();
    Manager().OnDraw();
    Settle();
    ASSERT_EQ(claiming.requests.size(), 1u);
    const JackpotClaim& claim = claiming.requests[0];
    // Replays the round as a server would, from the seed, the stacked cards and the five holds,
    // and must arrive at a royal flush again.
    const auto replayed = SeededRound::FinalCards(mode, claim.seed.seed, claim.stackedCards, {true, true, true, true, true});
    EXPECT_EQ(Engine::Evaluate(mode, *replayed), Hand::RoyalFlush);
    // The claim's id is in the saved round while the answer is pending, so a later start can ask
    // again under the same id.
    EXPECT_EQ(Data().backend.roundInProgress->ClaimId, claim.claimId);
}

// Killed before the jackpot claim answered: the next start asks again with the same claim
// and id, and the round's one line carries the award; a refusal pays the royal's paytable win
// once.
TEST_F(ResumeTest, JackpotClaimTheKilledRunNeverHeardBackIsAskedAgainWithItsId) {
    Data().localSettings.CoinDenomination = 100;
    Data().localSettings.CreditBetIndex = 5;
    const std::vector<Card> royal{K(1, H), K(10, H), K(11, H), K(12, H), K(13, H)};
    // Runs the same kill with both final answers. The captured requests and callbacks are cleared
    // each time, so index 0 is the first run's claim and index 1 the one after the restart.
    for (const JackpotClaimOutcome outcome : {JackpotClaimOutcome::Paid, JackpotClaimOutcome::Refused}) {
        SCOPED_TRACE(outcome == JackpotClaimOutcome::Paid ? "paid" : "refused");
        claiming.requests.clear();
        claiming.claims.clear();
        platform::Clock::Advance(60);  // another round: dealt at another second
        const uint64_t before = Balance();
        PlayRound(royal, {0, 1, 2, 3, 4}, {});
        ASSERT_EQ(claiming.requests.size(), 1u);
        const uint64_t payTableWin = Manager().data.coinWinCount;
        KillAndRestart();
        ASSERT_EQ(claiming.requests.size(), 2u);
        // The repeated request must match the first in id, seed and holds. The same id lets the
        // receiver recognise it as one claim and not as a second jackpot.
        EXPECT_EQ(claiming.requests[1].claimId, claiming.requests[0].claimId);
        EXPECT_EQ(claiming.requests[1].seed.seed, claiming.requests[0].seed.seed);
        EXPECT_EQ(claiming.requests[1].held, (std::vector<int32_t>{0, 1, 2, 3, 4}));
        // Answers the callback of the new table; the first callback belongs to the manager that
        // was destroyed. The second restart then shows that an answered claim is not sent again.
        claiming.claims[1](outcome, 777000);
        KillAndRestart();
        EXPECT_EQ(claiming.requests.size(), 2u);  // answered: not asked a third time
        const uint64_t paid = outcome == JackpotClaimOutcome::Paid ? 0 : payTableWin;  // the award comes with the reload
        // The bet was 5 * 100 = 500 coins. A paid claim adds nothing locally, while a refusal
        // credits the paytable win, once.
        EXPECT_EQ(Balance(), before - 500 + paid);
        const auto lines = HistoryLines(historyPath);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back()["jackpotClaimId"], claiming.requests[0].claimId);
        if (outcome == JackpotClaimOutcome::Paid) {
            EXPECT_EQ(lines.back()["jackpotAward"], 777000);
        } else {
            EXPECT_EQ(lines.back()["coinsWon"], payTableWin);
            EXPECT_EQ(lines.back()["jackpotClaimFailed"], true);
        }
    }
    // Two rounds were played and each left one line, in spite of two restarts per round.
    EXPECT_EQ(HistoryLines(historyPath).size(), 2u);
}

using RecordingSink = platform::RecordingEventSink;

TEST_F(TableTest, RoundAndDoubleUpReportTheirAnalyticsEvents) {
    RecordingSink sink;
    // The logger keeps a pointer to this local sink, so it is reset below before the sink goes out
    // of scope.
    AnalyticsEventLogger::SetSinks(&sink, nullptr);
    Data().localSettings.CreditBetIndex = 2;
    ui->Display(true);
    PlayRound(kDealtJacks, {0, 1, 2}, kDrawnFull);
    Manager().OnDouble();
    Settle(1);
    Manager().OnDoubleDownCardClicked(1);
    Settle();
    // With an empty balance the last deal fails. It still reports a started round, followed by the
    // out-of-coins event, and no completed one.
    Data().backend.userData.TotalCoins = 0;
    Manager().OnDeal();
    AnalyticsEventLogger::SetSinks(nullptr, nullptr);
    EXPECT_EQ(sink.names, (std::vector<std::string>{"gameModeEntered", "gameRoundStarted", "gameRoundCompleted",
                                                     "doubleUpStartedEvent", "doubleUpCompletedEvent", "gameRoundStarted",
                                                     "out_of_coins"}));
    ASSERT_EQ(sink.params.size(), 7u);
    // The result is counted in credits and the win in coins: 9 * 2 = 18, and 18 * 5 = 90.
    EXPECT_EQ(sink.params[2]["gameRoundResult"], 18.0);  // the full house's paytable value at bet level 2
    EXPECT_EQ(sink.params[2]["gameRoundCoinsWon"], 90.0);
}

// Each double stakes the whole win so far: 5 becomes 10, 20, 40, 80 and finally 160, which is 5
// shifted left by five. After the fifth the series is closed although the player won.
TEST_F(DoubleUpTest, SeriesStopsAfterTheFifthDouble) {
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(ButtonNamed("DoubleUp").interactable) << i;
        Double(K(2, S), K(3, H));
    }
    EXPECT_EQ(TextOf("MiddleLabel"), "YOU WIN - 5 DOUBLES PLAYED");
    EXPECT_EQ(Manager().data.coinWinCount, 5u << 5);
    EXPECT_EQ(Balance(), kStartCoins - 5 + (5u << 5));
    EXPECT_FALSE(ButtonNamed("DoubleUp").interactable);
    // The counter goes back to zero for the next round. The offer must still be gone, so the call
    // to OnDouble below has to leave the table in CAN_DEAL.
    EXPECT_EQ(Manager().data.DoubleDownsInARow, 0);
    Manager().OnDouble();
    EXPECT_EQ(State(), GameState::CAN_DEAL);
}

// During a double-up the stake has already left the balance. Dealing, changing the bet or going
// home must wait until the reveal has decided it.
TEST_F(DoubleUpTest, DoubleUpLocksTheBarUntilThePickIsRevealed) {
    Manager().OnDouble();
    EXPECT_EQ(TextOf("MiddleLabel"), "Select higher card");
    for (const char* name : {"Deal", "BetOne", "DoubleUp", "PayColumn3", "Home"}) {
        EXPECT_FALSE(ButtonNamed(name).interactable) << name;
    }
    Settle(1);
    ButtonNamed("Pick3").Click();
    Settle();
    EXPECT_TRUE(ButtonNamed("Deal").interactable);
    EXPECT_TRUE(ButtonNamed("Home").interactable);
}

// The picked card carries its marker from the tap through the reveal, until the next
// double-up or deal turns it face down again; only that card carries it.
TEST_F(DoubleUpTest, PickedCardIsMarkedUntilTheCardsTurnOver) {
    // Collects the positions of the marked slots, so one comparison shows both that the right card
    // is marked and that no other is.
    auto marked = [this] {
        std::vector<int> positions;
        for (const auto& slot : Cards().cardSlots)
            if (slot->PickedMarkerShown()) positions.push_back(slot->Position());
        return positions;
    };
    // Every pick beats the dealer's deuce, so a second double-up follows.
    const std::array<Card, 5> winning{K(2, C), K(9, H), K(10, H), K(12, H), K(13, H)};
    Manager().OnDouble();
    Cards().SetDoubleDownCardsForDebugger(winning);
    Settle(1);
    EXPECT_TRUE(marked().empty());
    ButtonNamed("Pick3").Click();
    // Checked before any time passes, so the marker has to come with the tap and not with the
    // reveal.
    EXPECT_EQ(marked(), std::vector<int>{3});
    Settle();
    EXPECT_EQ(marked(), std::vector<int>{3});  // all cards face up now: the pick stays marked
    auto* marker = stage->FindAs<platform::ui::Text>("Picked3");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->ActiveInHierarchy());
    EXPECT_EQ(marker->GetText(), "YOUR PICK");

    // Starting the second double-up must clear the old marker at once. If it stayed, the new
    // face-down cards would seem to have a pick already.
    Manager().OnDouble();
    EXPECT_TRUE(marked().empty());
    Cards().SetDoubleDownCardsForDebugger(winning);
    Settle(1);
    ButtonNamed("Pick1").Click();
    Settle();
    EXPECT_EQ(marked(), std::vector<int>{1});
    StackDeck(kDealtJacks);
    Manager().OnDeal();
    EXPECT_TRUE(marked().empty());
}

// Goes through the conditions for a jackpot one by one. A royal is claimed at level 5 and
// denomination 100 with a connection and a backend; if one of these is missing, the paytable pays.
TEST_F(TableTest, RoyalAtQualifyingStakesClaimsTheJackpotInsteadOfPaying) {
    const std::vector<Card> royal{K(1, S), K(13, S), K(12, S), K(11, S), K(10, S)};
    Data().localSettings.CoinDenomination = 100;
    Data().localSettings.CreditBetIndex = 5;
    PlayRound(royal, {0, 1, 2, 3, 4}, {});
    ASSERT_EQ(claiming.claims.size(), 1u);
    // The manager must not credit a claimed royal itself, since the award comes from the server,
    // and it must not offer the win for doubling.
    EXPECT_FALSE(log.Contains("reason: WINNINGS"));
    EXPECT_FALSE(ButtonNamed("DoubleUp").interactable);
    EXPECT_TRUE(ui->animationLayer->Showing());
    // The server's coins arrive with the reload; the label counts the paid amount.
    Data().backend.userData.TotalCoins += 700000;
    // The test adds the 700,000 coins beforehand, as a reload would. The callback then has to
    // start the count-up and write the round's line, without adding coins of its own.
    claiming.claims[0](JackpotClaimOutcome::Paid, 700000);
    EXPECT_TRUE(log.Contains("PerformClaimJackpotCoins : 700000"));
    EXPECT_TRUE(ui->coinLabel->isAnimating);
    auto lines = HistoryLines(Manager().history.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["jackpot"], true);
    EXPECT_EQ(lines[0]["jackpotAward"], 700000);

    // Bet level 4 pays the paytable.
    Data().localSettings.CreditBetIndex = 4;
    const uint64_t before = Balance();
    PlayRound(royal, {0, 1, 2, 3, 4}, {});
    EXPECT_EQ(claiming.claims.size(), 1u);
    // At level 4 the royal pays 250 per level: 250 * 4 * 100 = 100,000 coins, less the bet of 400.
    EXPECT_EQ(Balance(), before - 400 + 250 * 4 * 100);

    // Offline at the qualifying stake: the paytable pays, nothing is claimed.
    Data().localSettings.CreditBetIndex = 5;
    connectivity.connected = false;
    const uint64_t offline = Balance();
    PlayRound(royal, {0, 1, 2, 3, 4}, {});
    EXPECT_EQ(claiming.claims.size(), 1u);
    // At level 5 the paytable value is 4000 for the whole bet, so the royal pays 4000 * 100 =
    // 400,000 coins.
    EXPECT_EQ(Balance(), offline - 500 + 4000 * 100);
    connectivity.connected = true;

    // With no backend client to claim through, the royal is paid from the paytable.
    Collaborators::Shared().BackendHandler = nullptr;
    const uint64_t noBackend = Balance();
    PlayRound(royal, {0, 1, 2, 3, 4}, {});
    EXPECT_EQ(Balance(), noBackend - 500 + 4000 * 100);
}

TEST_F(TableTest, JackpotFireworksCarryTheirSoundWhichFadesBeforeTheyHideAndStopsWithTheTable) {
    // Counts the voices still sounding. The list of plays keeps finished ones too, so its length
    // alone would not show that a sound has stopped.
    auto playing = [this] {
        size_t n = 0;
        for (const auto& play : audio.Plays()) n += audio.IsPlaying(play.voice) ? 1 : 0;
        return n;
    };
    GamePlayAnimationLayerController& layer = *ui->animationLayer;
    layer.ShowFireworks();
    Settle(1);
    EXPECT_EQ(audio.PlayedClips(), (std::vector<std::string>{"fireworks", "fireworks", "fireworks"}));
    EXPECT_EQ(playing(), 3u);
    // After 2.1 seconds the sound must be gone with the fireworks still visible, and after 3.1
    // seconds the layer must be hidden too.
    layer.HideFireworks(2);  // the sound fades after one second, the layer hides after three
    Settle(2.1);
    EXPECT_EQ(playing(), 0u);
    EXPECT_TRUE(layer.Showing());
    Settle(1);
    EXPECT_FALSE(layer.Showing());

    layer.ShowFireworks();
    Settle(1);
    // Hiding the table has to cut the sound at once, with no fade.
    ui->Display(false);
    EXPECT_EQ(playing(), 0u);
}

// A refusal means that the server paid nothing, so the device pays the 400,000 coins of the
// paytable instead. Until the answer comes the player is down by the bet.
TEST_F(TableTest, RoyalWhoseJackpotClaimFailsPaysItsPaytableWin) {
    const std::vector<Card> royal{K(1, S), K(13, S), K(12, S), K(11, S), K(10, S)};
    Data().localSettings.CoinDenomination = 100;
    Data().localSettings.CreditBetIndex = 5;
    const uint64_t before = Balance();
    PlayRound(royal, {0, 1, 2, 3, 4}, {});
    ASSERT_EQ(claiming.claims.size(), 1u);
    EXPECT_EQ(Balance(), before - 500);
    // The round's history line waits for the claim's answer.
    EXPECT_TRUE(HistoryLines(Manager().history.Path()).empty());
    claiming.claims[0](JackpotClaimOutcome::Refused, 0);  // refused before anything was paid
    EXPECT_EQ(Balance(), before - 500 + 4000 * 100);
    auto lines = HistoryLines(Manager().history.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["coinsWon"], 400000);
    // The line must not look like a jackpot: it shows the normal win and a flag for the failed
    // claim.
    EXPECT_FALSE(lines[0].contains("jackpot"));
    EXPECT_EQ(lines[0]["jackpotClaimFailed"], true);
    EXPECT_EQ(lines[0]["balanceAfter"], before - 500 + 4000 * 100);
    EXPECT_TRUE(log.Contains("Jackpot claim failed; paying the royal flush's paytable win 400000"));
    EXPECT_TRUE(log.Contains("reason: WINNINGS"));
    EXPECT_TRUE(log.Contains("PerformClaimJackpotCoins : 400000"));
}

TEST_F(TableTest, JackpotStakeRoundsAreDealtFromARoundSeedThatTheClaimLetsTheServerReplay) {
    Data().localSettings.CoinDenomination = 100;
    Data().localSettings.CreditBetIndex = 5;
    // Without a stack the seed alone decides the cards.
    PlayRound({}, {1, 3}, {});
    const auto replayed = SeededRound::FinalCards(mode, testing::ClaimingBackend::kSeed, {}, {false, true, false, true, false});
    EXPECT_EQ(ToVector(Cards().GetCards()), ToVector(*replayed));

    // A tester's royal stacked on the seeded deck: the claim carries what the server replays.
    const std::vector<Card> royal{K(1, H), K(10, H), K(11, H), K(12, H), K(13, H)};
    // The stacked cards are not part of what the seed produces. The claim has to list them, or a
    // replay from the seed alone would end in another hand.
    PlayRound(royal, {0, 1, 2, 3, 4}, {});
    ASSERT_EQ(claiming.requests.size(), 1u);
    const JackpotClaim& claim = claiming.requests[0];
    EXPECT_EQ(claim.seed.seed, testing::ClaimingBackend::kSeed);
    EXPECT_EQ(claim.held, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(claim.denomination, 100u);
    EXPECT_EQ(claim.betLevel, 5);
    EXPECT_EQ(claim.gameMode, static_cast<int32_t>(mode));
    EXPECT_EQ(claim.claimId.size(), 32u);
    // The id in the request and the one kept in the round data must be the same, as the saved
    // round and the history line refer to it.
    EXPECT_EQ(claim.claimId, Manager().data.jackpotClaimId);
    const auto claimed = SeededRound::FinalCards(mode, claim.seed.seed, claim.stackedCards, {true, true, true, true, true});
    EXPECT_EQ(ToVector(*claimed), ToVector(Cards().GetCards()));
    EXPECT_EQ(Engine::Evaluate(mode, *claimed), Hand::RoyalFlush);

    // Below the stake no seed is taken.
    const int seedsLeft = claiming.seeds;
    Data().localSettings.CreditBetIndex = 4;
    PlayRound(kDealtJacks, {}, {});
    EXPECT_EQ(claiming.seeds, seedsLeft);
    EXPECT_FALSE(Manager().data.roundSeed);
}

TEST_F(TableTest, AJackpotRoyalWithoutARoundSeedPaysItsPaytableWinAndClaimsNothing) {
    // No seed can be handed out, so the round is dealt without one. A royal from it could not be
    // replayed for a claim and is paid from the paytable at once.
    claiming.seeds = 0;
    Data().localSettings.CoinDenomination = 100;
    Data().localSettings.CreditBetIndex = 5;
    const uint64_t before = Balance();
    PlayRound({K(1, S), K(13, S), K(12, S), K(11, S), K(10, S)}, {0, 1, 2, 3, 4}, {});
    EXPECT_TRUE(claiming.claims.empty());
    EXPECT_EQ(Balance(), before - 500 + 4000 * 100);
    EXPECT_TRUE(log.Contains("A jackpot royal without a round seed pays its paytable win"));
}

TEST_F(TableTest, AJackpotClaimThatGotNoAnswerPaysNothingOnTheDeviceAndKeepsItsId) {
    Data().localSettings.CoinDenomination = 100;
    Data().localSettings.CreditBetIndex = 5;
    const uint64_t before = Balance();
    PlayRound({K(1, S), K(13, S), K(12, S), K(11, S), K(10, S)}, {0, 1, 2, 3, 4}, {});
    ASSERT_EQ(claiming.claims.size(), 1u);
    // No answer leaves open whether the server has paid. Paying here as well could credit the same
    // royal twice, so the balance stays down by the bet and the id is kept in the history line.
    claiming.claims[0](JackpotClaimOutcome::Unanswered, 0);
    EXPECT_EQ(Balance(), before - 500);
    auto lines = HistoryLines(Manager().history.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["jackpotClaimUnanswered"], true);
    EXPECT_EQ(lines[0]["jackpotClaimId"], claiming.requests[0].claimId);
    EXPECT_EQ(lines[0]["coinsWon"], 0);
    EXPECT_FALSE(log.Contains("reason: WINNINGS"));
}

// Records the amounts it is given and keeps the close callback, so a test can decide when the
// player closes the popup. Whether it counts as showing is set by hand.
struct FakeJackpotPopUp : IJackpotWinPopUp {
    std::vector<uint64_t> presented, corrected;
    std::function<void()> onClose;
    void Present(uint64_t amount, std::function<void()> close) override {
        presented.push_back(amount);
        onClose = std::move(close);
    }
    void CorrectAmount(uint64_t amount, bool) override { corrected.push_back(amount); }
    bool Showing() const override { return showing; }
    bool showing = false;
};

TEST_F(TableTest, JackpotCountUpWaitsForTheClaimAndThePopUpInEitherOrder) {
    const std::vector<Card> royal{K(1, H), K(13, H), K(12, H), K(11, H), K(10, H)};
    Data().localSettings.CoinDenomination = 100;
    Data().localSettings.CreditBetIndex = 5;
    // Two events come in an unknown order: the server's answer and the closing of the popup. The
    // coin count-up must start once, when the popup closes, in both cases.
    for (bool claimFirst : {true, false}) {
        SCOPED_TRACE(claimFirst);
        FakeJackpotPopUp popup;
        ui->jackpotWinPopUp = &popup;
        claiming.claims.clear();
        PlayRound(royal, {0, 1, 2, 3, 4}, {});
        // The popup opens before the claim is answered, so it starts with the device's own
        // estimate of the jackpot.
        ASSERT_EQ(popup.presented, std::vector<uint64_t>{DataManager::JackpotReward()});
        ASSERT_EQ(claiming.claims.size(), 1u);
        Data().backend.userData.TotalCoins += 650000;  // what the reload after the claim brings
        if (claimFirst) claiming.claims[0](JackpotClaimOutcome::Paid, 650000);
        EXPECT_FALSE(ui->coinLabel->isAnimating);  // nothing counts before the popup closes
        popup.onClose();
        EXPECT_TRUE(ui->coinLabel->isAnimating);
        // Closed first: the shown estimate counts up from the balance at that moment, and
        // the late answer only corrects the popup.
        const uint64_t counted = ui->coinLabel->endCoins - ui->coinLabel->startCoins;
        // The late answer corrects the amount in the popup but must not restart or stretch the
        // count-up already running, which the comparison with counted checks.
        if (!claimFirst) claiming.claims[0](JackpotClaimOutcome::Paid, 650000);
        EXPECT_EQ(popup.corrected, std::vector<uint64_t>{650000});
        EXPECT_EQ(counted, claimFirst ? 650000u : popup.presented[0]);
        EXPECT_EQ(ui->coinLabel->endCoins - ui->coinLabel->startCoins, counted);
        Settle();
        // The popup lives for one pass of the loop, so the table must let go of it before it is
        // destroyed.
        ui->jackpotWinPopUp = nullptr;
    }
}

TEST_F(TableTest, KeysWaitWhileTheJackpotWinPopUpIsUp) {
    FakeJackpotPopUp popup;
    popup.showing = true;
    ui->jackpotWinPopUp = &popup;
    const uint64_t before = Balance();
    const size_t displays = lobby.displays.size();
    // The keys cover dealing, betting and leaving. None of them may reach the table while the
    // popup shows, or a round could start underneath it.
    for (int key : {int(' '), platform::ui::Keys::Enter, platform::ui::Keys::Up, int('m'), platform::ui::Keys::Escape})
        stage->KeyDown(key);
    Settle(1);
    EXPECT_EQ(State(), GameState::CAN_DEAL);
    EXPECT_EQ(Balance(), before);
    EXPECT_EQ(Data().localSettings.CreditBetIndex, 1);
    EXPECT_EQ(lobby.displays.size(), displays);  // still at the table

    popup.showing = false;  // claimed: the keys play again
    stage->KeyDown(' ');
    Settle();
    EXPECT_EQ(State(), GameState::CAN_DRAW);
    ui->jackpotWinPopUp = nullptr;
}

// The rule is general: a registered popup with a blocking overlay stops keys and taps, whichever
// popup it is. It is tried before the deal, over dealt cards, during the closing animation and
// with a banner.
TEST_F(TableTest, KeysAndTapsWaitWhileAnyModalPopUpIsRegistered) {
    PopUpManager registry;
    // A popup over the table as the collect reminder and the rating prompt are, and a banner.
    BasePopUp& reminder = canvas->Add<BasePopUp>("Reminder");
    OrvBanner banner;
    const uint64_t before = Balance();
    const size_t displays = lobby.displays.size();
    // Tries the keys for deal, hold, bet, double and leaving, and then a pointer tap on the Deal
    // button, since taps reach the table by another route than keys.
    const auto pressEverything = [&] {
        for (int key : {int(' '), platform::ui::Keys::Enter, int('1'), int('3'), platform::ui::Keys::Up, int('m'),
                        int('d'), platform::ui::Keys::Escape})
            stage->KeyDown(key);
        stage->Layout();
        const platform::ui::Vec2 deal = ButtonNamed("Deal").WorldCenter();
        stage->PointerDown(deal);
        stage->PointerUp(deal);
        Settle(1);
    };

    reminder.Show(true);
    pressEverything();
    EXPECT_EQ(State(), GameState::CAN_DEAL);
    EXPECT_EQ(Balance(), before);
    EXPECT_EQ(Data().localSettings.CreditBetIndex, 1);
    EXPECT_EQ(lobby.displays.size(), displays);

    // Under a popup that rises over dealt cards nothing is held or drawn either.
    reminder.Show(false);
    // Lets the closing animation end first; until then the popup is still registered and the space
    // key below would be ignored.
    Settle(1);
    StackDeck(kDealtJacks);
    stage->KeyDown(' ');
    Settle();
    ASSERT_EQ(State(), GameState::CAN_DRAW);
    reminder.Show(true);
    pressEverything();
    EXPECT_EQ(State(), GameState::CAN_DRAW);
    for (const auto& slot : Cards().cardSlots) EXPECT_FALSE(slot->card.HasHold);

    // Still registered while it closes; free once the close has ended, and a banner blocks nothing.
    reminder.Show(false);
    // Advances only part of the closing animation, so the popup is disappearing but still blocks
    // the hold key.
    runtime.Advance(0.05, 3);
    ASSERT_TRUE(reminder.isAnimating);
    stage->KeyDown('1');
    EXPECT_FALSE(Cards().cardSlots[0]->card.HasHold);
    Settle(1);
    banner.Show(true);
    stage->KeyDown('1');
    EXPECT_TRUE(Cards().cardSlots[0]->card.HasHold);
    stage->KeyDown(platform::ui::Keys::Enter);
    Settle();
    EXPECT_EQ(State(), GameState::CAN_DEAL);
}

// Counts the prompts, so the test can tell whether the reminder was asked for or an ad took its
// place.
struct FakeReminder : ICollectReminder {
    int prompts = 0;
    void PromptCollectIfBonusReady() override { ++prompts; }
};

TEST_F(TableTest, OpeningTheTableAsksForTheStartInterstitialOrTheBonusReminder) {
    FakeReminder reminder;
    ui->bonusReady = &reminder;
    // With the start ad switched off, opening the table prompts the reminder. With it on, the ad
    // is requested and the reminder's count stays at 1: one opening never does both.
    Data().remoteConfigData.IsGameStartAdUnitOn = false;
    ui->Display(false);
    ui->Display(true);
    EXPECT_EQ(reminder.prompts, 1);
    EXPECT_EQ(ads.requests, 0);
    Data().remoteConfigData.IsGameStartAdUnitOn = true;
    ui->Display(true);
    EXPECT_EQ(ads.requests, 1);
    EXPECT_TRUE(log.Contains("ADS: Calling showInterstitial from GameStartLayer load"));
    EXPECT_EQ(reminder.prompts, 1);
    ui->bonusReady = nullptr;
}

// Plays random rounds and then checks the books from two sides: each history line against the
// rules and the paytable, and the sum of all lines against the balance.
TEST_F(TableTest, TwoHundredSeededRoundsBalanceWithTheirHistory) {
    auto& random = platform::Random::Shared();
    uint64_t bets = 0;
    for (int round = 0; round < 200; ++round) {
        // Range leaves out its upper end, so the level is 1 to 5. At denomination 5 even level 5
        // bets just 25 coins.
        Data().localSettings.CreditBetIndex = 1 + random.Range(0, 5);
        Manager().OnDeal();
        Settle(2);
        for (auto& slot : Cards().cardSlots) {
            if (random.Range(0, 2) == 1) slot->DidClicked();
        }
        Manager().OnDraw();
        Settle(14);
        // Doubles about one time in three while an offer stands, so some rounds end with a series
        // and others with none.
        while (ButtonNamed("DoubleUp").interactable && random.Range(0, 3) == 0) {
            Manager().OnDouble();
            Settle(1);
            Manager().OnDoubleDownCardClicked(1 + random.Range(0, 4));
            Settle(14);
        }
        bets += static_cast<uint64_t>(Data().localSettings.CreditBetIndex) * 5;
    }
    // Each round but the last is closed by the deal after it. The last one may still be open for
    // doubling, so it has to be closed here to make 200 lines.
    Manager().FinishRound();

    const GameModePayout& paytable = *GameManagmentSettings::Instance().payouts.FindGameModePayoutByMode(mode);
    auto lines = HistoryLines(Manager().history.Path());
    ASSERT_EQ(lines.size(), 200u);
    int64_t net = 0;
    size_t doubles = 0;
    for (const platform::Json& line : lines) {
        std::array<Card, 5> final{};
        for (size_t i = 0; i < 5; ++i) {
            // The leading question mark shifts the positions so that they match the rank and suit
            // numbers, which start at 1. For Jh, J is found at 11 and h at 2.
            const std::string text = line["final"][i];
            final[i] = Card(static_cast<int32_t>(std::string("?A23456789TJQK").find(text[0])),
                            static_cast<Suit>(std::string("?shcd").find(text[1])));
        }
        // The hand is judged again from the cards in the file, so the category and the win written
        // there are not taken on trust.
        const Hand hand = Engine::Evaluate(mode, final);
        EXPECT_EQ(line["category"], EnumExtensions::GetName(hand));
        EXPECT_EQ(line["coinsWon"], paytable.CalculateWin(hand, line["betLevel"], line["denomination"]));
        net += line["coinsWon"].get<int64_t>();
        for (const platform::Json& d : line["doubleUps"]) {
            // A double adds what it won less its stake. A pair of jacks at bet 5 wins 5; doubled,
            // it adds 10 - 5 = 5 more, so the round brings 10 and ends 5 above where it began.
            net += d["won"].get<int64_t>() - d["stake"].get<int64_t>();
            ++doubles;
        }
    }
    // Makes sure that enough doubles were played for the sums to cover them.
    EXPECT_GT(doubles, 5u);
    // The sums are signed because the net of a double can be negative. The bets come to at most
    // 200 * 25 = 5,000 coins, so subtracting them from the start balance cannot go below zero.
    EXPECT_EQ(static_cast<int64_t>(Balance()), static_cast<int64_t>(kStartCoins - bets) + net);
    EXPECT_EQ(lines.back()["balanceAfter"], Balance());
}

}  // namespace
}  // namespace orv
