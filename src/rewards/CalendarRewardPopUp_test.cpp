/*
 * Checks the claim and calendar rules without any UI, with a fake view that logs the calls made by
 * CalendarRewardPopUp. A typical test fixes the clock, calls Open for the streak check, claims,
 * and then compares coins, the player's record and the view's log. Record, coins and configuration
 * are live objects of the fixture, so a test can put them straight into the state it needs. Moving
 * the Clock changes the calendar day, while the delayed close fires only when the runtime is
 * advanced.
 */
#include "rewards/CalendarRewardPopUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/files/Assets.h"
#include "platform/json/Json.h"
#include "rewards/CalendarRewardDataExtension.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

using platform::Clock;
using platform::DateTime;
using Calendar = CalendarRewardDataExtension;

// Goes through UTC, so expected times do not shift with the process's zone.
int64_t Utc(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0) {
    return Clock::FromUtc(DateTime{year, month, day, hour, minute, 0, 0});
}

// Logs calls instead of drawing. selectedGift plays the part of the open tooltip, so a test sets
// it to the gift's index before calling ClaimMontly.
struct FakeCalendarView : ICalendarRewardView {
    std::vector<int32_t> drawnWeeklyClaims;  // CurrentWeeklyClaims at each redraw
    std::vector<int32_t> animatedFrom;
    std::vector<int32_t> exitAnims;
    int tooltips = 0;
    int buttonRefreshes = 0;
    int hides = 0;
    int32_t selectedGift = 0;

    // Reads the count at the moment of the call, which makes the order of redraw and record change
    // visible to the tests.
    void DrawWeekly() override { drawnWeeklyClaims.push_back(Calendar::Data()->CurrentWeeklyClaims); }
    void AnimateMonthlyProgress(int32_t fromDay) override { animatedFrom.push_back(fromDay); }
    void PresentClaimToolTipIfPossible(bool) override { ++tooltips; }
    int32_t SelectedGiftIndex() const override { return selectedGift; }
    void PlayExitAnimFor(int32_t index) override { exitAnims.push_back(index); }
    void RefreshCalendarButton() override { ++buttonRefreshes; }
    void Hide() override { ++hides; }
};

// The shipped remote configuration over a fresh player, with the clock in December 2026.
class CalendarTest : public testing::PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        const auto text = platform::ReadFileText(std::string(ORV_ASSETS_DIR) + "/remote-config.json");
        ASSERT_TRUE(text.has_value());
        Data().remoteConfigData.Init(platform::Json::parse(*text));
        // Later tests dereference this optional without asking, so a missing section must stop
        // here.
        ASSERT_TRUE(Data().remoteConfigData.calendarRewardData.has_value());
        Clock::SetFixed(Utc(2026, 12, 1, 12));
    }

    CalendarRewardData& Record() { return Data().backend.userData.calendarRewardData; }
    uint64_t Coins() const { return data->Data.backend.userData.TotalCoins; }
    // What opening the popup does before the player taps: the streak check.
    void Open() { Calendar::GetWeekDay(Record()); }

    // popUp holds a reference to the view and a registration for its close timer. Both runtime and
    // view are declared before it, so they are destroyed after it.
    platform::Runtime runtime;
    FakeCalendarView view;
    bool online = true;
    int connectionChecks = 0;
    // The lambda reads `online` at each call, so a test can go offline after the popup has been
    // built.
    CalendarRewardPopUp popUp{view, [this] {
                                  ++connectionChecks;
                                  return online;
                              }};
};

// Runs `check` with the process's zone set to `zone`, then restores the previous zone.
template <class F>
void InZone(const char* zone, F&& check) {
    const char* old = std::getenv("TZ");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string saved = old ? old : "";
    setenv("TZ", zone, 1);
    // The C library's zone settings follow TZ only after this call; the same holds after restoring
    // it.
    tzset();
    check();
    // A variable that was not set is removed again, as an empty TZ is not the same as none.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(CalendarTest, DaysTurnAtFiveUtcWhateverTheDeviceZone) {
    // In POSIX zone strings the sign is reversed: XST-14 is 14 hours ahead of UTC and YST+11 is 11
    // hours behind. Local dates in these zones differ from the UTC date at some of the times used
    // below.
    for (const char* zone : {"UTC0", "XST-14", "YST+11"}) {
        SCOPED_TRACE(zone);
        InZone(zone, [&] {
            // The fixture is shared by the three zones, so the record and coins start over for
            // each one.
            Record() = CalendarRewardData{};
            Data().backend.userData.TotalCoins = 0;
            // One minute before the turn, this still belongs to the calendar day that began on the
            // 19th at 05:00.
            Clock::SetFixed(Utc(2026, 12, 20, 4, 59));
            Open();
            EXPECT_EQ(Record().CurrentWeeklyClaims, 0);  // a new record's -1 becomes 0
            EXPECT_TRUE(Calendar::isClaimableNow());
            popUp.ClaimWeekly();
            EXPECT_EQ(Coins(), 100u);
            EXPECT_FALSE(Calendar::isClaimableNow());
            EXPECT_EQ(Calendar::NextResetTime(), Utc(2026, 12, 20, 5, 0));

            Clock::SetFixed(Utc(2026, 12, 20, 5, 1));  // two minutes later, the next calendar day
            Open();
            EXPECT_TRUE(Calendar::isClaimableNow());
            popUp.ClaimWeekly();
            EXPECT_EQ(Coins(), 100u + 150u);
            EXPECT_EQ(Record().CurrentWeeklyClaims, 2);

            // Still the day claimed at 05:01 on the 20th, although the date has changed.
            Clock::SetFixed(Utc(2026, 12, 21, 4, 59));
            EXPECT_FALSE(Calendar::isClaimableNow());
            Clock::SetFixed(Utc(2026, 12, 21, 5, 0));
            EXPECT_TRUE(Calendar::isClaimableNow());
        });
    }
}

TEST_F(CalendarTest, AMissedDayResetsTheStreakAndTheSeventhClaimStartsANewStrip) {
    Open();
    popUp.ClaimWeekly();
    Clock::Advance(86400);
    Open();
    popUp.ClaimWeekly();
    EXPECT_EQ(Record().CurrentWeeklyClaims, 2);

    Clock::Advance(2 * 86400);  // nothing claimed yesterday
    backend.setUserDataCalls.clear();
    // GetWeekDay does more than read: on a lapsed streak it sets the count to 0 and saves the
    // record.
    EXPECT_EQ(Calendar::GetWeekDay(Record()), 0);
    EXPECT_EQ(Record().CurrentWeeklyClaims, 0);
    EXPECT_EQ(backend.setUserDataCalls, std::vector<bool>{true});  // saved with a cloud push
    const uint64_t before = Coins();
    popUp.ClaimWeekly();
    EXPECT_EQ(Coins() - before, 100u);  // card 0 again

    // Six more days complete the strip: the seventh pays card 6 and wraps to 0 after the redraw.
    for (int day = 0; day < 6; ++day) {
        Clock::Advance(86400);
        Open();
        popUp.ClaimWeekly();
    }
    // The seven cards add up to 2750 coins, the base of the sums further down.
    EXPECT_EQ(Coins() - before, 100u + 150 + 200 + 300 + 400 + 600 + 1000);
    EXPECT_EQ(view.drawnWeeklyClaims.back(), 7);
    EXPECT_EQ(Record().CurrentWeeklyClaims, 0);
    // The count is back at 0, yet the day stays claimed, because that is judged by the date of the
    // last claim and not by the count.
    EXPECT_TRUE(Calendar::WasWeeklyClaimedToday(Record()));
    Clock::Advance(86400);
    Open();
    popUp.ClaimWeekly();
    EXPECT_EQ(Coins() - before, 2750u + 100u);

    // A popup left open over a missed day pays card 0 too, not the lapsed streak's next card.
    Clock::Advance(2 * 86400);
    popUp.ClaimWeekly();
    EXPECT_EQ(Coins() - before, 2850u + 100u);
    // Open was not called here, so ClaimWeekly itself restarted the lapsed streak at 0 before
    // counting this claim.
    EXPECT_EQ(Record().CurrentWeeklyClaims, 1);
}

TEST_F(CalendarTest, DayThirtyCompletesTheMonthAndEachGiftPaysOnce) {
    const RCCalendarRewardData& rc = *Data().remoteConfigData.calendarRewardData;
    ASSERT_EQ(rc.calendarRewardingDays, (std::vector<int32_t>{3, 7, 14, 21, 30}));
    uint64_t giftCoins = 0;
    // Claims every gift the day it appears, and tries it a second time.
    const auto claimGifts = [&] {
        for (int32_t day : Calendar::MonthlyClaimableDays()) {
            // The view names a gift by its index in the configured days, so day 14 becomes index
            // 2.
            const auto index = std::find(rc.calendarRewardingDays.begin(), rc.calendarRewardingDays.end(), day) -
                               rc.calendarRewardingDays.begin();
            view.selectedGift = static_cast<int32_t>(index);
            // The second attempt must add nothing; a double payment would show up in the giftCoins
            // total.
            for (int attempt = 0; attempt < 2; ++attempt) {
                const uint64_t before = Coins();
                popUp.ClaimMontly();
                giftCoins += Coins() - before;
            }
        }
    };
    std::vector<int32_t> cycleDays;
    for (int day = 1; day <= 30; ++day) {
        Open();
        popUp.ClaimWeekly();
        // Taken before the gifts are claimed, because the last gift of day 30 starts the next
        // cycle and the day would then read 0.
        cycleDays.push_back(Calendar::CurrentMonthModuloDay());
        if (day == 3) {
            EXPECT_EQ(Calendar::CanClaimMonthly(3, 3), CalendarGiftState::Awailable);
            EXPECT_EQ(Calendar::CanClaimMonthly(7, 3), CalendarGiftState::Future);
        }
        claimGifts();
        Clock::Advance(86400);
    }
    EXPECT_EQ(giftCoins, 500u + 1000 + 2500 + 5000 + 10000);
    // Ten attempts leave five entries, so a refused claim plays no exit animation.
    EXPECT_EQ(view.exitAnims, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(cycleDays[28], 29);
    EXPECT_EQ(cycleDays[29], 30);
    // The last gift emptied the map and started the next cycle.
    EXPECT_TRUE(Record().MonthlyClaimMap.empty());
    EXPECT_EQ(Record().PreviousMonthCycleClaims, 30);
    EXPECT_EQ(Calendar::CurrentMonthModuloDay(), 0);
    EXPECT_TRUE(Calendar::MonthlyClaimableDays().empty());
    // Index 4 is the day 30 gift that was just paid; in the new cycle it is out of reach and must
    // pay nothing.
    view.selectedGift = 4;
    const uint64_t before = Coins();
    popUp.ClaimMontly();
    EXPECT_EQ(Coins(), before);
}

TEST_F(CalendarTest, PlayerWhoSkipsGiftsStaysOnDayThirtyUntilAllAreCollected) {
    Record().CurrentMonthlyClaims = 29;  // a first cycle reaches day 30 after 29 claims
    EXPECT_EQ(Calendar::CurrentMonthModuloDay(), 30);
    Record().CurrentWeeklyClaims = 0;
    Record().CurrentMonthlyClaims = 35;
    Record().PreviousMonthCycleClaims = 0;
    // With 35 claims and no gift collected, the day is held at 30 instead of rolling over to 5, so
    // the waiting gifts are not lost.
    EXPECT_EQ(Calendar::CurrentMonthModuloDay(), 30);
    EXPECT_EQ(Calendar::MonthlyClaimableDays(), (std::vector<int32_t>{3, 7, 14, 21, 30}));
    // A gift claimed more than 30 days ago is claimable again.
    Record().MonthlyClaimMap = {MontlyClaimData(3, Clock::CurrentUnixTime() - 2592001)};
    // 30 days are 30 * 86400 = 2592000 seconds, so this claim is one second older than that.
    EXPECT_EQ(Calendar::CanClaimMonthly(3, 30), CalendarGiftState::Awailable);
    for (int32_t index = 0; index < 5; ++index) {
        view.selectedGift = index;
        popUp.ClaimMontly();
    }
    EXPECT_TRUE(Record().MonthlyClaimMap.empty());
    // Collecting the fifth gift released the held cycle, and 35 claims now read as day 35 - 30 =
    // 5.
    EXPECT_EQ(Calendar::CurrentMonthModuloDay(), 5);
    // The completed cycle's gifts stay claimed until the cycle day comes round to them again.
    EXPECT_EQ(Record().PreviousMonthCycleClaims, 60);
    EXPECT_EQ(Calendar::CanClaimMonthly(3, 5), CalendarGiftState::Claimed);
    EXPECT_TRUE(Calendar::MonthlyClaimableDays().empty());
    Record().CurrentMonthlyClaims = 63;
    // 63 claims are three past the 60 stored for the finished cycle, so day 3 comes round and its
    // gift opens again.
    EXPECT_EQ(Calendar::CurrentMonthModuloDay(), 3);
    EXPECT_EQ(Calendar::MonthlyClaimableDays(), std::vector<int32_t>{3});
}

// Sixty days of daily claims, every claimable gift taken each day (a player who skips the
// first cycle's gifts takes them all on its day 30): each gift pays once per cycle.
TEST_F(CalendarTest, EveryGiftPaysOncePerCycleWhateverItsDays) {
    struct Case {
        std::vector<int32_t> days;
        bool skipFirstCycle;
    };
    // The lists without a gift on day 30 check that a cycle also ends properly when its last gift
    // comes earlier. Skipping makes all the gifts of the first cycle pile up.
    const Case cases[] = {{{3, 7, 14, 21, 30}, true}, {{3, 7, 14, 21}, false}, {{3, 7, 14, 21}, true}, {{5, 12}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.days) + (c.skipFirstCycle ? " skipping" : ""));
        Record() = CalendarRewardData{};
        RCCalendarRewardData& rc = *Data().remoteConfigData.calendarRewardData;
        rc.calendarRewardingDays = c.days;
        // One amount per gift day, since a claim looks up its amount by index and is refused when
        // there is none. Equal amounts make every payment exactly 1000.
        rc.calendarRewardAmounts.assign(c.days.size(), 1000);
        std::vector<int> paid(c.days.size(), 0);
        for (int day = 1; day <= 60; ++day) {
            Clock::Advance(86400);
            Open();
            popUp.ClaimWeekly();
            // Leaves the gifts alone until cycle day 30. The `day < 30` part limits the skipping
            // to the first cycle; from then on gifts are taken as they appear.
            if (c.skipFirstCycle && Calendar::CurrentMonthModuloDay() < 30 && day < 30) continue;
            // The list is asked for again after each claim, because a claim changes it and the
            // last one can start a new cycle.
            for (int taken = 0; !Calendar::MonthlyClaimableDays().empty(); ++taken) {
                // The longest list has five gifts, so reaching ten means a paid gift keeps coming
                // back; without this stop the loop would not end.
                ASSERT_LT(taken, 10) << "day " << day << ": the gifts never run out";
                const int32_t gift = Calendar::MonthlyClaimableDays().front();
                view.selectedGift = static_cast<int32_t>(std::find(c.days.begin(), c.days.end(), gift) - c.days.begin());
                const uint64_t before = Coins();
                popUp.ClaimMontly();
                ASSERT_EQ(Coins() - before, 1000u) << "day " << day;
                ++paid[static_cast<size_t>(view.selectedGift)];
            }
        }
        // Sixty daily claims cover two cycles of 30, so each gift must have paid twice.
        EXPECT_EQ(paid, std::vector<int>(c.days.size(), 2));
    }
}

// One rule per edge: a claim at 05:00:00 UTC is that day's, and a monthly claim holds for
// exactly its validity, in every function that asks.
TEST_F(CalendarTest, DayAndValidityEdgesAtTheExactSecond) {
    const int64_t dayStart = Utc(2026, 12, 20, 5, 0);
    Clock::SetFixed(dayStart);
    Open();
    popUp.ClaimWeekly();
    struct Case {
        int64_t now;
        bool claimedToday;
        int32_t streak;  // GetWeekDay: 1 while the streak lives
    };
    // The claim holds up to second 86399 and the next day opens at 86400. The streak then survives
    // that whole day and lapses at 2 * 86400, when a full day has passed without a claim.
    const Case cases[] = {
        {dayStart, true, 1},
        {dayStart + 86399, true, 1},
        {dayStart + 86400, false, 1},
        {dayStart + 2 * 86400 - 1, false, 1},
        {dayStart + 2 * 86400, false, 0},
    };
    // The rows must stay in time order: GetWeekDay resets the record once the streak has lapsed,
    // which would spoil any row after it.
    for (const Case& c : cases) {
        Clock::SetFixed(c.now);
        EXPECT_EQ(Calendar::WasWeeklyClaimedToday(Record()), c.claimedToday) << c.now - dayStart;
        EXPECT_EQ(Calendar::isClaimableNow(), !c.claimedToday) << c.now - dayStart;
        EXPECT_EQ(Calendar::GetWeekDay(Record()), c.streak) << c.now - dayStart;
    }

    RCCalendarRewardData& rc = *Data().remoteConfigData.calendarRewardData;
    // With a single gift configured, AllMonthlyClaimed depends on this one claim and can be
    // compared with CanClaimMonthly.
    rc.calendarRewardingDays = {3};
    Record().CurrentMonthlyClaims = 3;
    Record().MonthlyClaimMap = {MontlyClaimData(3, static_cast<int32_t>(dayStart))};
    // The first age is the last second in which the claim holds; at exactly the validity it has
    // run out.
    for (const int64_t age : {int64_t{Calendar::MonthlyClaimValiditySeconds} - 1, int64_t{Calendar::MonthlyClaimValiditySeconds}}) {
        Clock::SetFixed(dayStart + age);
        const bool held = age < Calendar::MonthlyClaimValiditySeconds;
        EXPECT_EQ(Calendar::CanClaimMonthly(3, 3), held ? CalendarGiftState::Claimed : CalendarGiftState::Awailable) << age;
        EXPECT_EQ(Calendar::AllMonthlyClaimed(), held) << age;
    }
}

TEST_F(CalendarTest, ClaimsAreRefusedOfflineOrWithoutAConfiguredAmount) {
    Open();
    online = false;
    backend.setUserDataCalls.clear();
    popUp.ClaimWeekly();
    // Puts the first gift within reach, so being offline is what stops the monthly claim.
    Record().CurrentMonthlyClaims = 3;
    view.selectedGift = 0;
    popUp.ClaimMontly();
    EXPECT_EQ(connectionChecks, 2);  // the manual check (and its offline path) ran both times
    EXPECT_EQ(Coins(), 0u);
    EXPECT_TRUE(backend.setUserDataCalls.empty());
    // The date of a new record is still 0, so the refused claim has not used up the day.
    EXPECT_EQ(Record().LastWeeklyClaimDate, 0);

    online = true;
    // With an empty list even card 0 has no amount; the claim must log this and leave the record
    // as it was.
    Data().remoteConfigData.calendarRewardData->dailyRewardAmounts.resize(0);
    popUp.ClaimWeekly();
    EXPECT_TRUE(log.Contains("rcData.dailyRewardAmounts is null or index out of range."));
    Data().remoteConfigData.calendarRewardData->calendarRewardAmounts.resize(0);
    popUp.ClaimMontly();
    EXPECT_TRUE(log.Contains("rcData.calendarRewardAmounts is null or index out of range."));
    // An index past the five configured gifts must be refused without touching coins or the claim
    // map.
    view.selectedGift = 9;
    popUp.ClaimMontly();
    EXPECT_EQ(Coins(), 0u);
    EXPECT_EQ(Record().LastWeeklyClaimDate, 0);
    EXPECT_TRUE(Record().MonthlyClaimMap.empty());
}

TEST_F(CalendarTest, TheDailyClaimClosesThePopupWhenNoGiftWaitsAndOffersTheTooltipOtherwise) {
    Open();
    popUp.ClaimWeekly();
    EXPECT_EQ(view.animatedFrom, std::vector<int32_t>{0});
    EXPECT_EQ(view.hides, 0);
    // Just short of WeeklyCloseDelay, 1 second; the next step brings the total to 1.1 and the
    // popup closes once.
    runtime.Advance(0.9, 10);
    EXPECT_EQ(view.hides, 0);
    runtime.Advance(0.2, 10);
    EXPECT_EQ(view.hides, 1);

    Record().CurrentMonthlyClaims = 2;  // this claim reaches gift day 3
    Clock::Advance(86400);
    Open();
    popUp.ClaimWeekly();
    EXPECT_EQ(view.tooltips, 1);
    runtime.Advance(2, 10);
    // Two seconds are twice the close delay, so an unchanged count shows that no close was started
    // while a gift waits.
    EXPECT_EQ(view.hides, 1);
    // The second day of the streak pays card 1, 150 coins, and the credit is announced.
    EXPECT_TRUE(log.Contains("CoinsHaveBeenAdded: 150"));
}

}  // namespace
}  // namespace orv
