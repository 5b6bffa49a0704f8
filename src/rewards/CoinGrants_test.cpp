/*
 * Checks the three coin grant popups against one player record: when each offers its grant, what a
 * claim does to the balance, and what the coins-added event reports. The fixture writes known
 * amounts and gathers the events; the tests then move single fields or the clock and ask CanClaim
 * again. Two of the grants pay into TotalCoins and stamp a claim time in the record, while the
 * welcome grant raises the event alone, so balance and events are compared separately.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playerdata/EventManager.h"
#include "rewards/LapsedPlayerPopUp.h"
#include "rewards/SecondDayPopUp.h"
#include "rewards/WelcomePopUp.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

constexpr int64_t kDay = 86400;

class CoinGrantTest : public testing::PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // Each event is kept as the coins added and the balance they start from, in order, so a
        // test can tell a doubled event from a doubled payment.
        added = EventManager::OnCoinsAdded.Subscribe(
            this, [this](uint64_t coins, uint64_t start) { additions.emplace_back(coins, start); });
        auto& config = Data().remoteConfigData;
        config.StartingCoinGrant = 2500;
        config.SecondDayCoinGrant = 1500;
        config.LapsedPlayerCoinGrant = 2000;
        config.LapsedPlayerDuration = 7 * kDay;
        config.IsLapsedPlayerFeatureOn = true;
        Data().backend.userData.TotalCoins = 10000;
        // A fifth session and an install 30 days back put the player outside the welcome grant and
        // well past the second day; a test that needs another case overwrites the field.
        Data().backend.userData.gameStats.SessionsTotal = 5;
        Data().backend.appData.InstallTime = Now() - 30 * kDay;
    }
    static int64_t Now() { return platform::Clock::CurrentUnixTime(); }
    uint64_t Coins() { return Data().backend.userData.TotalCoins; }

    std::vector<std::pair<uint64_t, uint64_t>> additions;
    EventSubscription added;
};

TEST_F(CoinGrantTest, WelcomeGrantOnlyInTheFirstLobbyOfTheFirstSessionAndCreditsNothing) {
    Data().backend.userData.gameStats.SessionsTotal = 1;
    WelcomePopUp welcome;
    EXPECT_EQ(welcome.coinCountLabel->GetText(), "<sprite=0> 2,500");
    ASSERT_TRUE(welcome.CanClaim());
    welcome.ClaimCoins();
    EXPECT_EQ(Coins(), 10000u);
    // The event starts from 0, not from the balance of 10000, which stays as it was.
    EXPECT_EQ(additions, (std::vector<std::pair<uint64_t, uint64_t>>{{2500, 0}}));

    DataManager::SelectMapTimesShownThisSession = 1;
    EXPECT_FALSE(welcome.CanClaim());
    // Put back to 0 so that the session count alone causes the next refusal.
    DataManager::SelectMapTimesShownThisSession = 0;
    Data().backend.userData.gameStats.SessionsTotal = 2;
    EXPECT_FALSE(welcome.CanClaim());
}

TEST_F(CoinGrantTest, SecondDayGrantFromADayAfterInstallOncePerAccount) {
    // One hour short of a day; the advance of 3600 s then lands on exactly 24 hours, so the limit
    // itself counts as due.
    Data().backend.appData.InstallTime = Now() - 23 * 3600;
    SecondDayPopUp secondDay;
    EXPECT_FALSE(secondDay.CanClaim());
    platform::Clock::Advance(3600);
    ASSERT_TRUE(secondDay.CanClaim());

    secondDay.Setup();
    secondDay.ClaimCoins();
    EXPECT_EQ(Coins(), 11500u);
    EXPECT_EQ(Data().backend.adPresentation.SecondDayCoinClaimTime, Now());
    EXPECT_EQ(additions, (std::vector<std::pair<uint64_t, uint64_t>>{{1500, 10000}}));
    EXPECT_TRUE(SecondDayPopUp::WasClaimed());
    platform::Clock::Advance(30 * kDay);
    EXPECT_FALSE(secondDay.CanClaim());
}

TEST_F(CoinGrantTest, LapsedGrantAtMostOncePerRunAndPerDuration) {
    struct Case {
        const char* what;
        int64_t lastSessionAgo;
        int64_t lastClaimAgo;  // 0: never claimed
        bool featureOn;
        bool offered;
    };
    const Case cases[] = {
        {"away 8 days", 8 * kDay, 0, true, true},
        {"away 6 days", 6 * kDay, 0, true, false},
        {"claimed 3 days ago, last run 8 days ago", 8 * kDay, 3 * kDay, true, false},
        {"claimed more than a duration ago", 8 * kDay, 8 * kDay, true, true},
        {"feature off", 8 * kDay, 0, false, false},
    };
    for (const Case& c : cases) {
        // CanClaim uses up its one offer per run through this flag, so each case clears it to
        // stand for a new run.
        data->checkedlastSessionTimestampOnce = false;
        data->lastSessionTimestamp = Now() - c.lastSessionAgo;
        // 0 is kept as it is, since Now() - 0 would read as a claim made this second.
        Data().backend.adPresentation.LapsedPlayerCoinClaimTime = c.lastClaimAgo ? Now() - c.lastClaimAgo : 0;
        Data().remoteConfigData.IsLapsedPlayerFeatureOn = c.featureOn;
        LapsedPlayerPopUp lapsed;
        EXPECT_EQ(lapsed.CanClaim(), c.offered) << c.what;
        EXPECT_FALSE(lapsed.CanClaim()) << c.what << ": a second lobby start of the run";
    }

    // Without a session time of the previous run the record's, then the install time, count.
    data->checkedlastSessionTimestampOnce = false;
    data->lastSessionTimestamp = 0;
    Data().backend.adPresentation.LapsedPlayerCoinClaimTime = 0;
    Data().remoteConfigData.IsLapsedPlayerFeatureOn = true;
    // With both session times at 0 the install 30 days ago decides, and 30 days exceed the 7 of
    // the duration.
    Data().backend.appData.LastSessionTime = 0;
    LapsedPlayerPopUp lapsed;
    EXPECT_TRUE(lapsed.CanClaim());
    lapsed.ClaimCoins();
    EXPECT_EQ(Coins(), 12000u);
    EXPECT_EQ(Data().backend.adPresentation.LapsedPlayerCoinClaimTime, Now());
}

TEST_F(CoinGrantTest, CollectTappedAgainBeforeTheCloseEndsPaysOnce) {
    data->lastSessionTimestamp = Now() - 8 * kDay;
    SecondDayPopUp secondDay;
    LapsedPlayerPopUp lapsed;
    // The order fixes the starts expected below: 10000 + 1500 = 11500 for the second.
    const std::pair<WelcomeGroupBasePopUp*, uint64_t> grants[] = {{&secondDay, 1500}, {&lapsed, 2000}};
    for (const auto& [popUp, grant] : grants) {
        ASSERT_TRUE(popUp->CanClaim()) << popUp->Name();
        popUp->Show(true);
        popUp->Update(1, 1);  // opened
        const uint64_t before = Coins();
        popUp->claimButton->Click();
        ASSERT_TRUE(popUp->isAnimating) << popUp->Name();  // closing
        popUp->claimButton->Click();
        popUp->claimButton->Click();
        popUp->Update(1, 1);
        EXPECT_FALSE(popUp->isShowing);
        EXPECT_EQ(Coins() - before, grant) << popUp->Name();
    }
    EXPECT_EQ(additions, (std::vector<std::pair<uint64_t, uint64_t>>{{1500, 10000}, {2000, 11500}}));

    // Offered again (another run's popups, the same record): the claims are held, nothing pays.
    SecondDayPopUp secondDayAgain;
    LapsedPlayerPopUp lapsedAgain;
    // Called without CanClaim, so the refusal has to come from ClaimCoins itself.
    secondDayAgain.ClaimCoins();
    lapsedAgain.ClaimCoins();
    EXPECT_EQ(Coins(), 13500u);

    // The welcome grant counts the label up once.
    Data().backend.userData.gameStats.SessionsTotal = 1;
    WelcomePopUp welcome;
    welcome.ClaimCoins();
    welcome.ClaimCoins();
    // Two from the loop and one from the welcome popup; the repeated claims added none.
    EXPECT_EQ(additions.size(), 3u);
}

}  // namespace
}  // namespace orv
