#include <gtest/gtest.h>

#include "table/CoinDenominationPopUp.h"
#include "table/DenominationButtonController.h"
#include "table/DenominationPopUpJackpotPart.h"
#include "table/NotEnoughCoinsPopUp.h"
#include "testing/table/TableTestFixture.h"

namespace orv {
namespace {

using testing::TableTest;

TEST_F(TableTest, DenominationChoicesFollowTheBalanceAtTheBetLevel) {
    Data().backend.userData.TotalCoins = 499;
    Data().localSettings.CreditBetIndex = 5;
    ButtonNamed("Denomination").Click();
    ASSERT_TRUE(ui->denominationPopUp->isShowing);
    Settle(1);
    EXPECT_FALSE(ButtonNamed("DenominationChoice4").interactable);  // 100 x 5 = 500
    EXPECT_TRUE(ButtonNamed("DenominationChoice3").interactable);   // 25 x 5
    EXPECT_EQ(TextOf("DenominationChoiceLabel4"), "$1");
    // Styling follows the position in the list, not the balance: the fourth choice is disabled
    // here and still counts as styled, while the third is affordable and does not.
    EXPECT_TRUE(ui->denominationPopUp->buttons[3]->Styled());
    EXPECT_FALSE(ui->denominationPopUp->buttons[2]->Styled());

    ButtonNamed("DenominationChoice3").Click();
    EXPECT_EQ(Data().localSettings.CoinDenomination, 25u);
    EXPECT_FALSE(ui->denominationPopUp->isShowing);
    EXPECT_EQ(TextOf("DenominationLabel"), "25\xC2\xA2");  // the main button follows

    Settle(1);
    // Index 25 is past the end of the list and is clamped to the last denomination.
    ui->denominationPopUp->ValueChosen(25);
    EXPECT_EQ(Data().localSettings.CoinDenomination, 100000000u);
    EXPECT_EQ(TextOf("DenominationLabel"), "$1M");

    Manager().OnDeal();  // the denomination is no longer affordable: the deal catches it
    EXPECT_TRUE(ui->outOfCoins->isShowing);
}

// The current denomination's button, and only it, wears the ring; a denomination that is
// not in the list (an old save) rings none.
TEST_F(TableTest, DenominationPickerRingsTheCurrentDenomination) {
    Data().backend.userData.TotalCoins = 1000000;
    struct Case {
        uint64_t denomination;
        int ringed;  // 1-based button, 0 for none
    };
    for (const Case c : {Case{1, 1}, Case{25, 3}, Case{100, 4}, Case{100000000, 18}, Case{7, 0}}) {
        Data().localSettings.CoinDenomination = c.denomination;
        ui->denominationPopUp->EnableGrid();
        for (int i = 1; i <= 18; ++i) {
            auto* ring = stage->Find("DenominationCurrent" + std::to_string(i));
            ASSERT_NE(ring, nullptr);
            EXPECT_EQ(ring->active, i == c.ringed) << c.denomination << " button " << i;
        }
    }
    // A choice moves the ring with the next opening.
    Data().localSettings.CoinDenomination = 5;
    ButtonNamed("Denomination").Click();
    Settle(1);
    EXPECT_TRUE(stage->Find("DenominationCurrent2")->ActiveInHierarchy());
    ButtonNamed("DenominationChoice4").Click();
    Settle(1);
    ButtonNamed("Denomination").Click();
    Settle(1);
    EXPECT_FALSE(stage->Find("DenominationCurrent2")->active);
    EXPECT_TRUE(stage->Find("DenominationCurrent4")->ActiveInHierarchy());
}

// The picker's jackpot part: a tick per condition, the not-qualified line unless both hold.
TEST_F(TableTest, DenominationPickerShowsTheJackpotQualification) {
    struct Case {
        uint64_t denomination;
        int betLevel;
        bool denominationTick, betTick;
    };
    // The limits are denomination 100 and bet level 5: the first case meets both exactly, the next
    // two each miss one, and the last misses both.
    const Case cases[] = {{100, 5, true, true}, {99, 5, false, true}, {200, 4, true, false}, {5, 1, false, false}};
    Data().backend.userData.TotalCoins = 1000000;
    for (const Case& c : cases) {
        Data().localSettings.CoinDenomination = c.denomination;
        Data().localSettings.CreditBetIndex = c.betLevel;
        // Refreshes the jackpot part without opening the popup.
        ui->denominationPopUp->EnableGrid();
        const DenominationPopUpJackpotPart& part = *ui->denominationPopUp->jackpotPart;
        const std::string on = "\xE2\x9C\x94 ";
        // Finding the mark at position 0 means the text starts with it.
        EXPECT_EQ(TextOf("JackpotDenominationTick").rfind(on, 0) == 0, c.denominationTick) << c.denomination;
        EXPECT_EQ(TextOf("JackpotBetTick").rfind(on, 0) == 0, c.betTick) << c.betLevel;
        EXPECT_EQ(part.notQualifiedLabel->active, !(c.denominationTick && c.betTick)) << c.denomination;
    }
}

}  // namespace
}  // namespace orv
