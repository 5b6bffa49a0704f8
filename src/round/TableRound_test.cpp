#include "round/TableRound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/files/Assets.h"
#include "platform/random/Random.h"
#include "playerdata/FakeCollaborators.h"

namespace orv {
namespace {

constexpr Suit S = Suit::Spades, H = Suit::Hearts, C = Suit::Clubs, D = Suit::Diamonds;

// Five cards dealt from a deck, without a screen.
struct PlainCards : RoundCards {
    Deck deck;
    std::vector<Card> stacked;
    std::array<Card, 5> cards{};

    Deck& RoundDeck() override { return deck; }
    std::vector<Card>& StackedCards() override { return stacked; }
    std::array<Card, 5> GetCards() const override { return cards; }
    void SetShowCardInfo(int) override {
        for (Card& card : cards) {
            if (!card.HasHold) card = *deck.Draw();
        }
    }
    void SetDoubleDownNewCards() override {
        for (Card& card : cards) card = *deck.Draw();
    }
    void ResetHeldStated() override {
        for (Card& card : cards) card.HasHold = false;
    }
    void PutCards(std::span<const Card, 5> put, bool) override { std::copy(put.begin(), put.end(), cards.begin()); }

    // The next cards drawn, first drawn first.
    void Stack(std::vector<Card> next) {
        std::reverse(next.begin(), next.end());
        stacked = next;
        deck.SetCardsOnTopOfDeck(next);
    }
    void Hold(std::initializer_list<int> positions) {
        for (int i : positions) cards[static_cast<size_t>(i)].HasHold = true;
    }
};

class TableRoundTest : public testing::PlayerDataTest {
protected:
    void SetUp() override {
        platform::Assets::SetDirectory(ORV_ASSETS_DIR);
        PlayerDataTest::SetUp();
        platform::Random::SetShared(std::make_unique<platform::MersenneRandom>(7));
        Data().backend.userData.TotalCoins = 1000;
        Data().localSettings.CoinDenomination = 5;
        Data().localSettings.CreditBetIndex = 1;
        round = std::make_unique<TableRound>(cards);
        round->onState = [this](GameState state) { states.push_back(state); };
        ASSERT_NE(round->Open(), nullptr);
        round->HandleState(round->State());
        states.clear();
    }
    void TearDown() override {
        round.reset();
        platform::Random::SetShared(nullptr);
        PlayerDataTest::TearDown();
    }
    uint64_t Balance() { return Data().backend.userData.TotalCoins; }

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
    cards.Stack({Card(11, C), Card(4, H), Card(4, S)});
    ASSERT_TRUE(round->Draw());
    EXPECT_EQ(cards.cards[0], Card(11, S));  // a held card stays
    TableRound::Result paid;
    round->TakeResult([&](const TableRound::Result& result) { paid = result; });
    EXPECT_EQ(paid.hand, Hand::FullHouse);
    EXPECT_EQ(paid.win, TableRound::Win::Regular);
    EXPECT_EQ(paid.won, 45u);
    EXPECT_EQ(Balance(), 1040u);
    ASSERT_TRUE(round->DoubleUpOffered());

    ASSERT_TRUE(round->Double());
    EXPECT_EQ(Balance(), 995u);  // the whole win is the stake
    round->DealerCardShown();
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
    EXPECT_EQ(line->coinsWon, 45u);
    ASSERT_EQ(line->doubleUps.size(), 1u);
    EXPECT_EQ(line->doubleUps[0].won, 90u);
    EXPECT_EQ(line->balanceAfter, 1085u);
    EXPECT_FALSE(Data().backend.roundInProgress);
}

}  // namespace
}  // namespace orv
