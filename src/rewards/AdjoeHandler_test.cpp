/*
 * Checks the offerwall from the address the game opens to the coins that land in the balance. The
 * first fixture only looks at the opened address; the second builds on it, runs a cloud server
 * process and loads that address in headless Chromium. The end-to-end test needs its order: sign
 * in, open the page, complete an offer, wait for the poll to bring the pending reward, come back
 * to the game, claim. It then sends the same form again to see that the balance moves once.
 */
#include "rewards/AdjoeHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "platform/cloud/HttpCloud.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/AdjoeRewardClaimPopUp.h"
#include "rewards/PopUpsHelper.h"
#include "testing/CloudServerProcess.h"
#include "testing/HeadlessBrowser.h"
#include "testing/Prerequisite.h"
#include "testing/online/StartupFixture.h"

namespace orv {
namespace {

using platform::Json;

class AdjoeHandlerTest : public testing::StartupTest {
protected:
    // The handler keeps both values in static members that outlive the fixture. Left set, they
    // would reach the next test in the process, and the case that expects no endpoint would open a
    // page.
    void TearDown() override {
        AdjoeHandler::endpoint.clear();
        AdjoeHandler::deviceIdentifier.clear();
        StartupTest::TearDown();
    }
    // Waits until the login data has loaded, because OpenAdjoe without a signed-in player only
    // logs and opens nothing.
    void SignedIn() {
        Start();
        ASSERT_TRUE(AdvanceUntil([&] { return loginDataLoaded > 0; }, 10));
    }
};

// The call without an endpoint comes first, so the single opened address counted later also proves
// that this call added none.
TEST_F(AdjoeHandlerTest, OpensThePlayPageForTheSignedInPlayerWithEncodedValues) {
    SignedIn();
    AdjoeHandler::OpenAdjoe();  // no endpoint with the embedded cloud
    EXPECT_TRUE(urls.opened.empty());
    EXPECT_TRUE(log.Contains("no offerwall is served with the embedded cloud"));

    // The trailing slash is deliberate input: the expected address has one slash before play, not
    // two.
    AdjoeHandler::endpoint = "http://127.0.0.1:8080/";
    // A raw & would end the idfa value and begin another parameter, so dev&ice 1 has to arrive as
    // dev%26ice%201.
    AdjoeHandler::deviceIdentifier = "dev&ice 1";
    AdjoeHandler::OpenAdjoe();
    ASSERT_EQ(urls.opened.size(), 1u);
    EXPECT_EQ(urls.opened[0], "http://127.0.0.1:8080/play?user_id=" + cloud->PlayerId() +
                                    "&idfa=dev%26ice%201&pub_sub_id=prod");
}


// The game against a real orvanta-cloud with the offerwall on, and headless Chromium as the
// device's browser.
class OfferwallEndToEndTest : public AdjoeHandlerTest {
protected:
    // The server must exist before the game starts, since MakeCloud dereferences it for its URL.
    // The tests therefore call SignedIn only after this has run.
    void SetUp() override {
        chromium = testing::HeadlessBrowser::FindChromium();
        ORV_REQUIRE(!chromium.empty(), "chromium is not installed (scripts/packages/browser.txt)");
        AdjoeHandlerTest::SetUp();
        // The temporary stream closes at the end of this statement, so the settings are written
        // out before the server process is given their path.
        std::ofstream(dir.Path() / "settings.json") << Json{{"offerwall_secret", "sandbox-secret"}};
        std::filesystem::permissions(dir.Path() / "settings.json", std::filesystem::perms::owner_read |
                                                                       std::filesystem::perms::owner_write);
        server = std::make_unique<testing::CloudServerProcess>(ORV_CLOUD_EXECUTABLE, database,
                                                                dir.Path() / "settings.json");
    }
    // The game's side is taken down while the server still runs, and only then the process it
    // talks to.
    void TearDown() override {
        AdjoeHandlerTest::TearDown();
        server.reset();
    }
    std::unique_ptr<platform::CloudService> MakeCloud(platform::Preferences& preferences) override {
        return std::make_unique<platform::HttpCloud>(preferences, platform::HttpCloudOptions{.baseUrl = server->Url()});
    }


    // Frames of the popup's clips and the game until `seconds` have passed.
    void Frames(double seconds) {
        // The popup is a member of the fixture and is stepped by hand together with the game. One
        // second makes about 20 steps of 0.05.
        for (double t = 0; t < seconds; t += 0.05) {
            popUp.Update(0.05f, 0.05f);
            Advance(0.05);
        }
    }
    // A pause followed by a resume stands for leaving to the browser and coming back; the test
    // expects the popup only after this.
    void ReturnFromBrowser() {
        managers->gameManager.OnApplicationPause(true);
        managers->gameManager.OnApplicationPause(false);
        Settle();
    }
    uint64_t& Pending() { return Data().backend.userData.AdjoeCoinReward; }

    std::string chromium;
    std::unique_ptr<testing::CloudServerProcess> server;
    AdjoeRewardClaimPopUp popUp;
    PopUpsHelper lobby;
};

TEST_F(OfferwallEndToEndTest, AnOfferCompletedInTheBrowserReachesTheGameAsTheOfferwallPopUpAndCreditsOnce) {
    SignedIn();
    lobby.isMainMenu = true;
    lobby.adjoeRewardClaimPopUp = &popUp;
    lobby.Start();
    EXPECT_FALSE(popUp.isShowing);
    const uint64_t before = Data().backend.userData.TotalCoins;

    AdjoeHandler::endpoint = server->Url();
    AdjoeHandler::deviceIdentifier = "test-device";
    AdjoeHandler::OpenAdjoe();
    ASSERT_EQ(urls.opened.size(), 1u);
    testing::HeadlessBrowser browser(chromium, dir.Path() / "chromium");
    const std::string page = browser.Open(urls.opened[0]);
    ASSERT_NE(page.find("Sandbox offerwall"), std::string::npos) << page;
    EXPECT_NE(page.find(cloud->PlayerId()), std::string::npos);
    EXPECT_NE(page.find("test-device"), std::string::npos);
    EXPECT_EQ(browser.Evaluate("getComputedStyle(document.body).backgroundColor"), "rgb(18, 48, 31)")
        << "the page's own style passes its Content-Security-Policy";

    // The player presses the first offer's button on the server's page.
    const Json form = browser.Evaluate("document.querySelector('form').outerHTML");
    const std::string completed = browser.ClickAndWait("form button");
    ASSERT_NE(completed.find("Offer completed"), std::string::npos) << completed;
    // At this point the 250 coins are only pending; TotalCoins changes after the claim.
    ASSERT_TRUE(AdvanceUntil([&] { return Pending() == 250; }, 16, 0.5)) << "the grant poll brings the reward";

    ReturnFromBrowser();
    ASSERT_TRUE(popUp.isShowing);
    EXPECT_EQ(popUp.coinCountLabel->GetText(), "<sprite=0> 250");
    Frames(1);
    popUp.claimButton->Click();
    Frames(1);
    EXPECT_FALSE(popUp.isShowing);
    EXPECT_EQ(Data().backend.userData.TotalCoins, before + 250);
    EXPECT_EQ(Pending(), 0u);

    // The same form sent again from the server's page credits nothing, and nothing more is offered.
    browser.Evaluate("document.body.insertAdjacentHTML('beforeend', " + form.dump() + "), true");
    // The copy was appended directly under body, which is what this selector matches. Dumping the
    // saved markup as JSON made it a quoted and escaped string that JavaScript can read.
    EXPECT_NE(browser.ClickAndWait("body > form button").find("Already credited"), std::string::npos);
    // The same span the poll was given for the first reward, so a second grant would have had time
    // to show up.
    Advance(16, 0.5);
    ReturnFromBrowser();
    EXPECT_FALSE(popUp.isShowing);
    EXPECT_EQ(Pending(), 0u);
    EXPECT_EQ(Data().backend.userData.TotalCoins, before + 250);
    EXPECT_EQ(StoredItems().at("TotalCoins"), before + 250);
}

}  // namespace
}  // namespace orv
