#include "rewards/BonusButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "gameui/CoinAttractorPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "testing/online/StartupFixture.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

class BonusButtonTest : public testing::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        // Login has to finish before the button starts, so that its first drawing uses the
        // player's loaded data.
        Start();
        ASSERT_TRUE(AdvanceUntil([&] { return loginDataLoaded > 0; }, 10));
        Collaborators::Shared().OrvInnerNotificationPopUp = &banner;
        managers->gameManager.notificationManager = &reminders;
        // The parts are set by hand in place of Dress, and before Start, which reads them.
        bonus.button = &bonus.Add<platform::ui::Button>("Button");
        bonus.text = &bonus.Add<platform::ui::Text>("Label");
        bonus.coinImage = &bonus.Add<platform::ui::Node>("Coin");
        bonus.onTimerBG = "timer";
        bonus.readyBG = "ready";
        bonus.disabledAlpha = 0.5f;
        bonus.Start();
    }

    uint64_t Coins() { return Data().backend.userData.TotalCoins; }
    // Counts the claims that reached the backend by their log line, so it depends on that exact
    // text.
    size_t ClaimCalls() {
        const auto lines = log.Messages();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("[BackendHandler] PerformClaimBonus") != std::string::npos;
        }));
    }
    std::string Label() const { return bonus.text->GetText(); }
    void Frame() {
        bonus.Update(0.05f, 0.05f);
        Settle();
    }

    testing::FakeBanner banner;
    testing::FakeNotifications reminders;
    BonusButton bonus;
};

TEST_F(BonusButtonTest, ClaimCreditsTheServerRewardOnceAndCountsDownUntilTheNextInterval) {
    ASSERT_TRUE(bonus.button->interactable);
    EXPECT_EQ(Label(), "Bonus\nReady");
    EXPECT_EQ(bonus.button->picture, "ready");
    const uint64_t before = Coins();

    bonus.button->Click();
    EXPECT_TRUE(DataManager::Instance().fakeClamedHourlyBonusState);
    EXPECT_FALSE(bonus.button->interactable);
    bonus.ClaimBonus();  // a second tap while the claim is in flight
    bonus.Update(0, 0);
    EXPECT_EQ(Label(), BonusButton::kClaimingText);  // no countdown until the reload lands: the waiting text
    EXPECT_EQ(bonus.button->picture, "timer");

    EXPECT_EQ(reminders.setups, 0);
    Settle();
    EXPECT_EQ(ClaimCalls(), 1u);
    EXPECT_EQ(reminders.setups, 1);  // the reminders restart from the claim
    EXPECT_FALSE(DataManager::Instance().fakeClamedHourlyBonusState);
    const uint64_t reward = Coins() - before;
    EXPECT_GT(reward, 0u);
    EXPECT_FALSE(bonus.button->interactable);
    EXPECT_EQ(bonus.button->picture, "timer");
    EXPECT_EQ(Label(), "Bonus in\n2h 0m");
    EXPECT_FLOAT_EQ(bonus.text->color.a, 0.5f);
    EXPECT_EQ(banner.bonusRefused, 0);

    // Inside the interval a claim is refused on the device and changes nothing.
    platform::Clock::Advance(7200 - 61);
    Frame();
    EXPECT_EQ(Label(), "Bonus in\n0h 1m");
    bonus.ClaimBonus();
    Settle();
    EXPECT_EQ(ClaimCalls(), 1u);
    EXPECT_EQ(Coins(), before + reward);
    EXPECT_EQ(banner.bonusReady, 0);

    // Past the claim time the button turns ready and raises the banner once.
    platform::Clock::Advance(62);
    Frame();
    Frame();
    EXPECT_EQ(banner.bonusReady, 1);
    EXPECT_TRUE(bonus.button->interactable);
    bonus.isInStore = true;
    bonus.UpdateButtonState(BonusButton::canClaim());
    EXPECT_EQ(Label(), "Claim\nBonus");
}

TEST_F(BonusButtonTest, RefusedClaimReturnsToReadyWithTheBalanceUnchangedAndSaysSo) {
    bonus.ClaimBonus();
    Settle();
    EXPECT_EQ(banner.bonusRefused, 0);
    const uint64_t afterFirst = Coins();
    // The device forgets the claim; the server still refuses inside the interval. A second
    // button (the table's) follows the claim without calling the bonus ready again.
    Data().backend.adPresentation.LastRewardTime = 0;
    BonusButton other;
    other.Start();
    bonus.UpdateButtonState(BonusButton::canClaim());
    // The answer is held back, so that the claim is surely in flight when the buttons look.
    Embedded().SetLatency(std::chrono::milliseconds(300));
    bonus.ClaimBonus();
    other.Update(0, 0);
    EXPECT_EQ(BonusButton::WaitingText(), BonusButton::kClaimingText);
    Settle();
    Embedded().SetLatency(std::chrono::milliseconds(0));
    other.Update(0, 0);
    EXPECT_EQ(banner.bonusReady, 0);
    EXPECT_EQ(ClaimCalls(), 2u);
    EXPECT_EQ(reminders.setups, 1);  // only the claim that succeeded refreshed them
    EXPECT_EQ(Coins(), afterFirst);
    EXPECT_FALSE(DataManager::Instance().fakeClamedHourlyBonusState);
    EXPECT_TRUE(bonus.button->interactable);
    EXPECT_EQ(Label(), "Bonus\nReady");
    EXPECT_EQ(banner.bonusRefused, 1);  // the player is told, once
}

TEST_F(BonusButtonTest, TapWhileOfflineClaimsNothing) {
    Embedded().SetNetworkAvailable(false);
    Advance(2);
    const uint64_t before = Coins();
    // Returns at the connectivity check, before the flag is raised or the backend is called.
    bonus.ClaimBonus();
    EXPECT_FALSE(DataManager::Instance().fakeClamedHourlyBonusState);
    Settle();
    EXPECT_EQ(ClaimCalls(), 0u);
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(bonus.button->interactable);
}

TEST_F(BonusButtonTest, CoinsFlyFromTheAttractorOnlyForATapThatStartedAClaim) {
    CoinAttractorPlayer& attractor = bonus.coinImage->Add<CoinAttractorPlayer>("Attractor");
    attractor.OnEnable();
    EXPECT_EQ(attractor.grantSpawn, &attractor);
    bonus.coinAttractorPlayer = &attractor;
    bonus.Start();
    std::vector<uint64_t> flights;
    CoinGranter::flight = [&](CoinGranter& granter) { flights.push_back(granter.coinsGranted); };

    Embedded().SetNetworkAvailable(false);
    Advance(2);
    bonus.button->Click();
    EXPECT_TRUE(flights.empty());

    Embedded().SetNetworkAvailable(true);
    Advance(2);
    bonus.button->Click();
    EXPECT_EQ(flights, std::vector<uint64_t>{BonusButton::BonusCoins()});
    CoinGranter::flight = nullptr;
}

}  // namespace
}  // namespace orv
