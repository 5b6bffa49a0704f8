/*
 * Plays whole rounds of a table without a screen and checks balance, states, log and history file
 * against amounts worked out by hand. The fixture owns one set of plain cards that the round holds
 * by reference, so a test stacks or holds cards there and the round reads them back. Control
 * follows the table's order: stack, deal, report the cards turned, hold, draw, take the result.
 * The fixture's data outlives a round, which lets a test drop one round and build another over the
 * same saved record, as after a restart.
 */
#include "round/TableRound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/files/Assets.h"
#include "platform/random/Random.h"
#include "playerdata/GameInfoFileHandler.h"
#include "rules/Engine.h"
#include "rules/GameModePayout.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

constexpr Suit S = Suit::Spades, H = Suit::Hearts, C = Suit::Clubs, D = Suit::Diamonds;

// Five cards dealt from a deck, without a screen.
struct PlainCards : RoundCards {
    // The round draws from this deck through RoundDeck, so the cards a test stacks on it are the
    // next ones to appear.
    Deck deck;
    std::vector<Card> stacked;
    std::array<Card, 5> cards{};

    Deck& RoundDeck() override { return deck; }
    std::vector<Card>& StackedCards() override { return stacked; }
    std::array<Card, 5> GetCards() const override { return cards; }
    void SetShowCardInfo(int) override {
        // Serves the deal and the draw alike: with no hold set all five slots are filled,
        // otherwise just the open ones, left to right. The deck must have a card for each open
        // slot, since the drawn optional is dereferenced directly.
        for (Card& card : cards) {
            if (!card.HasHold) card = *deck.Draw();
        }
    }
    void SetDoubleDownNewCards() override {
        // Replaces held cards too, as a double-up starts from five new ones.
        for (Card& card : cards) card = *deck.Draw();
    }
    void ResetHeldStated() override {
        for (Card& card : cards) card.HasHold = false;
    }
    void PutCards(std::span<const Card, 5> put, bool) override { std::copy(put.begin(), put.end(), cards.begin()); }

    // The next cards drawn, first drawn first.
    void Stack(std::vector<Card> next) {
        // The deck draws from its end, so the list is turned round: {J, 4} is stored as {4, J} and
        // J comes out first. The same reversed order is kept in `stacked`, which the round reads
        // through StackedCards.
        std::reverse(next.begin(), next.end());
        stacked = next;
        deck.SetCardsOnTopOfDeck(next);
    }
    void Hold(std::initializer_list<int> positions) {
        // Sets flags on the cards alone; the round hears of it through OnCardsChanged.
        for (int i : positions) cards[static_cast<size_t>(i)].HasHold = true;
    }
};

class TableRoundTest : public testing::PlayerDataTest {
protected:
    void SetUp() override {
        platform::Assets::SetDirectory(ORV_ASSETS_DIR);
        PlayerDataTest::SetUp();
        // A fixed generator state makes the local shuffles repeat from run to run.
        platform::Random::SetShared(std::make_unique<platform::MersenneRandom>(7));
        Data().backend.userData.TotalCoins = 1000;
        Data().localSettings.CoinDenomination = 5;
        // Bet level 1 at denomination 5 makes a hand cost 5 coins, the base of the sums below.
        Data().localSettings.CreditBetIndex = 1;
        round = std::make_unique<TableRound>(cards);
        round->onState = [this](GameState state) { states.push_back(state); };
        ASSERT_NE(round->Open(), nullptr);
        round->HandleState(round->State());
        // Drops the states entered while opening, so a test's list begins with its own deal.
        states.clear();
    }
    void TearDown() override {
        // The round goes first, while the generator and the player data it works with are still in
        // place.
        round.reset();
        platform::Random::SetShared(nullptr);
        PlayerDataTest::TearDown();
    }
    uint64_t Balance() { return Data().backend.userData.TotalCoins; }
    // A fresh round over fresh cards, as a new run builds them.
    void Reopen() {
        // The old round refers to `cards`, so it ends before they are replaced. The new one gets
        // no onState handler, and `states` records nothing further.
        round.reset();
        cards = PlainCards{};
        round = std::make_unique<TableRound>(cards);
        round->Open();
        round->HandleState(round->State());
    }
    // Deals `dealt`, holds `holds` and draws.
    void DealAndDraw(std::vector<Card> dealt, std::initializer_list<int> holds) {
        // Stacking comes before Deal, which draws the five cards. A failed ASSERT in here leaves
        // only this helper, and the calling test carries on.
        cards.Stack(std::move(dealt));
        ASSERT_EQ(round->Deal(), TableRound::DealOutcome::Dealt);
        round->Dealt();
        cards.Hold(holds);
        round->OnCardsChanged();
        ASSERT_TRUE(round->Draw());
    }
    size_t Mentions(const std::string& text) const {
        const auto messages = log.Messages();
        // Counts messages, not occurrences: a message holding the text twice adds one.
        return static_cast<size_t>(std::count_if(messages.begin(), messages.end(),
                                                 [&](const std::string& m) { return m.find(text) != std::string::npos; }));
    }
    std::vector<platform::Json> HistoryLines() {
        std::vector<platform::Json> lines;
        std::ifstream in(round->history.Path());
        // Each line has to be valid JSON, as the parse result is dereferenced unchecked. A file
        // that can't be opened gives an empty list.
        for (std::string line; std::getline(in, line);) lines.push_back(*platform::ParseJson(line));
        return lines;
    }

    PlainCards cards;
    std::unique_ptr<TableRound> round;
    std::vector<GameState> states;
};

TEST_F(TableRoundTest, PlaysADealDrawAndDoubleUpWithoutATable) {
    cards.Stack({Card(11, S), Card(11, H), Card(4, C), Card(9, D), Card(2, S)});
    ASSERT_EQ(round->Deal(), TableRound::DealOutcome::Dealt);
    EXPECT_EQ(Balance(), 995u);
    EXPECT_EQ(round->Deal(), TableRound::DealOutcome::NotNow);  // a second DEAL while the cards turn
    round->Dealt();
    EXPECT_EQ(round->Evaluate(round->State()), Hand::JacksOrBetter);
    cards.Hold({0, 1, 2});
    round->OnCardsChanged();
    // Slots 3 and 4 are open, so they take the jack and the four of hearts: J J 4 J 4, a full
    // house. The four of spades stays in the deck.
    cards.Stack({Card(11, C), Card(4, H), Card(4, S)});
    ASSERT_TRUE(round->Draw());
    EXPECT_EQ(cards.cards[0], Card(11, S));  // a held card stays
    TableRound::Result paid;
    round->TakeResult([&](const TableRound::Result& result) { paid = result; });
    EXPECT_EQ(paid.hand, Hand::FullHouse);
    EXPECT_EQ(paid.win, TableRound::Win::Regular);
    // The full house pays 9 for 1: 9 x 1 x 5 = 45, and 995 + 45 = 1040.
    EXPECT_EQ(paid.won, 45u);
    EXPECT_EQ(Balance(), 1040u);
    ASSERT_TRUE(round->DoubleUpOffered());

    ASSERT_TRUE(round->Double());
    EXPECT_EQ(Balance(), 995u);  // the whole win is the stake
    round->DealerCardShown();
    // Dealer's nine at position 0, queen at position 1, so pick 1 wins and the stake of 45 returns
    // as 90: 995 + 90 = 1085.
    cards.PutCards(std::array<Card, 5>{Card(9, S), Card(12, H), Card(2, C), Card(3, C), Card(4, C)}, true);
    round->OnCardsChanged();
    EXPECT_FALSE(round->Pick(0));  // the dealer's card
    ASSERT_TRUE(round->Pick(1));
    EXPECT_FALSE(round->Pick(2));  // one pick per double
    round->TakeResult([&](const TableRound::Result& result) { paid = result; });
    EXPECT_EQ(paid.win, TableRound::Win::DoubleUp);
    EXPECT_EQ(Balance(), 1085u);
    EXPECT_EQ(states, (std::vector<GameState>{GameState::DEALING, GameState::CAN_DRAW, GameState::DRAWING,
                                              GameState::CAN_DEAL, GameState::ON_DOUBLE, GameState::ON_SELECT_DOUBLE,
                                              GameState::CAN_DEAL}));

    // The round's line, written when the table closes.
    round->FinishRound();
    std::ifstream in(round->history.Path());
    std::string text;
    ASSERT_TRUE(std::getline(in, text));
    const auto line = HandRecord::FromJson(*platform::ParseJson(text));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->held, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(line->category, Hand::FullHouse);
    // The hand's 45 and the double-up's 90 are recorded apart; the balance has 1000 - 5 + 45 - 45
    // + 90 = 1085.
    EXPECT_EQ(line->coinsWon, 45u);
    ASSERT_EQ(line->doubleUps.size(), 1u);
    EXPECT_EQ(line->doubleUps[0].won, 90u);
    EXPECT_EQ(line->balanceAfter, 1085u);
    EXPECT_FALSE(Data().backend.roundInProgress);
}

const std::vector<Card> kDealtJacks{Card(11, S), Card(11, H), Card(4, C), Card(9, D), Card(2, S)};

TEST_F(TableRoundTest, TenHandRoundDebitsTenBetsOnceAndPaysTheSumOfItsHands) {
    // Four is not a count a round may play, so the choice is refused.
    EXPECT_FALSE(round->ChooseHandCount(4));
    ASSERT_TRUE(round->ChooseHandCount(10));
    EXPECT_EQ(Data().localSettings.HandCount(GameMode::JacksOrBetter), 10);
    EXPECT_EQ(Data().localSettings.HandCount(GameMode::DeucesWild), 1);  // each variant its own
    DealAndDraw(kDealtJacks, {0, 1});
    EXPECT_EQ(Balance(), 950u);
    // One debit of 10 x 5 = 50, not ten of 5.
    EXPECT_EQ(Mentions("reason: DEALING"), 1u);
    ASSERT_EQ(round->ExtraHands().size(), 9u);
    uint64_t expected = 0;
    std::vector<std::array<Card, 5>> hands{cards.cards};
    hands.insert(hands.end(), round->ExtraHands().begin(), round->ExtraHands().end());
    for (const auto& hand : hands) {
        EXPECT_EQ(hand[0], Card(11, S));  // the holds are every hand's
        EXPECT_EQ(hand[1], Card(11, H));
        for (size_t i = 0; i < hand.size(); ++i) {
            // Cards may repeat between hands, each drawing from its own copy of the rest, but not
            // within a hand.
            for (size_t j = i + 1; j < hand.size(); ++j) EXPECT_FALSE(hand[i] == hand[j]);
        }
        // Works out the pay from the cards themselves, at level 1 and denomination 5,
        // independently of what the round reports.
        expected += round->payout->CalculateWin(Engine::Evaluate(GameMode::JacksOrBetter, hand), 1, 5);
    }
    ASSERT_GE(expected, 50u);  // a pair of jacks at least, in every hand
    round->TakeResult();
    EXPECT_EQ(round->data.coinWinCount, expected);
    EXPECT_EQ(Balance(), 950u + expected);
    EXPECT_EQ(Mentions("reason: WINNINGS"), 1u);
    EXPECT_FALSE(round->DoubleUpOffered());  // double-ups are for single-hand rounds

    round->FinishRound();
    const auto lines = HistoryLines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0]["hands"].size(), 10u);
    uint64_t sum = 0;
    for (const auto& hand : lines[0]["hands"]) sum += hand["won"].get<uint64_t>();
    EXPECT_EQ(sum, expected);
    EXPECT_EQ(lines[0]["total"], expected);
    // `coinsWon` covers the main hand alone, `total` the sum of all ten.
    EXPECT_EQ(lines[0]["hands"][0]["won"], lines[0]["coinsWon"]);
    EXPECT_EQ(lines[0]["balanceAfter"], 950u + expected);
}

// Killed while the draw turns: the next run draws the same cards into every hand and pays once.
TEST_F(TableRoundTest, KilledTenHandRoundResumesWithEveryHand) {
    ASSERT_TRUE(round->ChooseHandCount(10));
    DealAndDraw(kDealtJacks, {0, 1});
    // Copied now because Reopen replaces `cards` and the round that owns the extra hands.
    const std::array<Card, 5> main = cards.cards;
    const std::vector<std::array<Card, 5>> extra = round->ExtraHands();
    // Read before the round is destroyed, so the record is what a killed process would leave on
    // disk.
    GameInfo saved = GameInfoFileHandler::ReadFromFile();
    round.reset();
    Data() = std::move(saved);
    Data().localSettings.SetHandCount(GameMode::JacksOrBetter, 3);  // the next deal's choice, not this round's
    Reopen();

    const std::optional<RoundInProgress> resumed = round->Resume();
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->State, static_cast<int32_t>(GameState::DRAWING));
    EXPECT_EQ(round->HandCount(), 10);
    EXPECT_EQ(Balance(), 950u);
    ASSERT_TRUE(round->Draw());
    EXPECT_EQ(cards.cards, main);
    EXPECT_EQ(round->ExtraHands(), extra);
    round->TakeResult();
    ASSERT_EQ(round->HandWins().size(), 10u);
    EXPECT_EQ(Balance(), 950u + round->data.coinWinCount);
    // The log spans both runs, so a count of one shows that resuming took no second bet.
    EXPECT_EQ(Mentions("reason: DEALING"), 1u);
}

// At the jackpot stake every hand follows from the server's seed: a royal on an extra hand
// is claimed with that hand, which the server's replay finds; the other hands pay at once and
// a refused claim pays the royal's paytable win.
TEST_F(TableRoundTest, RoyalOnAnExtraHandClaimsTheJackpotWithItsHand) {
    testing::ClaimingBackend claiming;
    Collaborators::Shared().BackendHandler = &claiming;
    Data().backend.userData.TotalCoins = 100000;
    Data().localSettings.CoinDenomination = 100;
    // 5 x 100 = 500 a hand, 5000 for ten, which leaves 95000 of the 100000.
    Data().localSettings.CreditBetIndex = 5;
    Reopen();
    ASSERT_TRUE(round->ChooseHandCount(10));
    const std::vector<Card> dealt{Card(1, H), Card(13, H), Card(12, H), Card(11, H), Card(2, C)};
    // Last card drawn first, the order Stack produces, so the search below sees the same deal as
    // the round.
    const std::vector<Card> stacked(dealt.rbegin(), dealt.rend());
    const std::array<bool, 5> held{true, true, true, true, false};
    // A seed whose royal comes on an extra hand only.
    int royalHand = -1;
    for (int n = 0; royalHand < 0 && n < 200; ++n) {
        char seed[33];
        // 32 hex digits and the terminator fill the 33 bytes.
        std::snprintf(seed, sizeof seed, "%032x", n);
        const auto isRoyal = [&](int hand) {
            // Four hearts are held, so a hand becomes a royal only by drawing the ten of hearts,
            // one of the 47 cards left.
            const auto final = MultiHand::FinalCards(GameMode::JacksOrBetter, seed, stacked, held, hand);
            return final && Engine::Evaluate(GameMode::JacksOrBetter, *final) == Hand::RoyalFlush;
        };
        // A royal on the main hand would give index 0 and not show that the claim names the right
        // hand.
        if (isRoyal(0)) continue;
        for (int hand = 1; hand < 10 && royalHand < 0; ++hand) {
            if (isRoyal(hand)) {
                royalHand = hand;
                claiming.seed = seed;
            }
        }
    }
    ASSERT_GT(royalHand, 0);

    DealAndDraw(dealt, {0, 1, 2, 3});
    EXPECT_EQ(Balance(), 95000u);
    TableRound::Result result;
    round->TakeResult([&](const TableRound::Result& r) {
        result = r;
        // The claim is made inside the callback, before the round returns to CAN_DEAL.
        if (r.win == TableRound::Win::Jackpot) {
            EXPECT_TRUE(round->ClaimJackpot({}));
        }
    });
    ASSERT_EQ(result.win, TableRound::Win::Jackpot);
    const uint64_t royalPay = round->HandWins()[static_cast<size_t>(royalHand)].win;
    // `coinWinCount` already includes the royal's paytable win, but the balance lacks it until the
    // claim answers.
    EXPECT_EQ(Balance(), 95000u + round->data.coinWinCount - royalPay);
    ASSERT_EQ(claiming.requests.size(), 1u);
    const JackpotClaim& claim = claiming.requests[0];
    EXPECT_EQ(claim.handIndex, royalHand);
    EXPECT_EQ(claim.handCount, 10);
    const auto replayed = MultiHand::FinalCards(GameMode::JacksOrBetter, claim.seed.seed, claim.stackedCards,
                                                held, claim.handIndex);
    ASSERT_TRUE(replayed);
    EXPECT_EQ(Engine::Evaluate(GameMode::JacksOrBetter, *replayed), Hand::RoyalFlush);

    // Answers the stored claim by hand. The refusal credits the paytable win and writes the
    // history line, so no FinishRound is needed before reading it.
    claiming.claims[0](JackpotClaimOutcome::Refused, 0);
    EXPECT_EQ(Balance(), 95000u + round->data.coinWinCount);
    const auto lines = HistoryLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["hands"][royalHand]["won"], royalPay);
    EXPECT_EQ(lines[0]["total"], round->data.coinWinCount);
    EXPECT_EQ(lines[0]["jackpotClaimFailed"], true);
}

}  // namespace
}  // namespace orv
