/*
 * Runs the ads manager against the sandbox ad network and checks pacing, payment, reloads,
 * analytics and the reward controls. Time has two parts, both moved by hand: advancing the runtime
 * drives loads, ad countdowns and callbacks, while advancing Clock drives the session wait and the
 * cooldown. A typical test calls Start, adds deals, moves Clock past the waits, requests an ad and
 * ends it with WatchAndClose. The manager reads static counters and flags, so TearDown puts them
 * back for the next test.
 */
#include "store/OrvAdsManager.h"

#include "gameui/BasePopUp.h"
#include "gameui/PopUpManager.h"
#include "gameui/SoundManager.h"
#include "platform/audio/HeadlessAudioPlayer.h"
#include "platform/audio/SoundSynth.h"
#include "platform/sdk/CloudAttributionSdk.h"
#include "platform/sdk/RecordingEventSink.h"
#include "platform/sdk/SandboxAdNetwork.h"
#include "platform/ui/Text.h"
#include "store/RVCoinClaimPopUp.h"
#include "store/RVPresentButton.h"
#include "store/RVPresentCard.h"
#include "telemetry/AnalyticsEventLogger.h"
#include "telemetry/AttributionHandler.h"
#include "testing/playerdata/FakeCollaborators.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

using platform::AdKind;
using platform::SandboxAdNetwork;

// Owns the network and the manager under test and records what the manager hands out: reward
// amounts in presented, and the state of the ad screen in screenShown.
class AdsTest : public testing::PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // Without this the manager ignores both interstitial and video requests.
        GameManager::userLanded = true;
        // Five sessions make an established player, whose pacing values apply unscaled; tests that
        // need a new player lower the count to 1 or 2.
        Stats().SessionsTotal = 5;
    }
    void TearDown() override {
        // The manager holds a reference to the network, so it has to go first.
        manager.reset();
        network.reset();
        GameManager::userLanded = false;
        GameManager::didTapRewardedVideo = false;
        // These are static and outlive the fixture; left as they are, they would decide the pacing
        // of whichever test runs next.
        DataManager::currentSessionDrawCount = 0;
        DataManager::drawsSinceLastAdShown = 0;
        PopUpManager::shouldIgnoreISShowRequest = false;
        OrvAdsManager::debugAdStopper = false;
        PlayerDataTest::TearDown();
    }
    // A new app run whose SDK fills `fillRate` of the loads; both ads are loaded when it fills.
    void Start(double fillRate = 1.0) {
        // Destroys the previous manager before the assignment below replaces the network it refers
        // to.
        manager.reset();
        // After the fill rate come the load time of 0.5 s, the ad length of 5 s, the revenue of
        // 0.02 per ad and the country reported to attribution.
        network = std::make_unique<SandboxAdNetwork>(SandboxAdNetwork::Settings{fillRate, 0.5, 5.0, 0.02, "DE"});
        network->SetScreenPresenter([this](bool shown) { screenShown = shown; });
        manager = std::make_unique<OrvAdsManager>(*network, "aaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbb");
        manager->presentReward = [this](uint64_t amount) { presented.push_back(amount); };
        manager->Start();
        // One second covers the 0.5 s load, so with a full fill rate both kinds are ready when
        // Start returns.
        runtime.Advance(1.0);
    }
    // Moves both counters together; a test that needs them to differ sets them directly.
    void Deals(int32_t n) {
        DataManager::currentSessionDrawCount += n;
        DataManager::drawsSinceLastAdShown += n;
    }
    // Waits `seconds` on the ad screen, presses close and lets the callbacks arrive.
    void WatchAndClose(double seconds) {
        // A video needs at least its 5 s to earn the reward, so tests pass 6 for a watched one and
        // 2 for a skipped one. The second after closing also covers the 0.5 s reload.
        runtime.Advance(seconds);
        network->Close();
        runtime.Advance(1.0);
    }
    GameStats& Stats() { return Data().backend.userData.gameStats; }
    uint64_t Coins() { return Data().backend.userData.TotalCoins; }

    platform::Runtime runtime;
    std::unique_ptr<SandboxAdNetwork> network;
    std::unique_ptr<OrvAdsManager> manager;
    std::vector<uint64_t> presented;
    bool screenShown = false;
};

TEST_F(AdsTest, InterstitialObeysEachPacingRule) {
    // The first row sits exactly on all the limits and is shown; each of the next three falls one
    // short of a single limit. The payer and popup rows use 500 throughout, so pacing cannot be
    // the cause of their refusal. For a new player 30 becomes 45.
    const struct {
        int32_t sessions;
        int32_t dealsSinceAd;
        int32_t dealsInRun;
        int64_t secondsSinceStart;
        bool payer;
        bool popUpOpen;
        const char* refusal;  // nullptr: shown
    } cases[] = {
        {5, 30, 30, 30, false, false, nullptr},
        {5, 29, 30, 30, false, false, "DrawsBetweenAds: 30,  GameManager.instance.drawsSinceLastAdShown: 29"},
        {5, 30, 29, 30, false, false, "MinDrawsBeforeAdShow: 30,  DataManager.currentSessionDrawCount: 29"},
        {5, 30, 30, 29, false, false, "SessionTimeUntilFirstAd: 30, ADS: Time elapsed since session start: 29"},
        {5, 500, 500, 500, true, false, "ADS: User is a payer. Not showing interstitial."},
        {5, 500, 500, 500, false, true, "ADS: Should ignore IS show flag was raised"},
        // New players: every value times 1.5.
        {2, 45, 45, 45, false, false, nullptr},
        {2, 44, 45, 45, false, false, "DrawsBetweenAds: 45,"},
        {2, 45, 44, 45, false, false, "MinDrawsBeforeAdShow: 45,"},
        {2, 45, 45, 44, false, false, "SessionTimeUntilFirstAd: 45,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sessions " << c.sessions << " deals " << c.dealsSinceAd << "/" << c.dealsInRun
                                        << " seconds " << c.secondsSinceStart);
        Stats().SessionsTotal = c.sessions;
        Stats().IapPurchases = c.payer ? 1 : 0;
        PopUpManager::shouldIgnoreISShowRequest = c.popUpOpen;
        // Start records the session start, so the clock is advanced after it. The second Start
        // spends on the runtime does not move Clock, which keeps the elapsed time exactly as the
        // table gives it.
        Start();
        DataManager::drawsSinceLastAdShown = c.dealsSinceAd;
        DataManager::currentSessionDrawCount = c.dealsInRun;
        platform::Clock::Advance(c.secondsSinceStart);
        // Drops the messages of Start, so a match below comes from this request.
        log.Clear();
        manager->ShowInterstitial();
        EXPECT_EQ(network->IsShowing(), c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_TRUE(log.Contains(c.refusal));
        }
        if (network->IsShowing()) {
            EXPECT_EQ(DataManager::drawsSinceLastAdShown, 0);
        }
    }
}

TEST_F(AdsTest, TheDebugAdStopperHoldsInterstitialsBackButNotVideos) {
    Start();
    Deals(30);
    platform::Clock::Advance(30);
    OrvAdsManager::debugAdStopper = true;
    manager->ShowInterstitial();
    EXPECT_FALSE(network->IsShowing());
    EXPECT_TRUE(log.Contains("ADS: The debug ad stopper is on. Not showing interstitial."));
    // A refused request must not use up the deals already counted.
    EXPECT_EQ(DataManager::drawsSinceLastAdShown, 30);
    manager->ShowRewardedVideo();
    EXPECT_EQ(network->ShowingKind(), AdKind::Rewarded);
    WatchAndClose(6);

    OrvAdsManager::debugAdStopper = false;
    // The video restarted the cooldown, so the interstitial has to wait the full 180 s again.
    platform::Clock::Advance(180);
    Deals(30);
    manager->ShowInterstitial();
    EXPECT_EQ(network->ShowingKind(), AdKind::Interstitial);
}

TEST_F(AdsTest, InterstitialsAreSpacedByTheCooldownAndPayNothing) {
    const struct {
        int32_t sessions;
        int32_t deals;
        int64_t secondsToFirst;
        // An established player waits 180 s between ads, a new one 180 x 1.5 = 270 s.
        int64_t cooldown;
    } players[] = {{5, 30, 30, 180}, {1, 45, 45, 270}};  // a new player: every value times 1.5
    for (const auto& p : players) {
        SCOPED_TRACE(p.sessions);
        Stats().SessionsTotal = p.sessions;
        Stats().VideoViews = 0;
        Stats().AdRevenue = 0;
        Start();
        const uint64_t before = Coins();
        Deals(p.deals);
        // No ad has been shown in this run, so the session wait is the only time limit that
        // applies.
        platform::Clock::Advance(p.secondsToFirst);
        manager->ShowInterstitial();
        ASSERT_EQ(network->ShowingKind(), AdKind::Interstitial);
        EXPECT_TRUE(screenShown);
        EXPECT_FALSE(network->Close());  // the close button waits for the countdown
        log.Clear();
        WatchAndClose(6);
        EXPECT_EQ(Coins(), before);
        // An interstitial goes through the same settlement as a video. Without a tap it pays
        // nothing, yet its view and revenue are still counted.
        EXPECT_TRUE(log.Contains("they didn't tap the button!"));
        EXPECT_EQ(Stats().VideoViews, 1);
        EXPECT_FLOAT_EQ(Stats().AdRevenue, 0.02f);

        Deals(p.deals);
        // One second short of the cooldown, counted from the moment the ad was shown;
        // WatchAndClose moved the runtime and not Clock.
        platform::Clock::Advance(p.cooldown - 1);
        manager->ShowInterstitial();
        EXPECT_FALSE(network->IsShowing());
        // For the established player the text reads "180, ADS: Time elapsed since last ad: 179".
        EXPECT_TRUE(log.Contains(::testing::PrintToString(p.cooldown) + ", ADS: Time elapsed since last ad: " +
                                 ::testing::PrintToString(p.cooldown - 1)));
        platform::Clock::Advance(1);
        manager->ShowInterstitial();
        EXPECT_TRUE(network->IsShowing());
        WatchAndClose(6);
    }
}

TEST_F(AdsTest, PopUpsHoldInterstitialsBackFromTheirOpenToTheEndOfTheirClose) {
    PopUpManager registry;
    BasePopUp popUp;
    // Sixty frames of 1/60 s make one second, enough to finish the popup's opening or closing
    // clip.
    auto clip = [&] {
        for (int i = 0; i < 60; ++i) popUp.Update(1.0f / 60, 1.0f / 60);
    };
    Start();
    Deals(30);
    platform::Clock::Advance(30);
    log.Clear();
    popUp.Show(true);
    // Asked while the opening clip is still playing, so the flag has to be up from the first
    // moment.
    manager->ShowInterstitial();
    clip();
    manager->ShowInterstitial();  // open, past its clip
    EXPECT_FALSE(network->IsShowing());
    size_t refusals = 0;
    for (const std::string& line : log.Messages())
        refusals += line == "ADS: Should ignore IS show flag was raised - probably pop up is shown or IAP";
    // One refusal during the opening clip and one with the popup fully open.
    EXPECT_EQ(refusals, 2u);

    popUp.Show(false);
    manager->ShowInterstitial();  // closing
    EXPECT_FALSE(network->IsShowing());
    clip();
    // The closing clip has ended and the earlier refusals kept the deal count, so the same request
    // now succeeds.
    manager->ShowInterstitial();
    EXPECT_EQ(network->ShowingKind(), AdKind::Interstitial);
    WatchAndClose(6);

    // A video the player asks for is not held back.
    popUp.Show(true);
    manager->ShowRewardedVideo();
    EXPECT_EQ(network->ShowingKind(), AdKind::Rewarded);
}

TEST_F(AdsTest, MusicFadesOutForTheAdAndBackInAsTheSwitchAllows) {
    // The switch is tried both ways, because the fade-in after the ad must not start music the
    // player has turned off.
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn);
        Data().localSettings.appSettings.MusicState = musicOn;
        // The player takes its time from the runtime, so Advance also moves the fades forward.
        platform::HeadlessAudioPlayer audio{[this] { return runtime.UnscaledTime(); }};
        audio.AddClip("music", platform::SoundSynth::Make("music"));
        SoundManager sounds(runtime, audio);
        sounds.Setup();
        Start();
        EXPECT_EQ(audio.IsMusicPlaying(), musicOn);
        manager->ShowRewardedVideo();
        runtime.Advance(1);
        EXPECT_FALSE(audio.IsMusicPlaying());
        // Together with the second above, the video has run for 6 s, past its length of 5 s.
        WatchAndClose(5);
        EXPECT_EQ(audio.IsMusicPlaying(), musicOn);
        EXPECT_FLOAT_EQ(audio.MusicVolume(), musicOn ? 0.5f : 0.0f);
    }
}

TEST_F(AdsTest, AnAdThatFailsToDisplayRestoresTheGameReloadsAndPaysNothing) {
    platform::RecordingEventSink service, messaging;
    AnalyticsEventLogger::SetSinks(&service, &messaging);
    Start();
    network->SetVerboseLogging(true);
    int resumes = 0;
    auto sub = EventManager::OnResumingFromAd.Subscribe([&] { ++resumes; });
    const uint64_t before = Coins();
    // Shown on the network directly, so the manager's own request below meets an occupied screen
    // and fails.
    network->ShowAd(AdKind::Rewarded, "bbbbbbbbbbbbbbbb");  // an ad of another app part is on screen
    runtime.Advance(0.1);
    log.Clear();

    // Set by hand to show that a failed display does not consume the tap.
    GameManager::didTapRewardedVideo = true;
    manager->ForceShowInterstitialAd();
    runtime.Advance(0.1);
    EXPECT_TRUE(log.Contains("ADS: display failed aaaaaaaaaaaaaaaa: An ad is showing"));
    EXPECT_EQ(resumes, 1);
    // The start is logged before the network is asked, so it is there even though no ad appeared.
    // Only the messaging sink receives it; the failure reaches both.
    EXPECT_EQ(messaging.names, (std::vector<std::string>{"ad_view_start", "ad_request_failed"}));
    EXPECT_EQ(service.names, std::vector<std::string>{"ad_request_failed"});
    // Covers the 0.5 s reload that follows the failure.
    runtime.Advance(0.5);
    EXPECT_TRUE(log.Contains("[SandboxAdNetwork] load aaaaaaaaaaaaaaaa filled"));
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(Stats().VideoViews, 0);
    EXPECT_TRUE(GameManager::didTapRewardedVideo);  // waits for the next ad
    // The sinks are locals of this test, so the logger has to let go of them before they are
    // destroyed.
    AnalyticsEventLogger::SetSinks(nullptr, nullptr);
}

// Follows three kinds of showing from request to settlement and compares what each reporting
// channel received. Analytics are the same for a watched and a skipped video; attribution differs.
TEST_F(AdsTest, EachShownAdReportsItsAnalyticsAndAttributionOnce) {
    platform::RecordingEventSink service, messaging, attribution;
    platform::CloudAttributionSdk sdk(attribution);
    AttributionHandler handler(sdk, [] { return std::string("player"); });
    handler.Init();
    AnalyticsEventLogger::SetSinks(&service, &messaging);
    const struct {
        const char* flow;
        std::function<void()> show;
        double watched;
        const char* placement;                  // in the service's impression record
        // The skipped video has none, since rewarded ads are attributed when the reward is earned
        // and not when revenue is paid.
        std::vector<std::string> attributions;  // "ad_revenue" ad types
    } flows[] = {
        {"paced interstitial", [&] { Deals(30); manager->ShowInterstitial(); }, 6, "INTERSTITIAL", {"Interstitial"}},
        {"watched video", [&] { manager->ShowRewardedVideo(); }, 6, "REWARDED", {"Rewarded"}},
        {"skipped video", [&] { manager->ShowRewardedVideo(); }, 2, "REWARDED", {}},
    };
    Start();
    // Far beyond the 30 s session wait and the 180 s cooldown, so timing plays no part in these
    // flows.
    platform::Clock::Advance(1000);
    for (const auto& f : flows) {
        SCOPED_TRACE(f.flow);
        service.Clear();
        messaging.Clear();
        attribution.Clear();
        f.show();
        ASSERT_TRUE(network->IsShowing());
        WatchAndClose(f.watched);
        EXPECT_EQ(messaging.names, (std::vector<std::string>{"ad_view_start", "ad_impression", "ad_view"}));
        EXPECT_EQ(messaging.params[0]["isRV"], std::string(f.placement) == "REWARDED" ? "True" : "False");
        ASSERT_EQ(service.names, (std::vector<std::string>{"ad_view", "adImpression"}));
        EXPECT_EQ(service.params[1]["placement_type"], f.placement);
        // The analytics value has passed through a float, so it equals 0.02f widened to double and
        // not 0.02. Attribution below keeps full double precision.
        EXPECT_DOUBLE_EQ(service.params[0]["revenueUSD"].get<double>(), static_cast<double>(0.02f));
        std::vector<std::string> types;
        for (size_t i = 0; i < attribution.names.size(); ++i) {
            EXPECT_EQ(attribution.names[i], "ad_revenue");
            EXPECT_EQ(attribution.params[i]["country"], "DE");
            EXPECT_DOUBLE_EQ(attribution.params[i]["revenue"].get<double>(), 0.02);
            types.push_back(attribution.params[i]["ad_type"].get<std::string>());
        }
        EXPECT_EQ(types, f.attributions);
        platform::Clock::Advance(1000);
    }
    AnalyticsEventLogger::SetSinks(nullptr, nullptr);
}

TEST_F(AdsTest, RewardedVideoPaysOnlyWhenWatchedToItsEnd) {
    Start();
    const uint64_t before = Coins();
    int resumes = 0;
    auto sub = EventManager::OnResumingFromAd.Subscribe([&] { ++resumes; });

    manager->ShowRewardedVideo();
    ASSERT_EQ(network->ShowingKind(), AdKind::Rewarded);
    WatchAndClose(2);  // closed early
    EXPECT_EQ(Coins(), before);
    // Closing early still uses up the tap, so the next ad needs a new one.
    EXPECT_FALSE(GameManager::didTapRewardedVideo);
    EXPECT_TRUE(presented.empty());

    manager->ShowRewardedVideo();  // the next one was loaded after the close
    ASSERT_EQ(network->ShowingKind(), AdKind::Rewarded);
    WatchAndClose(6);
    // The test configuration pays 50 coins for a watched video.
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_EQ(presented, std::vector<uint64_t>{50});
    // The game resumes after the skipped video as well as after the paid one.
    EXPECT_EQ(resumes, 2);
    EXPECT_EQ(DataManager::drawsSinceLastAdShown, 0);
}

TEST_F(AdsTest, SecondVideoFromTheRewardPopUpAddsTheStreakBonus) {
    // Unlike the default of 50, these two amounts make each sum below recognisable: 70 for the
    // first video, 70 + 120 = 190 for the second and 260 together.
    Data().remoteConfigData.RVBonusCoinAmount = 70;
    Data().remoteConfigData.RVStreakBonusAmount = 120;
    Start();
    RVCoinClaimPopUp popUp;
    // Replaces the recorder set by Start, so rewards reach a real popup.
    manager->presentReward = [&](uint64_t amount) { popUp.Present(amount); };
    const uint64_t before = Coins();
    std::vector<uint64_t> granted;
    auto sub = EventManager::OnCoinsGrantedAfterAdOrSupport.Subscribe([&](uint64_t coins) { granted.push_back(coins); });

    manager->ShowRewardedVideo();
    WatchAndClose(6);
    // The coins are credited when the ad closes, before the player claims anything in the popup.
    EXPECT_EQ(Coins(), before + 70);
    EXPECT_TRUE(popUp.isShowing);
    EXPECT_TRUE(popUp.extendedLabel->active);
    EXPECT_NE(popUp.extendedLabel->GetText().find("#FBCB45>70</color>"), std::string::npos);
    EXPECT_NE(popUp.extendedLabel->GetText().find("Get +<sprite=0><color=#FBCB45> 190!"), std::string::npos);

    // Goes through the popup's own request, so the second reward carries the streak bonus.
    popUp.WatchAnotherAd();
    runtime.Advance(1);
    WatchAndClose(6);
    EXPECT_EQ(Coins(), before + 260);
    EXPECT_TRUE(popUp.simpleLabel->active);
    EXPECT_NE(popUp.simpleLabel->GetText().find("#FBCB45>260</color>\n</size>Congratulations!"), std::string::npos);

    popUp.ClaimReward();
    EXPECT_EQ(popUp.coinsGranted, 260u);
    // The event is raised once in the whole flow, with the first video's 70, although 260 coins
    // were paid.
    EXPECT_EQ(granted, std::vector<uint64_t>{70});
    EXPECT_EQ(Coins(), before + 260);  // the claim only animates
    EXPECT_EQ(popUp.givenReward, 0u);
    EXPECT_EQ(popUp.bonusToApply, 0u);
}

TEST_F(AdsTest, TapWithOnlyAnInterstitialLoadedShowsItAndPays) {
    Start();
    manager->ShowRewardedVideo();
    WatchAndClose(6);  // the rewarded unit reloads after 0.5 s; the interstitial is still loaded
    network->ShowAd(AdKind::Rewarded, "bbbbbbbbbbbbbbbb");  // take the rewarded ad away
    network->Close();
    // Long enough for the close to arrive and shorter than the 0.5 s reload, so the rewarded unit
    // is still empty.
    runtime.Advance(0.2);
    ASSERT_FALSE(network->IsReady(AdKind::Rewarded, "bbbbbbbbbbbbbbbb"));
    const uint64_t before = Coins();
    // Seven deals are far below the limit of 30; a tapped request ignores pacing.
    Deals(7);
    manager->ShowRewardedVideo();
    ASSERT_EQ(network->ShowingKind(), AdKind::Interstitial);
    WatchAndClose(6);
    // The tap decides the payment here, so even an interstitial pays the 50 coins.
    EXPECT_EQ(Coins(), before + 50);
    // The interstitial that stood in resets the deal count, which a video would leave at 7.
    EXPECT_EQ(DataManager::drawsSinceLastAdShown, 0);
}

TEST_F(AdsTest, RewardedShownInPlaceOfAnInterstitialKeepsTheDealCount) {
    Start();
    network->ShowAd(AdKind::Interstitial, "aaaaaaaaaaaaaaaa");  // take the interstitial away
    // An interstitial cannot be closed during its 5 s countdown, so the wait comes before Close.
    runtime.Advance(6);
    network->Close();
    runtime.Advance(0.1);  // its reload takes 0.5 s
    ASSERT_FALSE(network->IsReady(AdKind::Interstitial, "aaaaaaaaaaaaaaaa"));
    Deals(40);
    // Calls the choice directly, past the pacing checks, with the interstitial as the preferred
    // kind.
    manager->ShowOneOfReadyAds(false);
    EXPECT_EQ(network->ShowingKind(), AdKind::Rewarded);
    EXPECT_EQ(DataManager::drawsSinceLastAdShown, 40);
}

TEST_F(AdsTest, LoadFailuresRetryWithDoublingDelaysUpTo64Seconds) {
    // Both units fail at 0.5 s and share the attempt counter; a failed unit loads again
    // after 2^min(6, attempt) s and fails 0.5 s later.
    Start(0.0);
    // The failures at 0.5 s are attempts 1 and 2, which wait 2 s and 4 s and fail again at 3 s and
    // 5 s. Later failures come at 11.5, 21.5, 44, 86, 108.5 and 150.5 s. Attempts 7 and 8 still
    // wait 64 s, which the points just before and after 108.5 and 150.5 s confirm.
    const struct {
        double at;
        int32_t attempts;
    } timeline[] = {{1, 2}, {4, 3}, {6, 4}, {12, 5}, {22, 6}, {45, 7}, {87, 8}, {108.4, 8}, {109, 9}, {150.4, 9}, {151, 10}};
    // Start has already advanced the runtime by one second.
    double now = 1;
    for (const auto& point : timeline) {
        // The table holds absolute times, so the runtime moves by the difference to the previous
        // point.
        runtime.Advance(point.at - now);
        now = point.at;
        EXPECT_EQ(manager->retryAttempt, point.attempts) << "at " << point.at << " s";
    }
    EXPECT_FALSE(OrvAdsManager::IsAnyAdReady());
}

TEST_F(AdsTest, WithoutAnAdScreenTheAdEndsItselfAsWatched) {
    Start();
    network->SetScreenPresenter(nullptr);
    const uint64_t before = Coins();
    manager->ShowRewardedVideo();
    // The ad lasts 5 s: it is still up at 4.9 s and gone by 5.4 s, with the reward earned.
    runtime.Advance(4.9);
    EXPECT_TRUE(network->IsShowing());
    runtime.Advance(0.5);
    EXPECT_FALSE(network->IsShowing());
    EXPECT_EQ(Coins(), before + 50);
}

TEST_F(AdsTest, NothingIsRequestedBeforeTheLobbyOpens) {
    Start();
    GameManager::userLanded = false;
    Deals(100);
    // Deals and waits are far past their limits, so userLanded alone holds the ads back.
    platform::Clock::Advance(1000);
    manager->ShowInterstitial();
    manager->ShowRewardedVideo();
    EXPECT_FALSE(network->IsShowing());
    // The request returns before recording the tap, so no later ad can pay for it.
    EXPECT_FALSE(GameManager::didTapRewardedVideo);
}

TEST_F(AdsTest, VideoButtonFollowsReadinessAboutOnceASecondAndAsksForTheVideo) {
    // Built without the Start helper, so the SDK is not initialised yet and the button's first
    // check finds nothing ready.
    network = std::make_unique<SandboxAdNetwork>(SandboxAdNetwork::Settings{1.0, 0.5, 5.0, 0.02, "DE"});
    manager = std::make_unique<OrvAdsManager>(*network, "aaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbb");
    RVPresentButton button;
    auto frames = [&](double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count, so a product just under a
        // whole number does not lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            runtime.Advance(0.1);
            button.Update(0.1f, 0.1f);
        }
    };
    EXPECT_EQ(button.FindAs<platform::ui::Text>("RVPresentButtonLabel")->GetText(), "50 coins");
    frames(0.1);
    EXPECT_FALSE(button.IsAvailable());
    EXPECT_FLOAT_EQ(button.color.a, RVPresentButton::disabledAlpha);
    EXPECT_TRUE(button.Find("RVPresentButtonSpinner")->active);
    // Loaded after 0.5 s; the button sees it at its next check, a second after the first.
    manager->Start();
    // At 0.9 s in all the ads are already loaded, but the button's next check is not due before
    // about 1.1 s.
    frames(0.8);
    EXPECT_FALSE(button.IsAvailable());
    frames(0.3);
    EXPECT_TRUE(button.IsAvailable());
    EXPECT_FLOAT_EQ(button.color.a, 1.0f);
    EXPECT_TRUE(button.interactable);
    EXPECT_FALSE(button.Find("RVPresentButtonSpinner")->active);

    button.Click();
    EXPECT_EQ(network->ShowingKind(), AdKind::Rewarded);
    // The click disables the button at once, without waiting for the next check.
    EXPECT_FALSE(button.IsAvailable());
    EXPECT_FALSE(button.interactable);
    // The interstitial is still loaded, so the next check enables the button again.
    frames(1.1);
    EXPECT_TRUE(button.IsAvailable());
}

// The card variant: its reward reads "<sprite=0> 50" in brown on the button face once an ad
// is ready; before, the face and sparkle are hidden and the card, its extra labels too, fades.
TEST_F(AdsTest, VideoCardShowsItsFaceAndBrownRewardOnlyWhileAnAdIsReady) {
    // As in the button test, nothing is loaded until the manager is started further down.
    network = std::make_unique<SandboxAdNetwork>(SandboxAdNetwork::Settings{1.0, 0.5, 5.0, 0.02, "DE"});
    manager = std::make_unique<OrvAdsManager>(*network, "aaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbb");
    RVPresentCard card;
    const auto* reward = card.FindAs<platform::ui::Text>("RVPresentCardReward");
    const auto frames = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            runtime.Advance(0.1);
            card.Update(0.1f, 0.1f);
        }
    };
    EXPECT_EQ(reward->GetText(), "<sprite=0> 50");
    frames(0.1);
    EXPECT_FALSE(card.IsAvailable());
    EXPECT_FLOAT_EQ(card.color.a, RVPresentButton::disabledAlpha);
    // The title has no fade of its own to test; its inherited colour shows that the card's alpha
    // reaches its children.
    EXPECT_FLOAT_EQ(card.Find("RVPresentCardTitle")->InheritedColor().a, RVPresentButton::disabledAlpha);
    EXPECT_FALSE(card.Find("RVPresentCardAction")->ActiveInHierarchy());
    EXPECT_FALSE(card.Find("RVPresentCardSparkle")->ActiveInHierarchy());
    EXPECT_NE(reward->color, RVPresentCard::brownColor);

    manager->Start();
    // Passes both the 0.5 s load and the card's next readiness check.
    frames(1.1);
    ASSERT_TRUE(card.IsAvailable());
    EXPECT_FLOAT_EQ(card.Find("RVPresentCardTitle")->InheritedColor().a, 1.0f);
    EXPECT_TRUE(card.Find("RVPresentCardAction")->ActiveInHierarchy());
    EXPECT_TRUE(card.Find("RVPresentCardSparkle")->ActiveInHierarchy());
    EXPECT_EQ(reward->color, RVPresentCard::brownColor);
    card.Click();
    EXPECT_EQ(network->ShowingKind(), AdKind::Rewarded);
    // A click hides the face immediately, just as it disables the plain button.
    EXPECT_FALSE(card.Find("RVPresentCardAction")->ActiveInHierarchy());
}

}  // namespace
}  // namespace orv
