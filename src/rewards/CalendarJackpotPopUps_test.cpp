/*
 * Runs the lobby's calendar and jackpot popups against a signed-in test player and an embedded
 * cloud. The fixture puts the popups on one canvas and hands them to a PopUpsHelper, whose Start
 * opens them one after another; Frames moves time on, and Showing tells which are open. The cases
 * cover the start-up order, the recording of the calendar news, who gets the jackpot reward, and
 * the dot on the calendar button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "rewards/CalendarAnnouncmentPopUp.h"
#include "rewards/CalendarOpenButton.h"
#include "rewards/CalendarRewardPopUpView.h"
#include "rewards/JackpotAnouncmentPopUp.h"
#include "rewards/PopUpsHelper.h"
#include "testing/online/StartupFixture.h"

namespace orv {
namespace {

using platform::ui::Button;

constexpr int64_t kSaturdayNoon = 1766232000;  // 2025-12-20 12:00 UTC, inside the default epic window

// The lobby's calendar and jackpot popups over a signed-in player on the embedded cloud.
class CalendarJackpotPopUpsTest : public testing::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        Start();
        // The popups are built only after the login data has arrived, since the tests read and
        // change that data.
        ASSERT_TRUE(AdvanceUntil([&] { return loginDataLoaded > 0; }, 10));
        platform::ui::Canvas& canvas = stage.AddCanvas("PopUps", 100);
        jackpotNews = &canvas.Add<JackpotAnouncmentPopUp>();
        calendarNews = &canvas.Add<CalendarAnnouncmentPopUp>();
        calendar = &canvas.Add<CalendarRewardPopUpView>([] { return ConnectivityManager::CheckInternetConnectionManualy(); });
        epicNews = &canvas.Add<BasePopUp>("EpicNews");
        button = &canvas.Add<CalendarOpenButton>();
        button->calendarRewardPopUp = calendar;
        helper.isMainMenu = true;
        helper.newLayoutAndJackpotAnouncmentPopUp = jackpotNews;
        helper.calendarAnnouncmentPopUp = calendarNews;
        helper.calendarRewardPopUp = calendar;
        helper.epicJackpotAnouncment = epicNews;
    }
    // Advances runtime and stage together in steps of 0.05 s, then settles after each step;
    // Frames(0.1) makes two steps. Popup transitions and the helper's sequence need these frames
    // to move on.
    void Frames(double seconds = 1) {
        for (double t = 0; t < seconds; t += 0.05) {
            runtime.Step(0.05);
            stage.Update(0.05f, 0.05f);
            Settle();
        }
    }
    std::vector<std::string> Showing() const {
        std::vector<std::string> names;
        // The list mixes popup types, so the casts give its elements one common type. Names come
        // out in this fixed order, not in the order of opening.
        for (const BasePopUp* p : {static_cast<BasePopUp*>(jackpotNews), static_cast<BasePopUp*>(calendarNews),
                                   static_cast<BasePopUp*>(calendar), epicNews}) {
            if (p->isShowing) names.push_back(p->Name());
        }
        return names;
    }
    AdPresentation& Ads() { return Data().backend.adPresentation; }
    // Makes the player eligible for the jackpot reward: installed 100 s before the cutoff and with
    // no claim recorded.
    void Qualify() {
        Data().backend.appData.InstallTime = Data().remoteConfigData.NewLayoutAndJackpotRewardQualifyTimestamp - 100;
        Ads().JackpotAnouncmentRewardClaimTime = 0;
    }
    using Names = std::vector<std::string>;

    JackpotAnouncmentPopUp* jackpotNews = nullptr;
    CalendarAnnouncmentPopUp* calendarNews = nullptr;
    CalendarRewardPopUpView* calendar = nullptr;
    BasePopUp* epicNews = nullptr;
    CalendarOpenButton* button = nullptr;
    PopUpsHelper helper;
};

TEST_F(CalendarJackpotPopUpsTest, StartUpShowsEachNewsOnceInOrderThenTheCalendarThenTheEpicNews) {
    platform::Clock::SetFixed(kSaturdayNoon);
    Qualify();
    ASSERT_FALSE(Ads().WasCalendarAnnouncementPresented);
    const uint64_t before = Data().backend.userData.TotalCoins;
    helper.Start();

    // No frame has run yet, so the first popup must open within Start itself. Each later one needs
    // Frames after the one before it has been closed.
    EXPECT_EQ(Showing(), Names{JackpotAnouncmentPopUp::kName});
    Frames();
    jackpotNews->content->FindAs<Button>(JackpotAnouncmentPopUp::kClaim)->Click();
    EXPECT_EQ(Data().backend.userData.TotalCoins, before + 12500);
    Frames();
    EXPECT_EQ(Showing(), Names{CalendarAnnouncmentPopUp::kName});
    calendarNews->content->FindAs<Button>(CalendarAnnouncmentPopUp::kButton)->Click();
    EXPECT_TRUE(Ads().WasCalendarAnnouncementPresented);
    Frames();
    EXPECT_EQ(Showing(), Names{"CalendarPopUp"});  // a new player's first card is due
    // Hiding the calendar claims nothing. The card therefore stays due for the second start below,
    // and the coin total at the end contains only the jackpot reward of 12500.
    calendar->Hide();
    Frames();
    EXPECT_EQ(Showing(), Names{"EpicNews"});
    EXPECT_EQ(Ads().LastEpicJackpotAnouncmentPresented, kSaturdayNoon);
    epicNews->Show(false);
    Frames();

    // The next start in the same window: only the calendar, still claimable.
    PopUpsHelper again;
    again.isMainMenu = true;
    again.newLayoutAndJackpotAnouncmentPopUp = jackpotNews;
    again.calendarAnnouncmentPopUp = calendarNews;
    again.calendarRewardPopUp = calendar;
    again.epicJackpotAnouncment = epicNews;
    again.Start();
    EXPECT_EQ(Showing(), Names{"CalendarPopUp"});
    Frames();
    calendar->Hide();
    Frames();
    EXPECT_EQ(Showing(), Names{});
    EXPECT_EQ(Data().backend.userData.TotalCoins, before + 12500);
}

TEST_F(CalendarJackpotPopUpsTest, CalendarAnnouncementIsRecordedAndPushedByItsButtonAndByItsClose) {
    // Each control starts from an unpresented state, so the second pass cannot succeed on what the
    // first one stored.
    for (const char* control : {CalendarAnnouncmentPopUp::kButton, CalendarAnnouncmentPopUp::kClose}) {
        SCOPED_TRACE(control);
        Ads().WasCalendarAnnouncementPresented = false;
        Settle();
        ASSERT_TRUE(CalendarAnnouncmentPopUp::IsPresentable());
        calendarNews->Show(true);
        Frames();
        calendarNews->content->FindAs<Button>(control)->Click();
        Frames();
        EXPECT_FALSE(calendarNews->isShowing);
        EXPECT_FALSE(CalendarAnnouncmentPopUp::IsPresentable());
        // Looks at the stored items rather than the local data, which shows that the flag was also
        // pushed.
        EXPECT_EQ(StoredItems().value("WasCalendarAnnouncementPresented", platform::Json()).dump(), "true");
    }
}

TEST_F(CalendarJackpotPopUpsTest, JackpotNewsQualifiesOnlyOldInstallsAndPaysOnce) {
    const int64_t cutoff = Data().remoteConfigData.NewLayoutAndJackpotRewardQualifyTimestamp;
    // A cutoff of zero would make the cases built on cutoff - 1 use a negative install time.
    ASSERT_GT(cutoff, 0);
    struct Case {
        int64_t install;
        int64_t claimed;
        bool qualifies;
    };
    // The boundary is strict: an install at the cutoff does not qualify, one second earlier does.
    // An install time of 0 is refused although it lies below the cutoff, and any recorded claim
    // time rules the player out.
    for (const Case& c : {Case{0, 0, false}, Case{cutoff, 0, false}, Case{cutoff - 1, 0, true}, Case{cutoff - 1, 5, false}}) {
        Data().backend.appData.InstallTime = c.install;
        Ads().JackpotAnouncmentRewardClaimTime = c.claimed;
        EXPECT_EQ(JackpotAnouncmentPopUp::QualifyForPresentation(), c.qualifies) << c.install << " " << c.claimed;
    }
    Qualify();
    const uint64_t before = Data().backend.userData.TotalCoins;
    jackpotNews->Show(true);
    Frames();
    // The second claim comes before any frame, while the popup may still be closing, and must not
    // pay again.
    jackpotNews->Claim();
    jackpotNews->Claim();
    Frames();
    EXPECT_EQ(Data().backend.userData.TotalCoins, before + 12500);
    EXPECT_EQ(Ads().JackpotAnouncmentRewardClaimTime, platform::Clock::CurrentUnixTime());
    EXPECT_FALSE(jackpotNews->isShowing);
    EXPECT_FALSE(JackpotAnouncmentPopUp::QualifyForPresentation());
}

TEST_F(CalendarJackpotPopUpsTest, CalendarButtonDotFollowsTheClaimAndTheTapOpensTheCalendarOffline) {
    Frames(0.1);
    // An assertion, because the following lines dereference the dot.
    ASSERT_NE(button->pip, nullptr);
    EXPECT_TRUE(button->pip->active);  // a new player's first card

    Embedded().SetNetworkAvailable(false);
    Frames();
    button->Click();
    Frames();
    EXPECT_TRUE(calendar->isShowing);
    calendar->weekly.cards[0]->OnClick();  // refused offline
    EXPECT_TRUE(button->pip->active);
    calendar->Hide();
    Frames();

    Embedded().SetNetworkAvailable(true);
    Frames(2);
    button->Click();
    Frames();
    calendar->weekly.cards[0]->OnClick();
    Frames(2);
    EXPECT_EQ(Data().backend.userData.calendarRewardData.CurrentWeeklyClaims, 1);
    // The calendar was created without a callback for claims, so the button is refreshed by hand
    // before its dot is checked.
    button->Setup();
    EXPECT_FALSE(button->pip->active);
    EXPECT_FALSE(calendar->isShowing);  // closed by itself: nothing more to claim today

    // Hidden and shown again the next day: the dot is back.
    button->active = false;
    Frames(0.1);
    // 86400 s is one day, enough for the next card to become due. The clock changes while the
    // button is inactive, so reactivation has to bring the dot up to date.
    platform::Clock::SetFixed(kNow + 86400);
    button->active = true;
    Frames(0.1);
    EXPECT_TRUE(button->pip->active);
}

}  // namespace
}  // namespace orv
