/*
 * Checks the paytable display on a bare panel: the stripe colours for odd and even row counts, and
 * how the selected line follows a hand.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "rules/GameModePayout.h"
#include "table/GamePlayTopBarController.h"
#include "testing/table/TableTestFixture.h"

namespace orv {
namespace {

// Builds a payout of the first `count` hands with falling pays, so Rows(3) pays 3, 2 and 1.
// `count` must not exceed the ten hands listed.
GameModePayout Rows(size_t count) {
    GameModePayout payout;
    const Hand hands[] = {Hand::RoyalFlush, Hand::StraightFlush, Hand::FourOfAKind, Hand::FullHouse, Hand::Flush,
                          Hand::Straight, Hand::ThreeOfAKind, Hand::TwoPair, Hand::JacksOrBetter, Hand::TensOrBetter};
    for (size_t i = 0; i < count; ++i) payout.hands.push_back({hands[i], static_cast<float>(count - i)});
    return payout;
}

class PayTableTest : public testing::PlayerDataTest {
protected:
    platform::Runtime runtime;
    platform::ui::Node panel;
};

TEST_F(PayTableTest, StripesEndWithTheSecondColourAtTheBottom) {
    GamePlayTopBarController bar(panel);
    for (size_t rows : {9u, 10u}) {
        bar.SetupTable(Rows(rows));
        std::vector<platform::ui::Color> colours;
        for (const auto& child : panel.Find("PayStripes")->Children()) {
            // The second SetupTable replaces the first one's stripes; nodes marked destroyed can
            // still be among the children and must not be counted.
            if (!child->Destroyed()) colours.push_back(child->color);
        }
        ASSERT_EQ(colours.size(), rows);
        for (size_t j = 0; j < rows; ++j) {
            // With 9 rows the top stripe has 0 + 9 odd and takes `second`; with 10 it takes
            // `first`. The bottom one is `second` in both.
            EXPECT_EQ(colours[j], (j + rows) % 2 == 1 ? bar.lines->second : bar.lines->first) << rows << " " << j;
        }
        EXPECT_EQ(colours.back(), bar.lines->second);
    }
}

TEST_F(PayTableTest, SelectedHandLightsItsRowInEveryColumn) {
    GamePlayTopBarController bar(panel);
    bar.SetupTable(Rows(9));
    bar.SetSelectedHand(Hand::FullHouse);
    // Full house is the fourth hand in Rows, hence index 3.
    EXPECT_EQ(bar.selectedLine, 3);
    EXPECT_EQ(bar.names->texts[3]->GetText(), "FULL HOUSE");
    EXPECT_TRUE(bar.scores[4]->marker->active);
    bar.SetSelectedHand(Hand::FiveOfAKind);  // no such row: nothing new
    EXPECT_EQ(bar.selectedLine, 3);
    bar.SetSelectedHand(Hand::NONE);
    EXPECT_EQ(bar.selectedLine, -1);
    EXPECT_FALSE(bar.names->marker->active);
}

}  // namespace
}  // namespace orv
