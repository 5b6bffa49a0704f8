/*
 * Drives the reminder with a hand-moved clock and test player data, checking when it opens and
 * that the store opens only after the popup has closed. The fixture updates the popup itself, so a
 * test must call Settle before it can expect a show or a close to have finished.
 */
#include "rewards/BonusReadyPopUp.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

class BonusReminderTest : public testing::PlayerDataTest {
protected:
    void Settle() {
        // 40 updates of 0.05 s give the popup 2 s to finish its transition.
        for (int i = 0; i < 40; ++i) popUp.Update(0.05f, 0.05f);
    }
    // Asks for the reminder; true when it opened. An open reminder is closed again.
    bool Prompted() {
        popUp.PromptCollectIfBonusReady();
        const bool shown = popUp.isShowing;
        Settle();
        popUp.InstantlyClose();
        return shown;
    }

    BonusReadyPopUp popUp;
};

TEST_F(BonusReminderTest, ShownOnlyWhenClaimableAndAtMostOncePerMinimumInterval) {
    auto& ad = Data().backend.adPresentation;
    ad.LastRewardTime = 0;
    ASSERT_TRUE(Prompted());
    EXPECT_EQ(ad.LastCollectReminderTime, platform::Clock::CurrentUnixTime());

    // At exactly 180 s the limit still holds. The extra second below passes it, so the next two
    // refusals come from the claim flag and the countdown alone.
    platform::Clock::Advance(180);
    EXPECT_FALSE(Prompted());
    platform::Clock::Advance(1);
    data->fakeClamedHourlyBonusState = true;
    EXPECT_FALSE(Prompted());
    data->fakeClamedHourlyBonusState = false;
    ad.LastRewardTime = platform::Clock::CurrentUnixTime() - 100;  // counting down
    EXPECT_FALSE(Prompted());
    ad.LastRewardTime = 0;
    EXPECT_TRUE(Prompted());
}

TEST_F(BonusReminderTest, CollectOpensTheStoreOnceThePopUpHasClosed) {
    Data().backend.adPresentation.LastRewardTime = 0;
    popUp.PromptCollectIfBonusReady();
    Settle();
    popUp.collectButton->Click();
    EXPECT_EQ(table.storeOpens, 0);
    Settle();
    EXPECT_FALSE(popUp.isShowing);
    EXPECT_EQ(table.storeOpens, 1);
}

}  // namespace
}  // namespace orv
