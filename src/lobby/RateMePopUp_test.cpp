/*
 * Tests the rating prompt inside the settings scene, starting from a player who passes every
 * pacing test. Each test calls ShowRatingsPopUpIfPossible, some go on to press buttons, and the
 * results are read from the prompt, the recorded URLs and the review record, in memory or from the
 * saved file. Long waits are imitated by moving LastReviewedShowTime into the past.
 */
#include "lobby/RateMePopUp.h"

#include <gtest/gtest.h>

#include <functional>

#include "lobby/SettingsFixture.h"
#include "platform/time/Clock.h"
#include "platform/ui/Text.h"
#include "playerdata/GameInfoFileHandler.h"

namespace orv {
namespace {

constexpr int32_t kDay = 86400;

// A player the prompt may be shown to: a third session, ten draws this session, never
// prompted, not rated.
class RateMeTest : public testing::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        Data().backend.userData.gameStats.SessionsTotal = 3;
        // The draw count is static and outlives a test, so it is set for each one; the fixture's
        // TearDown puts it back to 0.
        DataManager::currentSessionDrawCount = 10;
    }
    Review& Bookkeeping() { return Data().backend.userData.review; }
    RateMePopUp& Prompt() { return scene->RateMe(); }
    int32_t Now() const { return platform::Clock::CurrentUnixTime(); }
};

TEST_F(RateMeTest, AnEligiblePlayerSeesThePromptAndItCountsTwice) {
    RateMePopUp::ShowRatingsPopUpIfPossible();
    EXPECT_TRUE(Prompt().isShowing);
    EXPECT_EQ(Bookkeeping().LastReviewedShowTime, Now());
    // One comes from the pacing method and one from OnShow as the prompt opens.
    EXPECT_EQ(Bookkeeping().ReviewPromptsSinceLastVersion, 2);
    EXPECT_EQ(GameInfoFileHandler::ReadFromFile().backend.userData.review.ReviewPromptsSinceLastVersion, 2);
    EXPECT_EQ(Prompt().count, 5);
    EXPECT_EQ(Prompt().starCount->GetText(), "5");
}

TEST_F(RateMeTest, EachPacingTestHoldsThePromptBackAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"dialog switched off", [this] { Data().remoteConfigData.IsRatingsDialogOn = false; }},
        {"shown too often this version", [this] { Bookkeeping().ReviewPromptsSinceLastVersion = 4; }},
        {"nine draws this session", [] { DataManager::currentSessionDrawCount = 9; }},
        {"shown a second under three days ago",
         [this] { Bookkeeping().LastReviewedShowTime = Now() - 3 * kDay + 1; }},
        {"rated before and last shown 29 days ago",
         [this] {
             // The rating belongs to another version, so the version test cannot be what stops the
             // prompt; the interval for reviewed players is.
             Bookkeeping().UserTotalReviewTimes = 1;
             Bookkeeping().LastReviewedProductVersion = "1.0.0";
             Bookkeeping().LastReviewedShowTime = Now() - 29 * kDay;
         }},
        {"second session", [this] { Data().backend.userData.gameStats.SessionsTotal = 2; }},
        {"rated in this version", [this] { Bookkeeping().LastReviewedProductVersion = kVersion; }},
        {"second prompt outside a fifth session",
         [this] {
             // A count of 2 and a wait of exactly three days get past the earlier tests. Session 7
             // leaves a remainder of 2 when divided by five, so the last test refuses.
             Bookkeeping().ReviewPromptsSinceLastVersion = 2;
             Bookkeeping().LastReviewedShowTime = Now() - 3 * kDay;
             Data().backend.userData.gameStats.SessionsTotal = 7;
         }},
    };
    // Each case starts again from this copy, so one case's change cannot hold back the prompt in
    // the next.
    const GameInfo eligible = Data();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data() = eligible;
        // The draw count lives outside Data, so restoring the copy does not reset it.
        DataManager::currentSessionDrawCount = 10;
        c.arrange();
        // Taken after arrange, so the comparison below shows just what the call itself changed.
        const Review before = Bookkeeping();
        RateMePopUp::ShowRatingsPopUpIfPossible();
        EXPECT_FALSE(Prompt().isShowing);
        EXPECT_EQ(Bookkeeping(), before);
    }
}

TEST_F(RateMeTest, ASecondPromptInAVersionNeedsAFifthSessionAndThreeDays) {
    Bookkeeping().ReviewPromptsSinceLastVersion = 2;
    Bookkeeping().LastReviewedShowTime = Now() - 3 * kDay;
    // Ten is a multiple of five, which a player with prompts already counted needs.
    Data().backend.userData.gameStats.SessionsTotal = 10;
    RateMePopUp::ShowRatingsPopUpIfPossible();
    EXPECT_TRUE(Prompt().isShowing);
    EXPECT_EQ(Bookkeeping().ReviewPromptsSinceLastVersion, 4);
    // With the default maximum of three that was the last one of this version.
    Run(0.5);
    Prompt().OnLater();
    Run(0.5);
    // The interval is satisfied again and the session is still the tenth, so the count of 4 is
    // what refuses.
    Bookkeeping().LastReviewedShowTime = Now() - 3 * kDay;
    RateMePopUp::ShowRatingsPopUpIfPossible();
    EXPECT_FALSE(Prompt().isShowing);
}

TEST_F(RateMeTest, OfflineThePacingTimeIsUsedUpWithoutAPrompt) {
    online = false;
    RateMePopUp::ShowRatingsPopUpIfPossible();
    EXPECT_FALSE(Prompt().isShowing);
    EXPECT_EQ(Bookkeeping().LastReviewedShowTime, Now());
    // The prompt did not open, so OnShow did not add its second count.
    EXPECT_EQ(Bookkeeping().ReviewPromptsSinceLastVersion, 1);
}

TEST_F(RateMeTest, FourOrFiveStarsOpenTheStorePageAndEndThePromptsOfThisVersion) {
    RateMePopUp::ShowRatingsPopUpIfPossible();
    Run(0.5);
    // Star names count from 0, so this is the fourth star and gives the lowest count that opens
    // the store page.
    Tap("RateMeStar3");
    EXPECT_EQ(Prompt().count, 4);
    EXPECT_EQ(Prompt().stars[3]->picture, Prompt().starTexture);
    EXPECT_EQ(Prompt().stars[4]->picture, Prompt().starTextureDisabled);
    Tap("RateMeSubmit");
    EXPECT_EQ(urls.opened, (std::vector<std::string>{std::string(kStorePrefix) + "com.quillon.orvanta"}));
    Run(0.5);
    EXPECT_FALSE(Prompt().isShowing);
    EXPECT_EQ(Prompt().count, 5);  // reset by the close
    const Review& r = GameInfoFileHandler::ReadFromFile().backend.userData.review;
    EXPECT_TRUE(r.TappedReviewButtonOrPrompt);
    EXPECT_EQ(r.UserTotalReviewTimes, 1);
    EXPECT_EQ(r.LastReviewedProductVersion, kVersion);
    // The pacing method, OnShow and the submit each added one.
    EXPECT_EQ(r.ReviewPromptsSinceLastVersion, 3);

    // A count of 3 is not over the default maximum of three, and session 10 is a multiple of five.
    // With the show time 31 days back, the version stored by the submit is left to refuse the
    // prompt.
    Bookkeeping().LastReviewedShowTime = Now() - 31 * kDay;
    Data().backend.userData.gameStats.SessionsTotal = 10;
    RateMePopUp::ShowRatingsPopUpIfPossible();
    EXPECT_FALSE(Prompt().isShowing);
}

TEST_F(RateMeTest, ThreeStarsOrFewerTurnToTheFeedbackPanelAndItsMail) {
    RateMePopUp::ShowRatingsPopUpIfPossible();
    Run(0.5);
    // The third star gives a count of 3, the highest that still leads to the feedback panel.
    Tap("RateMeStar2");
    Tap("RateMeSubmit");
    EXPECT_TRUE(urls.opened.empty());
    EXPECT_TRUE(Prompt().isShowing);
    EXPECT_FALSE(Prompt().mainPanel->active);
    EXPECT_TRUE(Prompt().secondaryPanel->active);
    EXPECT_EQ(Bookkeeping().UserTotalReviewTimes, 1);

    // The feedback panel has only just become active; a frame lays it out before its button is
    // tapped.
    Frames(1);
    Tap("RateMeSendFeedback");  // no mail helper and no logger here: the mailto link
    Run(0.5);
    ASSERT_EQ(urls.opened.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // link's prefix and leaves the mail body open.
    EXPECT_EQ(urls.opened[0].rfind(std::string("mailto:") + kSupport + "?subject=Feedback%20for%20Orvanta&body=", 0), 0u);
    EXPECT_FALSE(Prompt().isShowing);
    EXPECT_TRUE(Prompt().mainPanel->active);
    EXPECT_FALSE(Prompt().secondaryPanel->active);
}

}  // namespace
}  // namespace orv
