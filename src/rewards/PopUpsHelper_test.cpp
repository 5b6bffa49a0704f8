/*
 * Exercises the popup sequences with real popup objects, a hand-stepped runtime and recorded
 * alerts, log lines and ad requests. The fixture starts from a player to whom no grant is due, and
 * each test changes just the fields that make its popups due. Time moves only through Frames(),
 * which steps the runtime and then the popups, so a test can look at the state between the start
 * of a close and its end. The slots for the calendar, jackpot and announcement popups stay null,
 * so those steps pass straight through.
 */
#include "rewards/PopUpsHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameui/BasePopUp.h"
#include "gameui/PopUpManager.h"
#include "platform/native/NativeAlert.h"
#include "platform/ui/Text.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameManager.h"
#include "rewards/AdjoeRewardClaimPopUp.h"
#include "rewards/LapsedPlayerPopUp.h"
#include "rewards/SecondDayPopUp.h"
#include "rewards/WelcomePopUp.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

constexpr int64_t kDay = 86400;

class PopUpsHelperTest : public testing::PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        auto& config = Data().remoteConfigData;
        config.StartingCoinGrant = 2500;
        config.SecondDayCoinGrant = 1500;
        config.IsLapsedPlayerFeatureOn = false;
        config.MinTimeBetweenSalePopup = 600;
        // Five sessions, an install 30 days old, a second-day claim 29 days ago and a calendar
        // claimed just now leave the start-up chain nothing to show but the sale, which stays due
        // until a test sets a purchase.
        Data().backend.userData.gameStats.SessionsTotal = 5;
        Data().backend.appData.InstallTime = Now() - 30 * kDay;
        Data().backend.adPresentation.SecondDayCoinClaimTime = Now() - 29 * kDay;
        Data().backend.userData.calendarRewardData.LastWeeklyClaimDate = Now();  // calendar not due
        welcome = std::make_unique<WelcomePopUp>();
        secondDay = std::make_unique<SecondDayPopUp>();
        lapsed = std::make_unique<LapsedPlayerPopUp>();
        adjoe = std::make_unique<AdjoeRewardClaimPopUp>();
        helper.isMainMenu = true;
        helper.welcomePopUp = welcome.get();
        helper.secondDayPopUp = secondDay.get();
        helper.lapsedPlayerPopUp = lapsed.get();
        helper.adjoeRewardClaimPopUp = adjoe.get();
        helper.salePopUp = &sale;
        // Read at each call, so a test can flip storeVisible after the helper is set up.
        helper.isStoreVisible = [this] { return storeVisible; };
    }
    static int64_t Now() { return platform::Clock::CurrentUnixTime(); }

    // Frames until every open or close clip has ended.
    void Frames(double seconds = 1) {
        // Frames(0.05) is one step and Frames(0.1) two. The runtime goes first, so a popup opened
        // by a timer already gets its update in the same step.
        for (double t = 0; t < seconds; t += 0.05) {
            runtime.Step(0.05);
            for (BasePopUp* p : std::initializer_list<BasePopUp*>{welcome.get(), secondDay.get(), lapsed.get(),
                                                                  adjoe.get(), &sale}) {
                // The popups are on no canvas, so their clips advance only through this call.
                p->Update(0.05f, 0.05f);
            }
        }
    }
    // The popups showing, by name.
    std::vector<std::string> Showing() {
        // Names come in the order of the list below, not in the order of opening.
        std::vector<std::string> names;
        for (BasePopUp* p : std::initializer_list<BasePopUp*>{welcome.get(), secondDay.get(), lapsed.get(),
                                                              adjoe.get(), &sale}) {
            if (p->isShowing) names.push_back(p->Name());
        }
        return names;
    }
    using Names = std::vector<std::string>;

    platform::Runtime runtime;
    GameManager gameManager;
    std::unique_ptr<WelcomePopUp> welcome;
    std::unique_ptr<SecondDayPopUp> secondDay;
    std::unique_ptr<LapsedPlayerPopUp> lapsed;
    std::unique_ptr<AdjoeRewardClaimPopUp> adjoe;
    BasePopUp sale{"SalePopUp"};
    bool storeVisible = false;
    // Declared last and so destroyed first, before the popups it points to and the runtime that
    // holds its timer.
    PopUpsHelper helper;
};

TEST_F(PopUpsHelperTest, StartUpChainShowsEachPopUpWhenThePreviousHasFinishedClosing) {
    gameManager.SupportCointGrantAmount = 5000;
    Data().backend.userData.gameStats.SessionsTotal = 1;  // welcome and the start-up sale
    Data().backend.userData.AdjoeCoinReward = 700;
    helper.Start();

    // The chain rests on the alert: no popup may open until its button is pressed.
    ASSERT_EQ(alerts.Alerts().size(), 1u);
    EXPECT_EQ(alerts.Alerts()[0].request.title, "Support Coins Granted");
    EXPECT_EQ(alerts.Alerts()[0].request.message, "You have been granted 5000 Coins.");
    EXPECT_EQ(Showing(), Names{});
    // No connection manager counts as offline: nothing is claimed and the chain goes on.
    alerts.Press(0, platform::AlertButton::Ok);
    EXPECT_EQ(Showing(), Names{"WelcomePopUp"});

    Frames();
    welcome->ClaimCoins();
    // isShowing drops as soon as the close begins, while the completion waits for the clip to end.
    // The empty list here and one frame later tells the two moments apart.
    EXPECT_EQ(Showing(), Names{});
    Frames(0.05);
    EXPECT_EQ(Showing(), Names{}) << "the next popup waits for the close to finish";
    Frames();
    EXPECT_EQ(Showing(), Names{"AdjoeRewardClaimPopUp"});
    EXPECT_EQ(adjoe->coinCountLabel->GetText(), "<sprite=0> 700");

    adjoe->ClaimRewardedCoins();  // no backend: the claim ends at once and the popup closes
    Frames();
    // The sale opens despite the single session, because the start-up chain asks for it without
    // restrictions.
    EXPECT_EQ(Showing(), Names{"SalePopUp"});
    EXPECT_TRUE(log.Contains("POPUPS: Showing Sale Popup"));
}

TEST_F(PopUpsHelperTest, PolledSupportGrantIsOfferedOnceWhenTheLobbyIsFree) {
    // Without a PopUpManager the check for open popups is skipped, so the welcome popup further
    // down would not block the offer.
    PopUpManager registry;
    gameManager.SupportCointGrantAmount = 5000;
    Data().backend.userData.gameStats.IapPurchases = 1;  // no start-up sale
    helper.Start();
    ASSERT_EQ(alerts.Alerts().size(), 1u);
    // Blocked twice over: the chain has not ended while its alert is open, and 5000 is already
    // recorded. After the button press only the recorded amount blocks the next call.
    helper.OfferPolledSupportGrant(true);
    EXPECT_EQ(alerts.Alerts().size(), 1u) << "the chain's own offer is the only one";
    alerts.Press(0, platform::AlertButton::Ok);  // offline: nothing claimed, the chain ends
    helper.OfferPolledSupportGrant(true);
    EXPECT_EQ(alerts.Alerts().size(), 1u) << "an amount already offered waits for the next start";

    // The poll brings a new grant: not at a table, not over a popup, then once.
    gameManager.SupportCointGrantAmount = 0;
    helper.OfferPolledSupportGrant(true);
    gameManager.SupportCointGrantAmount = 3000;
    helper.OfferPolledSupportGrant(false);
    welcome->Show(true);
    helper.OfferPolledSupportGrant(true);
    Frames();
    helper.OfferPolledSupportGrant(true);  // open and at rest: still in the way
    EXPECT_EQ(alerts.Alerts().size(), 1u);
    welcome->Show(false);
    Frames();
    helper.OfferPolledSupportGrant(true);
    // The alert for 3000 is still unanswered, so this shows that the amount is recorded on showing
    // and not on pressing.
    helper.OfferPolledSupportGrant(true);
    ASSERT_EQ(alerts.Alerts().size(), 2u);
    EXPECT_EQ(alerts.Alerts()[1].request.message, "You have been granted 3000 Coins.");
}

TEST_F(PopUpsHelperTest, StepsWhoseConditionFailsCostNoFrame) {
    Data().backend.userData.gameStats.IapPurchases = 1;  // a payer: no sale
    int ended = 0;
    // Called directly rather than through Start(), so the test can count the end of the chain with
    // its own completion.
    helper.PresentStartUpPopUps([&] { ++ended; });
    EXPECT_EQ(ended, 1) << "nothing to show: the whole chain runs within the call";

    // One popup: the steps after it run in the frame in which its close ends.
    Data().backend.adPresentation.SecondDayCoinClaimTime = 0;  // second day due
    helper.PresentStartUpPopUps([&] { ++ended; });
    EXPECT_TRUE(alerts.Alerts().empty());
    EXPECT_EQ(Showing(), Names{"SecondDayPopUp"});
    Frames();
    secondDay->ClaimCoins();
    int frames = 0;
    // The cap of 40 frames, 2 seconds, makes a close that never ends fail the test instead of
    // hanging it.
    while (secondDay->isAnimating && frames < 40) {
        // As long as the clip runs, the count must still be 1 from the first chain.
        EXPECT_EQ(ended, 1);
        Frames(0.05);
        ++frames;
    }
    EXPECT_FALSE(secondDay->isAnimating);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(Showing(), Names{});
}

TEST_F(PopUpsHelperTest, ClaimableCalendarAtStartUpHoldsTheSaleBackEvenOffline) {
    // Makes the calendar claimable. Its popup slot is null and there is no connection, so the
    // calendar step shows nothing, but the value read before it still suppresses the sale.
    Data().backend.userData.calendarRewardData.LastWeeklyClaimDate = 0;
    helper.Start();
    EXPECT_EQ(Showing(), Names{});
    // The same sale opens when asked for directly, so the chain alone held it back and not a
    // purchase or an empty slot.
    helper.PresentSalePopUp(false, {});
    EXPECT_EQ(Showing(), Names{"SalePopUp"});
}

TEST_F(PopUpsHelperTest, WelcomeWinsOverSecondDayAndTheLapsedTestIsNotRun) {
    Data().backend.userData.gameStats.SessionsTotal = 1;
    Data().backend.adPresentation.SecondDayCoinClaimTime = 0;
    Data().remoteConfigData.IsLapsedPlayerFeatureOn = true;
    helper.PresentWelcomePopupStack({});
    EXPECT_EQ(Showing(), Names{"WelcomePopUp"});
    // The flag marks that the last session's time has been looked at, so false means the lapsed
    // popup's test was not reached although its feature is on.
    EXPECT_FALSE(data->checkedlastSessionTimestampOnce);
}

TEST_F(PopUpsHelperTest, SaleGateObeysEachPacingRule) {
    // One row per rule. lastShownAgo is in seconds against the fixture's minimum of 600, so 601
    // passes and 600 is held back. lobbyShows needs 3 and sessions 2, but only when restricted is
    // true.
    struct Case {
        const char* what;
        bool payer;
        bool restricted;
        int64_t lastShownAgo;
        int32_t sessions;
        int32_t lobbyShows;
        bool shown;
    };
    const Case cases[] = {
        {"unrestricted, first session", false, false, 0, 1, 0, true},
        {"payer, unrestricted", true, false, 10000, 5, 5, false},
        {"payer, restricted", true, true, 10000, 5, 5, false},
        {"all rules met", false, true, 601, 2, 3, true},
        {"exactly the minimum time after the last", false, true, 600, 2, 3, false},
        {"first session", false, true, 10000, 1, 3, false},
        {"second lobby display", false, true, 10000, 2, 2, false},
    };
    for (const Case& c : cases) {
        // Each row sets all four inputs, so no row depends on the one before it.
        Data().backend.userData.gameStats.IapPurchases = c.payer ? 1 : 0;
        Data().backend.adPresentation.LastSalePopupShownTime = Now() - c.lastShownAgo;
        Data().backend.userData.gameStats.SessionsTotal = c.sessions;
        DataManager::SelectMapTimesShownThisSession = c.lobbyShows;
        int completions = 0;
        helper.PresentSalePopUp(c.restricted, [&] { ++completions; });
        EXPECT_EQ(sale.isShowing, c.shown) << c.what;
        // A held-back sale completes within the call, while a shown one must wait for its close.
        // After the close below both counts are 1, so the completion is neither lost nor run
        // twice.
        EXPECT_EQ(completions, c.shown ? 0 : 1) << c.what;
        sale.InstantlyClose();
        Frames(0.1);
        EXPECT_EQ(completions, 1) << c.what;
    }
}

TEST_F(PopUpsHelperTest, ReturnToLobbyAsksForTheInterstitialAfterTheSalePopUp) {
    Data().backend.adPresentation.LastSalePopupShownTime = Now() - 10000;
    DataManager::SelectMapTimesShownThisSession = 3;
    // startDone is still false, so no timer is started.
    helper.OnEnable();  // before the start-up chain: nothing
    Frames();
    EXPECT_EQ(ads.requests, 0);

    helper.isMainMenu = false;  // no start-up chain, only the flag
    helper.Start();
    helper.isMainMenu = true;
    helper.OnEnable();
    // Two steps reach 0.10 s, short of the 0.15 s delay. The next two reach 0.20 s and the sale is
    // open.
    Frames(0.1);
    EXPECT_FALSE(sale.isShowing);
    Frames(0.1);
    ASSERT_TRUE(sale.isShowing);
    // The interstitial request is the sale's completion, so it must not come while the popup is
    // up.
    EXPECT_EQ(ads.requests, 0);
    Frames();
    sale.Show(false);
    Frames();
    EXPECT_EQ(ads.requests, 1);

    // The store view up: nothing at all; a payer: the interstitial at once.
    storeVisible = true;
    helper.OnEnable();
    Frames();
    EXPECT_EQ(ads.requests, 1);
    storeVisible = false;
    // The purchase makes the sale step run its completion at once, so the request comes with no
    // popup before it.
    Data().backend.userData.gameStats.IapPurchases = 1;
    helper.OnEnable();
    Frames();
    EXPECT_FALSE(sale.isShowing);
    EXPECT_EQ(ads.requests, 2);
}

TEST_F(PopUpsHelperTest, ResumeOffersAPendingOfferwallReward) {
    // Keeps the sale out of the start-up chain, so that the list of showing popups is empty before
    // the first resume.
    Data().backend.userData.gameStats.IapPurchases = 1;
    helper.Start();
    // The handler is subscribed in Start(). With no reward pending, a resume must show nothing.
    EventManager::ResumingFromBackground();
    EXPECT_EQ(Showing(), Names{});
    Data().backend.userData.AdjoeCoinReward = 300;
    EventManager::ResumingFromBackground();
    EXPECT_EQ(Showing(), Names{"AdjoeRewardClaimPopUp"});
}

}  // namespace
}  // namespace orv
