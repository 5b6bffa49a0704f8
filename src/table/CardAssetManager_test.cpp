/*
 * Checks how a card becomes a picture name and how that name is then looked up, first in the
 * manager's own list and after that in the registry.
 */
#include <gtest/gtest.h>

#include "platform/ui/PictureRegistry.h"
#include "table/CardAssetManager.h"
#include "testing/table/TableTestFixture.h"

namespace orv {
namespace {

class CardAssetTest : public testing::PlayerDataTest {};

TEST_F(CardAssetTest, PictureNamesFollowRankSuitAndWildDeuces) {
    struct Case {
        GameMode mode;
        bool doubleUp;
        int32_t number;
        Suit suit;
        const char* name;
    };
    // The two of hearts comes three times: its name gains the "_W" only when the mode is Deuces
    // Wild and the double-up is off.
    for (Case c : {Case{GameMode::JacksOrBetter, false, 1, Suit::Spades, "Card_A_Spades"},
                   Case{GameMode::JacksOrBetter, false, 7, Suit::Hearts, "Card_7s_Hearts"},
                   Case{GameMode::JacksOrBetter, false, 10, Suit::Diamonds, "Card_10s_Diamonds"},
                   Case{GameMode::JacksOrBetter, false, 2, Suit::Hearts, "Card_2s_Hearts"},
                   Case{GameMode::DeucesWild, false, 2, Suit::Hearts, "Card_2s_W_Hearts"},
                   Case{GameMode::DeucesWild, true, 2, Suit::Hearts, "Card_2s_Hearts"},
                   Case{GameMode::JokerPoker, false, 14, static_cast<Suit>(5), "Card_Joker"},
                   Case{GameMode::JacksOrBetter, false, 13, Suit::Clubs, "Card_K_Clubs"}}) {
        // The mode is not an argument of ConstructSpriteName, so it has to be set before each
        // call.
        DataManager::CurrentGameMode = c.mode;
        EXPECT_EQ(CardAssetManager::ConstructSpriteName(c.doubleUp, c.suit, c.number), c.name);
    }
}

TEST_F(CardAssetTest, OwnListBeforeTheRegistryFirstContainingNameWins) {
    platform::ui::PictureRegistry registry;
    registry.Add("Card_A_Spades_Big", {});
    registry.Add("Card_K_Hearts", {});
    CardAssetManager assets(&registry);
    assets.cardFaces = {"Custom_Card_K_Hearts_Gold", "Other_Card_K_Hearts"};
    // Both list entries and a registry entry contain the name; the earlier list entry wins.
    EXPECT_EQ(assets.GetCardAssetWithString("Card_K_Hearts"), "Custom_Card_K_Hearts_Gold");
    // No list entry contains "Card_A_Spades", so the registry's longer name is the match.
    EXPECT_EQ(assets.GetCardAsset(Card(1, Suit::Spades), false), "Card_A_Spades_Big");
    EXPECT_EQ(assets.GetCardAssetWithString("Card_Q_Hearts"), "");
    EXPECT_TRUE(log.Contains("[CardAssetManager] GetCardAssetWithString CANNOT FIND SPRITE name: Card_Q_Hearts"));
}

}  // namespace
}  // namespace orv
