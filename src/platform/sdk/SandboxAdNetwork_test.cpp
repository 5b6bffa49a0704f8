/*
 * Drives the network with a hand-advanced Runtime and compares the callback names a recording
 * listener collects, in order. Each fixture test calls Start to build a network with its own
 * settings, then alternates requests with runtime.Advance, since callbacks arrive only as time
 * moves. The settings test stands apart: it feeds FromEnvironment from a map, so the real
 * environment plays no part.
 */
#include "platform/sdk/SandboxAdNetwork.h"

#include <map>

#include <gtest/gtest.h>

#include "platform/random/Random.h"
#include "platform/sdk/RecordingAdListener.h"
#include "testing/LogCapture.h"

namespace orv::platform {
namespace {

constexpr const char* kUnit = "0123456789abcdef";

TEST(SandboxAdNetworkSettings, ComeFromTheEnvironmentAndBadValuesKeepTheDefaults) {
    // Each bad value costs one warning and leaves its default. The fourth row has numbers that
    // parse but fail the range or finite check; the fifth has text that is no number, a trailing
    // unit and an empty string. The third row shows that the lower bound 0 is itself accepted.
    const struct {
        std::map<std::string, std::string> environment;
        double fillRate, latency, revenue;
        size_t warnings;
    } cases[] = {
        {{}, 1.0, 0.5, 0.01, 0},
        {{{"ORVANTA_AD_FILL_RATE", "0.25"}, {"ORVANTA_AD_LATENCY", "3"}, {"ORVANTA_AD_REVENUE", "0.125"}}, 0.25, 3, 0.125, 0},
        {{{"ORVANTA_AD_FILL_RATE", "0"}, {"ORVANTA_AD_LATENCY", "0"}, {"ORVANTA_AD_REVENUE", "0"}}, 0, 0, 0, 0},
        {{{"ORVANTA_AD_FILL_RATE", "1.5"}, {"ORVANTA_AD_LATENCY", "-1"}, {"ORVANTA_AD_REVENUE", "nan"}}, 1.0, 0.5, 0.01, 3},
        {{{"ORVANTA_AD_FILL_RATE", "half"}, {"ORVANTA_AD_LATENCY", "2s"}, {"ORVANTA_AD_REVENUE", ""}}, 1.0, 0.5, 0.01, 3},
        {{{"ORVANTA_AD_REVENUE", "inf"}}, 1.0, 0.5, 0.01, 1},
    };
    for (const auto& c : cases) {
        testing::LogCapture log;
        const auto settings = SandboxAdNetwork::Settings::FromEnvironment([&](const char* name) -> const char* {
            // An absent variable must give null, not an empty string, which would count as a bad
            // value and warn.
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        });
        SCOPED_TRACE(c.environment.empty() ? "empty" : c.environment.begin()->second);
        EXPECT_DOUBLE_EQ(settings.fillRate, c.fillRate);
        EXPECT_DOUBLE_EQ(settings.latencySeconds, c.latency);
        EXPECT_DOUBLE_EQ(settings.revenuePerImpression, c.revenue);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    }
}

class SandboxAdNetworkTest : public ::testing::Test {
protected:
    // A fixed seed repeats the same fill draws on every run, which the counted ranges below rely
    // on. TearDown takes the generator away again so that it does not carry over into other tests.
    void SetUp() override { Random::SetShared(std::make_unique<MersenneRandom>(7)); }
    void TearDown() override { Random::SetShared(nullptr); }
    void Start(SandboxAdNetwork::Settings settings) {
        network = std::make_unique<SandboxAdNetwork>(std::move(settings));
        // An empty presenter still counts as a screen, so ads stay up until the test calls Close
        // instead of closing themselves.
        network->SetScreenPresenter([](bool) {});
        network->Initialize(&listener, [] {});
    }

    // Declared first so that it exists before a network schedules work and is destroyed after it;
    // the listener outlives the network in the same way.
    Runtime runtime;
    RecordingAdListener listener;
    std::unique_ptr<SandboxAdNetwork> network;
};

TEST_F(SandboxAdNetworkTest, LoadsAnswerAfterTheLatencyAndFillAtTheRate) {
    Start({.fillRate = 1.0, .latencySeconds = 2.0});
    network->LoadAd(AdKind::Interstitial, kUnit);
    runtime.Advance(1.9);
    EXPECT_EQ(listener.calls, "");
    EXPECT_FALSE(network->IsReady(AdKind::Interstitial, kUnit));
    // Brings the total to 2.05 s, just past the 2 s latency.
    runtime.Advance(0.15);
    EXPECT_EQ(listener.calls, "Loaded");
    EXPECT_TRUE(network->IsReady(AdKind::Interstitial, kUnit));
    EXPECT_FALSE(network->IsReady(AdKind::Rewarded, kUnit));

    const struct {
        double fillRate;
        int lowest, highest;  // filled loads out of 400
    } rates[] = {{0.0, 0, 0}, {0.25, 70, 130}, {0.75, 270, 330}, {1.0, 400, 400}};
    // At 0.25 the expected count is 100 of 400 with a standard deviation of about 8.7, so 70 to
    // 130 leaves some three and a half deviations each side. Rates 0 and 1 must be exact.
    for (const auto& rate : rates) {
        Start({.fillRate = rate.fillRate, .latencySeconds = 0});
        listener.Clear();
        for (int i = 0; i < 400; ++i) network->LoadAd(AdKind::Rewarded, kUnit);
        runtime.Advance(0.05);
        int filled = 0;
        for (size_t at = listener.calls.find("Loaded"); at != std::string::npos; at = listener.calls.find("Loaded", at + 1))
            ++filled;
        // Every load is answered, filled or not, so the count is 400 even at rate 0.
        EXPECT_EQ(listener.infos.size(), 400u);
        EXPECT_GE(filled, rate.lowest) << rate.fillRate;
        EXPECT_LE(filled, rate.highest) << rate.fillRate;
    }
}

TEST_F(SandboxAdNetworkTest, AShownAdReportsEachCallbackOnceWithTheSettingsRevenue) {
    Start({.fillRate = 1.0, .latencySeconds = 0.5, .adSeconds = 5.0, .revenuePerImpression = 0.037, .countryCode = "FR"});
    EXPECT_EQ(network->CountryCode(), "FR");
    network->LoadAd(AdKind::Rewarded, kUnit);
    runtime.Advance(1);
    listener.Clear();

    network->ShowAd(AdKind::Rewarded, kUnit);
    EXPECT_FALSE(network->IsReady(AdKind::Rewarded, kUnit));  // a shown ad is used up
    network->Click();
    // Both clicks come before a frame has run, so the second is refused by the ad's own flag and
    // not by a delivered callback.
    network->Click();
    runtime.Advance(5.1);
    EXPECT_TRUE(network->Close());
    EXPECT_FALSE(network->Close());
    runtime.Advance(1);
    EXPECT_EQ(listener.calls, "Displayed Revenue Clicked Reward Hidden");
    for (const AdInfo& info : listener.infos) {
        EXPECT_EQ(info.adUnitIdentifier, kUnit);
        EXPECT_EQ(info.adFormat, "REWARDED");
        EXPECT_DOUBLE_EQ(info.revenue, 0.037);
    }
}

TEST_F(SandboxAdNetworkTest, AnAdThatCannotShowReportsDisplayFailedAlone) {
    Start({});
    network->LoadAd(AdKind::Interstitial, kUnit);
    runtime.Advance(1);
    listener.Clear();

    // The same unit is loaded as an interstitial, so this also shows that readiness depends on the
    // kind.
    network->ShowAd(AdKind::Rewarded, kUnit);  // never loaded
    runtime.Advance(0.1);
    EXPECT_EQ(listener.calls, "DisplayFailed");
    EXPECT_FALSE(network->IsShowing());

    // A second ad while one is on screen fails and leaves the first alone.
    network->ShowAd(AdKind::Interstitial, kUnit);
    // Loads the next ad while the first is on screen, so the coming failure can only be due to the
    // ad showing.
    network->LoadAd(AdKind::Interstitial, kUnit);
    runtime.Advance(1);
    listener.Clear();
    network->ShowAd(AdKind::Interstitial, kUnit);
    runtime.Advance(0.1);
    EXPECT_EQ(listener.calls, "DisplayFailed");
    // A refused show does not use up the loaded ad.
    EXPECT_TRUE(network->IsReady(AdKind::Interstitial, kUnit));
    // The first ad has now been up for about 6.1 s, past its 5 s, so an interstitial may close.
    runtime.Advance(5);
    EXPECT_TRUE(network->Close());
    runtime.Advance(0.1);
    EXPECT_EQ(listener.calls, "DisplayFailed Hidden");
}

}  // namespace
}  // namespace orv::platform
