/*
 * Tests the store popup against fake player data: its note and pack labels over repeated openings,
 * and its bonus button as the claim state changes. The fixture builds a fresh popup for each test;
 * the tests then change the backing data directly and call Show or Update to let the popup pick it
 * up.
 */
#include "store/ShopPopUp.h"

#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "store/ShopPanelBonusButton.h"
#include "store/SingleIAPHandler.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

class ShopPopUpTest : public testing::PlayerDataTest {
protected:
    // The base fixture goes up first and comes down last, so the popup is both built and destroyed
    // while the player data is in place.
    void SetUp() override {
        PlayerDataTest::SetUp();
        shop = std::make_unique<ShopPopUp>();
    }
    void TearDown() override {
        shop.reset();
        PlayerDataTest::TearDown();
    }
    // Steps the popup by hand at 0.05 seconds a frame, about twenty updates for the default
    // second.
    void Frames(double seconds = 1) {
        for (double t = 0; t < seconds; t += 0.05) shop->Update(0.05f, 0.05f);
    }
    std::unique_ptr<ShopPopUp> shop;
};

// The note follows payer status at every opening, also when it changes between two.
TEST_F(ShopPopUpTest, NoteFollowsPayerStatusEachTimeItOpens) {
    EXPECT_EQ(ShopPopUp::instance, shop.get());
    const struct {
        int32_t purchases;
        const char* note;
    } cases[] = {{0, "100 Coins equals $1.00 Game Dollar. Any purchase removes ad interruptions."},
                 {1, "100 Coins equals $1.00 Game Dollar"},
                 {0, "100 Coins equals $1.00 Game Dollar. Any purchase removes ad interruptions."}};
    // The last case goes back to zero purchases, so a note that was fixed at the first opening, or
    // that could only change towards paying, would fail.
    for (const auto& c : cases) {
        Data().backend.userData.gameStats.IapPurchases = c.purchases;
        shop->Show(true);
        EXPECT_EQ(shop->bottomLabel->GetText(), c.note) << c.purchases;
        Frames();
        shop->Show(false);
        Frames();
    }
    ASSERT_EQ(shop->packs.size(), 6u);
    EXPECT_EQ(shop->packs[5]->coinAmountLabel->GetText(), "300,000");
}

// The store's bonus button draws BonusButton's states and its arrow tab follows them; in the
// popup, the popup is its coin flight.
TEST_F(ShopPopUpTest, BonusButtonFollowsTheBonusStateAndFliesFromThePopUp) {
    Data().remoteConfigData.BonusCoins = 1000;
    ShopPanelBonusButton& bonus = *shop->bonusButton;
    EXPECT_EQ(bonus.coinAttractorPlayer, shop.get());
    ASSERT_TRUE(bonus.canClaim());
    bonus.UpdateButtonState(true);
    // A step of zero time is enough, since the tab follows the claim state and not the time
    // passed.
    bonus.Update(0, 0);
    EXPECT_TRUE(bonus._CanClaimBonus);
    EXPECT_EQ(bonus.text->GetText(), "Claim\nBonus");
    EXPECT_EQ(bonus.arrowText->GetText(), "FREE");
    EXPECT_EQ(bonus.arrowBackground->picture, bonus.enabledArrowBG);

    Data().backend.adPresentation.LastRewardTime = platform::Clock::CurrentUnixTime() - 60;  // just claimed
    bonus.Update(0, 0);
    EXPECT_FALSE(bonus._CanClaimBonus);
    // rfind limited to position 0 can match only at the very start, so this checks the prefix and
    // leaves the countdown after it open.
    EXPECT_EQ(bonus.text->GetText().rfind("Bonus in\n", 0), 0u) << bonus.text->GetText();
    EXPECT_EQ(bonus.arrowText->GetText(), "NEXT");
    EXPECT_EQ(bonus.arrowBackground->picture, bonus.disabledArrowBG);

    Data().backend.adPresentation.LastRewardTime = 0;
    bonus.Update(0, 0);
    EXPECT_TRUE(bonus._CanClaimBonus);
}

}  // namespace
}  // namespace orv
