/*
 * Each fake records the calls it gets as counters, flags or argument lists and returns a preset
 * value, so a test can steer the code under test and then check what it asked for. PlayerDataTest
 * registers its fakes as raw pointers in the shared Collaborators before it creates the data
 * manager, and takes them out after destroying it. Loads and jackpot claims do not finish by
 * themselves: the test completes them, and so decides their order and timing.
 */
#pragma once
// Test doubles for the components the data manager and game manager call, and a
// fixture that registers them over a fresh data manager.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/DataDirectory.h"
#include "platform/native/RecordingNativeAlert.h"
#include "platform/runtime/CompletionSource.h"
#include "platform/runtime/Runtime.h"
#include "platform/time/Clock.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameManager.h"
#include "playerdata/INotificationScheduler.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace orv::testing {

struct FakeBackend : IBackendSync {
    std::vector<bool> setUserDataCalls;  // the forced flag of each write
    std::vector<bool> getUserDataCalls;
    // Grows together with getUserDataCalls, so the same index in both belongs to the same load. A
    // load stays pending until the test completes its source.
    std::vector<platform::CompletionSource<void>> pendingLoads;
    // What remoteConfigDownloaded() reports; set it to false to act as a backend whose
    // configuration has not arrived.
    bool downloaded = true;

    void SetUserData(bool forced) override { setUserDataCalls.push_back(forced); }
    platform::Task<void> GetUserData(bool forced) override {
        getUserDataCalls.push_back(forced);
        pendingLoads.emplace_back();
        return pendingLoads.back().GetTask();
    }
    bool remoteConfigDownloaded() const override { return downloaded; }
};

struct FakeConnectivity : IConnectivity {
    // Read at each query, so a test can drop and restore the connection midway.
    bool connected = true;
    bool IsConnected() const override { return connected; }
};

struct FakeLoginManager : ILoginProviderStore {
    // The provider returned is the same each time; the count shows how often it was looked up.
    int calls = 0;
    int32_t GetLoginProvider() override {
        ++calls;
        return 1;
    }
};

struct FakeBanner : IInGameBanner {
    int epicStarts = 0;
    int bonusReady = 0;
    void NotifyEpicJackpotStart() override { ++epicStarts; }
    void NotifyHourlyBonusReady() override { ++bonusReady; }
    int bonusRefused = 0;
    void NotifyHourlyBonusClaimRefused() override { ++bonusRefused; }
    int reminders = 0;
    void NotifyReminder(const std::string&, const std::string&) override { ++reminders; }
};

struct FakeAds : IInterstitialAds {
    int requests = 0;
    void ShowInterstitial() override { ++requests; }
};

struct FakeSound : ISoundSetup {
    int setups = 0;
    void Setup() override { ++setups; }
};

// PlayerDataTest neither owns nor registers one of these, so a test that wants the counts has to
// create its own.
struct FakeNotifications : INotificationScheduler {
    int setups = 0;
    int clears = 0;
    void SetupLocalNotifications() override { ++setups; }
    void ClearNotifications() override { ++clears; }
};

struct FakeTable : ITableScreen {
    // One entry per call in order, so a test sees repeated and opposite requests as well as the
    // last state.
    std::vector<bool> displays;
    int storeOpens = 0;
    void Display(bool show) override { displays.push_back(show); }
    void ShowGameStore() override { ++storeOpens; }
};

struct FakeLobby : ILobbyScreen {
    std::vector<std::pair<bool, bool>> displays;
    void Display(bool showShopEntry, bool showMainMenu) override { displays.emplace_back(showShopEntry, showMainMenu); }
};

struct FakeScreen : IDisplaySettings {
    // Four different values, none of them zero, so swapped or unset fields show up in a
    // comparison.
    ScreenRect area{10, 20, 300, 400};
    bool keptOn = false;
    // The last rate asked for; 0 until then.
    int frameRate = 0;
    ScreenRect SafeArea() const override { return area; }
    void KeepScreenOn() override { keptOn = true; }
    void SetTargetFrameRate(int framesPerSecond) override { frameRate = framesPerSecond; }
};

// A backend with round seeds at hand (while `seeds` lasts) whose jackpot claims wait until the
// test answers them.
struct ClaimingBackend : FakeBackend {
    static constexpr const char* kSeed = "0123456789abcdef0123456789abcdef";
    // How many more seeds can be taken. Set to 1, the first request gets a seed and the second
    // gets nothing; 0 imitates a backend with none at hand.
    int seeds = 1000;
    std::string seed = kSeed;  // the seed each round gets
    // The callbacks of the claims made so far; `requests` holds the claim itself at the same
    // index. Calling claims[0] with an outcome and a number answers the first claim, and answering
    // out of order is possible too.
    std::vector<std::function<void(JackpotClaimOutcome, uint64_t)>> claims;
    std::vector<JackpotClaim> requests;
    std::optional<JackpotRoundSeed> TakeJackpotSeed() override {
        if (seeds == 0) return std::nullopt;
        --seeds;
        return JackpotRoundSeed{seed, 1, "signature"};
    }
    void PerformClaimJackpotCoins(const JackpotClaim& claim,
                                  std::function<void(JackpotClaimOutcome, uint64_t)> completion) override {
        // The completion is stored and not called, so the claim is still open when this returns.
        requests.push_back(claim);
        claims.push_back(std::move(completion));
    }
};

// A data manager over a temporary data folder, a fixed clock and registered fakes.
class PlayerDataTest : public ::testing::Test {
protected:
    static constexpr const char* kVersion = "2.0.0";

    void SetUp() override {
        platform::Log::SetStderrEnabled(false);
        platform::DataDirectory::Set(dir.Path());
        platform::Clock::SetFixed(1766000000);
        Collaborators& c = Collaborators::Shared();
        // Starts from an empty set, so a collaborator registered elsewhere cannot take part; those
        // not assigned below keep their default.
        c = Collaborators{};
        c.BackendHandler = &backend;
        c.ConnectivityManager = &connectivity;
        c.LoginManager = &login;
        c.OrvInnerNotificationPopUp = &banner;
        c.OrvAdsManager = &ads;
        c.SoundManager = &sound;
        c.GamePlaySceneUIManager = &table;
        c.MainMenuSceneController = &lobby;
        c.Screen = &screen;
        platform::NativeAlert::SetShared(&alerts);
        // Created last, so the folder, clock and fakes are in place for whatever its constructor
        // uses.
        data = std::make_unique<DataManager>(kVersion);
    }

    void TearDown() override {
        // Destroyed first, while the fakes it may call are still registered and the clock is still
        // fixed.
        data.reset();
        EventManager::ClearAll();
        platform::NativeAlert::SetShared(nullptr);
        // The pointers lead into this fixture, which is about to be destroyed, so they must not
        // stay registered.
        Collaborators::Shared() = Collaborators{};
        platform::Clock::UseSystemTime();
        // These statics belong to the process and not to `data`, so destroying the manager does
        // not reset them. A test that changes another static needs a line for it here.
        DataManager::CurrentGameMode = GameMode::JacksOrBetter;
        DataManager::EpicJackpotStartOffset = 432000;
        DataManager::EpicJackpotDuration = 172800;
        DataManager::LastGlobalJackpotClaimTime = 0;
        DataManager::_currentJackpotPayTableWin = 0;
        DataManager::SelectMapTimesShownThisSession = 0;
        DataManager::IsEpicJackpotPrevState = true;
        GameManager::isReturningFromBackground = false;
        GameManager::savedSafeArea = {};
        platform::Log::SetStderrEnabled(true);
    }

    // Valid from the end of SetUp until TearDown; outside that span `data` is empty.
    GameInfo& Data() { return data->Data; }

    // Declared first so that the folder is removed after the other members are gone.
    TempDir dir;
    LogCapture log;
    FakeBackend backend;
    FakeConnectivity connectivity;
    FakeLoginManager login;
    FakeBanner banner;
    FakeAds ads;
    FakeSound sound;
    FakeTable table;
    FakeLobby lobby;
    FakeScreen screen;
    platform::RecordingNativeAlert alerts;
    std::unique_ptr<DataManager> data;
};

}  // namespace orv::testing
