#include "table/TableCoach.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/prefs/Preferences.h"
#include "table/CoachDrawPopUp.h"
#include "table/TrainingRecord.h"
#include "testing/table/TableTestFixture.h"

namespace orv {
namespace {

constexpr Suit S = Suit::Spades, H = Suit::Hearts, C = Suit::Clubs, D = Suit::Diamonds;

// A pair of jacks: keeping the four beside them is worth less than the pair.
const std::vector<Card> kDealt{Card(11, S), Card(11, H), Card(4, C), Card(9, D), Card(2, S)};
// Completes a full house with either hold: the pair takes J, 4, 4, while the pair with the 4 takes
// J, 4 and leaves the last card.
const std::vector<Card> kDrawn{Card(11, C), Card(4, H), Card(4, S)};

class CoachTest : public testing::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        Coach().SetMode(TableCoach::Mode::Practice);
        Coach().WaitReady();
    }
    void TearDown() override {
        Coach().SetMode(TableCoach::Mode::Off);  // the mode lives in the device's preferences
        platform::Preferences::Shared().DeleteKey(TableCoach::kPreference);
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
    std::vector<bool> Holds() {
        std::vector<bool> held;
        for (const auto& slot : Cards().cardSlots) held.push_back(slot->card.HasHold);
        return held;
    }
    platform::Json LastHistoryLine() {
        Manager().FinishRound();  // a win stays open for the double-up
        std::ifstream in(Manager().history.Path());
        std::string line, last;
        while (std::getline(in, line)) last = line;
        return *platform::ParseJson(last);
    }
};

TEST_F(CoachTest, ModeCyclesIsRememberedAndTheOldSwitchReadsAsPractice) {
    EXPECT_EQ(TextOf("CoachModeLabel"), "PRACTICE");
    ButtonNamed("CoachMode").Click();
    EXPECT_EQ(TextOf("CoachModeLabel"), "LESSON");
    EXPECT_EQ(platform::Preferences::Shared().GetInt(TableCoach::kPreference), 2);
    BuildTable();
    EXPECT_EQ(Coach().CurrentMode(), TableCoach::Mode::Lesson);
    ButtonNamed("CoachMode").Click();
    EXPECT_EQ(TextOf("CoachModeLabel"), "COACH OFF");
    EXPECT_FALSE(ButtonNamed("CoachHint").active);
    EXPECT_FALSE(stage->Find("CoachRecord")->active);

    struct Case {
        std::optional<int> mode, legacy;
        TableCoach::Mode expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, TableCoach::Mode::Off},
        {std::nullopt, 1, TableCoach::Mode::Practice},
        {std::nullopt, 0, TableCoach::Mode::Off},
        {0, 1, TableCoach::Mode::Off},  // a mode chosen since wins over the old switch
        {2, 1, TableCoach::Mode::Lesson},
        {7, std::nullopt, TableCoach::Mode::Off},
    };
    platform::Preferences& preferences = platform::Preferences::Shared();
    for (const Case& c : cases) {
        preferences.DeleteKey(TableCoach::kPreference);
        preferences.DeleteKey(TableCoach::kLegacyPreference);
        if (c.mode) preferences.SetInt(TableCoach::kPreference, *c.mode);
        if (c.legacy) preferences.SetInt(TableCoach::kLegacyPreference, *c.legacy);
        BuildTable();
        EXPECT_EQ(Coach().CurrentMode(), c.expected) << c.mode.value_or(-1) << " " << c.legacy.value_or(-1);
    }
    preferences.DeleteKey(TableCoach::kLegacyPreference);
}

TEST_F(CoachTest, HintHoldsTheBestCards) {
    DealAndHold({2, 3});
    EXPECT_TRUE(ButtonNamed("CoachHint").interactable);
    ButtonNamed("CoachHint").Click();
    EXPECT_EQ(Holds(), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(CoachTest, PracticeGradesEachDrawWithItsCostAndRuleAndKeepsItForLife) {
    const TrainingRecord::Variant before = TrainingRecord::Shared().Variants().count(mode)
                                               ? TrainingRecord::Shared().Variants().at(mode)
                                               : TrainingRecord::Variant{};
    const double givenAway = TableCoach::RunRecord().CoinsGivenAway();
    DealAndHold({0});  // one jack of the pair
    Manager().OnDraw();
    EXPECT_FALSE(ui->coachPopUp->isShowing);  // practice never stops the draw
    Settle();
    EXPECT_EQ(State(), GameState::CAN_DEAL);
    const platform::Json line = LastHistoryLine();
    EXPECT_EQ(line["held"], platform::Json::array({0}));
    EXPECT_EQ(line["bestHeld"], platform::Json::array({0, 1}));
    const double chosen = line["chosenHoldValue"].get<double>(), best = line["bestHoldValue"].get<double>();
    ASSERT_GT(best - chosen, HoldAdvice::CloseCost);
    char cost[32];
    std::snprintf(cost, sizeof cost, "%.3f", best - chosen);
    EXPECT_EQ(TextOf("CoachVerdict"), std::string("WRONG -") + cost + " CREDITS");
    const std::string bestRule = line["bestRule"].get<std::string>();
    EXPECT_NE(bestRule.find("jacks"), std::string::npos) << bestRule;
    EXPECT_EQ(TextOf("CoachRule"), "why: " + bestRule + " beats " + line["chosenRule"].get<std::string>());
    // One credit of 5 coins.
    EXPECT_NEAR(TableCoach::RunRecord().CoinsGivenAway() - givenAway, (best - chosen) * 5, 1e-9);
    EXPECT_NE(TextOf("CoachRecord").find("GIVEN AWAY $"), std::string::npos) << TextOf("CoachRecord");
    // The lifetime record, read again from its file.
    const TrainingRecord::Variant after = TrainingRecord(TrainingRecord::Shared().Path()).Variants().at(mode);
    EXPECT_EQ(after.graded, before.graded + 1);
    EXPECT_EQ(after.best, before.best);
    EXPECT_EQ(after.misses.at(bestRule), (before.misses.count(bestRule) ? before.misses.at(bestRule) : 0) + 1);
    EXPECT_NEAR(after.givenAway - before.givenAway, (best - chosen) * 5, 1e-9);

    // The next deal clears the verdict; the best hold is right.
    DealAndHold({0, 1});
    EXPECT_EQ(TextOf("CoachVerdict"), "");
    Manager().OnDraw();
    EXPECT_EQ(TextOf("CoachVerdict"), "");  // over the held markers until the draw has turned
    Settle();
    EXPECT_EQ(TextOf("CoachVerdict"), "RIGHT");
    EXPECT_EQ(TextOf("CoachRule"), "why: " + bestRule);
    EXPECT_EQ(TrainingRecord::Shared().Variants().at(mode).best, before.best + 1);
}

// The hold is worth the same in every hand: a round of several shows what it expects in all.
TEST_F(CoachTest, SeveralHandsShowTheRoundsExpectedWinBesideTheHolds) {
    Data().localSettings.CreditBetIndex = 2;
    ButtonNamed("Hands3").Click();
    DealAndHold({0, 1});
    Manager().OnDraw();
    Settle();
    const double perHand = LastHistoryLine()["chosenHoldValue"].get<double>() * 2;
    char expected[80];
    std::snprintf(expected, sizeof expected, "hold %.3f x 3 hands = %.3f credits", perHand, perHand * 3);
    const std::string rule = TextOf("CoachRule");
    EXPECT_NE(rule.find(expected), std::string::npos) << rule;
}

TEST_F(CoachTest, LessonStopsAMistakeShowsTheRightHoldAndGradesTheFirstHold) {
    Coach().SetMode(TableCoach::Mode::Lesson);
    const uint32_t best = TableCoach::RunRecord().BestHands();
    DealAndHold({0, 1, 2});
    Manager().OnDraw();
    ASSERT_TRUE(ui->coachPopUp->isShowing);
    EXPECT_EQ(State(), GameState::CAN_DRAW);
    const std::string lesson = ui->coachPopUp->description->GetText();
    EXPECT_EQ(lesson.rfind("WRONG -", 0), 0u) << lesson;
    // A hold the chart never plays (the pair with a kicker) is named by the right rule alone.
    EXPECT_NE(lesson.find("why: pair of jacks"), std::string::npos) << lesson;
    EXPECT_EQ(lesson.find(" beats "), std::string::npos) << lesson;
    EXPECT_NE(lesson.find("Your hold: Js Jh 4c -- --"), std::string::npos) << lesson;
    EXPECT_NE(lesson.find("Right hold: Js Jh -- -- --"), std::string::npos) << lesson;
    Settle(1);  // the popup opens
    // Changing the hold goes back to the cards, which now hold the right ones.
    ButtonNamed("CoachChangeHold").Click();
    Settle(1);
    EXPECT_FALSE(ui->coachPopUp->isShowing);
    EXPECT_EQ(State(), GameState::CAN_DRAW);
    EXPECT_EQ(Holds(), (std::vector<bool>{true, true, false, false, false}));
    Manager().OnDraw();  // the right hold draws at once
    EXPECT_FALSE(ui->coachPopUp->isShowing);
    Settle();
    EXPECT_EQ(TextOf("MiddleLabel"), "FULL HOUSE");  // the pair drew J, 4, 4
    // The history and the records keep the first hold submitted.
    const platform::Json line = LastHistoryLine();
    EXPECT_EQ(line["held"], platform::Json::array({0, 1}));
    EXPECT_EQ(line["chosenHeld"], platform::Json::array({0, 1, 2}));
    EXPECT_LT(line["chosenHoldValue"].get<double>(), line["bestHoldValue"].get<double>());
    EXPECT_EQ(TableCoach::RunRecord().BestHands(), best);

    // "Use best" draws with the right hold.
    DealAndHold({2, 3, 4});
    Manager().OnDraw();
    ASSERT_TRUE(ui->coachPopUp->isShowing);
    Settle(1);
    ButtonNamed("CoachUseBest").Click();
    Settle();
    EXPECT_EQ(State(), GameState::CAN_DEAL);
    EXPECT_EQ(LastHistoryLine()["held"], platform::Json::array({0, 1}));
}

}  // namespace
}  // namespace orv
