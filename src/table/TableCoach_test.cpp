#include "table/TableCoach.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/prefs/Preferences.h"
#include "table/CoachDrawPopUp.h"
#include "table/TableTestFixture.h"

namespace orv {
namespace {

constexpr Suit S = Suit::Spades, H = Suit::Hearts, C = Suit::Clubs, D = Suit::Diamonds;

// A pair of jacks: keeping the four beside them is worth less than the pair.
const std::vector<Card> kDealt{Card(11, S), Card(11, H), Card(4, C), Card(9, D), Card(2, S)};
const std::vector<Card> kDrawn{Card(11, C), Card(4, H), Card(4, S)};

class CoachTest : public testing::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        Coach().SetOn(true);
        Coach().WaitReady();
    }
    void TearDown() override {
        Coach().SetOn(false);  // the switch lives in the device's preferences
        TableTest::TearDown();
    }
    TableCoach& Coach() { return *ui->coach; }
    void DealAndHold(std::vector<int> holds) {
        StackDeck(kDealt);
        Manager().OnDeal();
        Settle();
        for (int h : holds) Cards().cardSlots[static_cast<size_t>(h)]->DidClicked();
        StackDeck(kDrawn);
    }
    platform::Json LastHistoryLine() {
        Manager().FinishRound();  // a win stays open for the double-up
        std::ifstream in(Manager().history.Path());
        std::string line, last;
        while (std::getline(in, line)) last = line;
        return *platform::ParseJson(last);
    }
};

TEST_F(CoachTest, IsRememberedOnTheDeviceAndOffByDefault) {
    EXPECT_EQ(platform::Preferences::Shared().GetInt(TableCoach::kPreference), 1);
    EXPECT_EQ(TextOf("CoachSwitchLabel"), "COACH ON");
    BuildTable();
    EXPECT_TRUE(Coach().On());
    ButtonNamed("CoachSwitch").Click();
    EXPECT_FALSE(Coach().On());
    EXPECT_FALSE(ButtonNamed("CoachHint").active);
    platform::Preferences::Shared().DeleteKey(TableCoach::kPreference);
    BuildTable();
    EXPECT_FALSE(Coach().On());
    EXPECT_EQ(TextOf("CoachSwitchLabel"), "COACH OFF");
}

TEST_F(CoachTest, HintHoldsTheBestCards) {
    DealAndHold({2, 3});
    EXPECT_TRUE(ButtonNamed("CoachHint").interactable);
    ButtonNamed("CoachHint").Click();
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Cards().cardSlots[i]->card.HasHold, i < 2) << i;
}

TEST_F(CoachTest, AWorseHoldAsksFirstAndUseBestDrawsWithTheBestButRecordsTheMistake) {
    const uint32_t hands = TableCoach::RunRecord().Hands();
    const uint32_t best = TableCoach::RunRecord().BestHands();
    const double givenAway = TableCoach::RunRecord().CoinsGivenAway();
    DealAndHold({0, 1, 2});
    Manager().OnDraw();
    ASSERT_TRUE(ui->coachPopUp->isShowing);
    EXPECT_EQ(State(), GameState::CAN_DRAW);
    const std::string question = ui->coachPopUp->description->GetText();
    EXPECT_NE(question.find("Your hold: Js Jh 4c -- --"), std::string::npos) << question;
    EXPECT_NE(question.find("Best hold: Js Jh -- -- --"), std::string::npos) << question;
    Settle(1);  // the popup opens
    ButtonNamed("CoachUseBest").Click();
    Settle();
    EXPECT_EQ(State(), GameState::CAN_DEAL);
    EXPECT_EQ(TextOf("MiddleLabel"), "FULL HOUSE");  // the pair drew J, 4, 4
    // The cards drew with the best hold; the history and the record keep the hold submitted.
    const platform::Json line = LastHistoryLine();
    EXPECT_EQ(line["held"], platform::Json::array({0, 1}));
    const double chosen = line["chosenHoldValue"].get<double>(), bestValue = line["bestHoldValue"].get<double>();
    EXPECT_LT(chosen, bestValue);
    EXPECT_EQ(TableCoach::RunRecord().Hands(), hands + 1);
    EXPECT_EQ(TableCoach::RunRecord().BestHands(), best);
    EXPECT_NEAR(TableCoach::RunRecord().CoinsGivenAway() - givenAway, (bestValue - chosen) * 5, 1e-9);
}

TEST_F(CoachTest, DrawAnywayKeepsTheHoldAndCountsWhatItGaveAway) {
    const double givenAway = TableCoach::RunRecord().CoinsGivenAway();
    DealAndHold({0, 1, 2});
    Manager().OnDraw();
    Settle(1);
    ButtonNamed("CoachDrawAnyway").Click();
    Settle();
    const platform::Json line = LastHistoryLine();
    EXPECT_EQ(line["held"], platform::Json::array({0, 1, 2}));
    const double chosen = line["chosenHoldValue"].get<double>(), bestValue = line["bestHoldValue"].get<double>();
    EXPECT_LT(chosen, bestValue);
    // One credit of 5 coins.
    EXPECT_NEAR(TableCoach::RunRecord().CoinsGivenAway() - givenAway, (bestValue - chosen) * 5, 1e-9);
    EXPECT_NE(TextOf("CoachRecord").find("GIVEN AWAY $"), std::string::npos) << TextOf("CoachRecord");

    // The best hold draws without a question.
    DealAndHold({0, 1});
    Manager().OnDraw();
    EXPECT_FALSE(ui->coachPopUp->isShowing);
    Settle();
    EXPECT_EQ(State(), GameState::CAN_DEAL);
}

}  // namespace
}  // namespace orv
