#include "rewards/RewardScreens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/AppCore.h"
#include "app/Game.h"
#include "app/GameAlert.h"
#include "app/PlayScriptTest.h"
#include "app/ScriptRunner.h"
#include "gameui/BasePopUp.h"
#include "lobby/ABAnimController.h"
#include "lobby/RateMePopUp.h"
#include "online/ConnectivityManager.h"
#include "platform/files/DataDirectory.h"
#include "platform/log/Log.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlBitmaps.h"
#include "platform/time/Clock.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameInfoFileHandler.h"
#include "rewards/CalendarAnnouncmentPopUp.h"
#include "rewards/PopUpsHelper.h"
#include "rules/GameMode.h"
#include "server/GameService.h"
#include "table/GamePlayManager.h"
#include "table/GamePlaySceneUIManager.h"
#include "testing/CloudServerProcess.h"
#include "testing/LayoutRules.h"
#include "testing/LogCapture.h"
#include "testing/Shell.h"

namespace orv {
namespace {

using platform::ui::Bitmap;
using testing::Shell;

bool Yellowish(platform::ui::Color c) { return c.r > 0.7f && c.g > 0.5f && c.b < 0.35f; }

// The game in this process, over the embedded backend or an orvanta-cloud on loopback.
class GameInThisProcessTest : public PlayScriptTest {
protected:
    void SetUp() override {
        platform::Log::SetStderrEnabled(false);
        platform::DataDirectory::Set(dir.Path() / "data");
        platform::ui::Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        core.reset();
        EventManager::ClearAll();
        platform::Log::SetStderrEnabled(true);
    }
    void StartGame(const CloudChoice& cloud) {
        core = std::make_unique<AppCore>(target.Renderer(), true);
        ASSERT_TRUE(core->Ok());
        core->Build(Game::Factory(true, cloud));
        game = static_cast<Game*>(core->Scene());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!game->Ready() && std::chrono::steady_clock::now() < deadline) Frames(0, 1);
        ASSERT_TRUE(game->Ready());
    }
    // `count` frames of `seconds`, each giving the cloud's HTTP replies a moment to land.
    void Frames(double seconds, int count) {
        for (int i = 0; i < count; ++i) {
            core->Frame(seconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Frames (with the cloud's replies landing) until `done`, at most `seconds` of game time.
    bool Until(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (done()) return true;
            Frames(1.0 / 60, 1);
        }
        return done();
    }
    // The native alert the game shows within `seconds`, else nullptr.
    const platform::AlertRequest* AwaitAlert(double seconds) {
        Until([&] { return game->Alerts()->Current() != nullptr; }, seconds);
        return game->Alerts()->Current();
    }
    // The start-up popups of a new account; in the epic jackpot's weekend window the chain
    // also brings its news.
    void CollectStartUpPopUps(const std::string& script = kCollectWelcome) {
        Play(script);
        BasePopUp* news = PopUpsHelper::Instance ? PopUpsHelper::Instance->epicJackpotAnouncment : nullptr;
        if (news && news->isShowing) Play("click EpicJackpotAnouncmentOk\nwait 1\n");
    }
    void Play(const std::string& script) {
        std::string error;
        auto commands = ScriptRunner::Parse(script, error);
        ASSERT_TRUE(commands) << error;
        ScriptRunner runner(*core, game->Alerts());
        ASSERT_TRUE(runner.Run(*commands, error)) << error;
    }
    static uint64_t Coins() { return DataManager::Instance().Data.backend.userData.TotalCoins; }

    platform::sdl::OffscreenTarget target{1280, 720};
    std::unique_ptr<AppCore> core;
    Game* game = nullptr;
};

TEST_F(GameInThisProcessTest, InterstitialRequestsAreIgnoredWhileAPopUpIsUp) {
    StartGame({});
    Frames(1.0 / 60, 60);  // the first session's welcome popup has opened and rests
    IInterstitialAds* ads = Collaborators::Shared().OrvAdsManager;
    ASSERT_NE(ads, nullptr);
    testing::LogCapture log;
    ads->ShowInterstitial();
    EXPECT_TRUE(log.Contains("ADS: Should ignore IS show flag was raised"));

    CollectStartUpPopUps();
    log.Clear();
    ads->ShowInterstitial();
    EXPECT_TRUE(log.Contains("ADS: showInterstitial called"));
    EXPECT_FALSE(log.Contains("ADS: Should ignore IS show flag was raised"));
}

// The welcome grant: the lobby's balance shows nothing while the popup offers the coins,
// Collect counts it up from 0 to the grant, and the calendar's news waits until the
// flying coins have landed.
TEST_F(GameInThisProcessTest, WelcomeGrantCountsUpFromNothingAndTheNextPopUpWaitsForTheCoins) {
    StartGame({});
    Frames(1.0 / 60, 60);
    auto* balance = core->Stage().FindAs<platform::ui::Text>("MenuCashLabel");
    ASSERT_NE(balance, nullptr);
    ASSERT_EQ(Coins(), 2500u);  // the server's starting balance is in the record already
    EXPECT_EQ(balance->GetText(), "$0.00");
    Frames(1.0 / 60, 120);  // nothing refreshes it back while the popup waits
    EXPECT_EQ(balance->GetText(), "$0.00");

    Play("click WelcomePopUpClaimButton\nwait 1\n");
    const std::string counting = balance->GetText();
    EXPECT_NE(counting, "$0.00");
    EXPECT_NE(counting, "$25.00");
    EXPECT_EQ(counting.substr(0, 2), "$6") << counting;  // a quarter of the 4 s count
    BasePopUp* news = PopUpsHelper::Instance->calendarAnnouncmentPopUp;
    ASSERT_NE(news, nullptr);
    ASSERT_NE(ABAnimController::Instance, nullptr);
    EXPECT_TRUE(ABAnimController::Instance->Busy());
    EXPECT_FALSE(news->isShowing);  // the coins are still in the air over the lobby
    ASSERT_TRUE(Until([&] { return !ABAnimController::Instance->Busy(); }, 6));
    Frames(1.0 / 60, 2);
    EXPECT_TRUE(news->isShowing);
    Play("wait 3\n");
    EXPECT_EQ(balance->GetText(), "$25.00");
}

// Every popup and banner message of the bonus, the grants and the popup sequences, brought
// up as in play over the embedded backend and drawn headless by script. The record and the
// cloud are set as the debug menu and the operator set them. With ORV_SCREENSHOT_DIR set the
// pictures are kept there.
class RewardPicturesTest : public GameInThisProcessTest {
protected:
    void SetUp() override {
        GameInThisProcessTest::SetUp();
        const char* keep = std::getenv("ORV_SCREENSHOT_DIR");
        shots = keep ? std::filesystem::path(keep) : dir.Path() / "shots";
        std::filesystem::create_directories(shots);
    }
    std::string Shot(const std::string& name) const { return "screenshot " + Picture(name).string() + "\n"; }
    std::filesystem::path Picture(const std::string& name) const { return shots / (name + ".png"); }
    Bitmap Load(const std::string& name) const { return platform::sdl::LoadPng(Picture(name)); }
    server::GameService Cloud() const {
        server::GameServiceOptions options;
        options.database = dir.Path() / "data" / "cloud.db";
        options.settings.offerwallSecret = "sandbox";
        return server::GameService(options);
    }
    static int64_t Now() { return platform::Clock::NowUnixSeconds(); }
    // Stops the game; the next start finds its save file and its cloud record so changed.
    void Restart(const std::function<void(GameInfo&)>& change, const platform::Json& cloudItems) {
        core.reset();
        EventManager::ClearAll();
        GameInfo saved = GameInfoFileHandler::ReadFromFile();
        change(saved);
        GameInfoFileHandler::WriteToFile(saved);
        if (!cloudItems.empty()) Cloud().SaveItems(player, cloudItems);
        StartGame({});
    }

    std::string player;
    std::filesystem::path shots;
};

TEST_F(RewardPicturesTest, EveryPopUpAndBannerMessageAsThePlayerMeetsThem) {
    StartGame({});
    player = Cloud().Players().at(0).playerId;
    // A new account: the welcome grant, then the calendar's news and the calendar, whose
    // day is claimed (its banner comes when it turns claimable again).
    CollectStartUpPopUps("wait 1\n" + Shot("welcome") + "click WelcomePopUpClaimButton\nwait 5\n" +
                         "click CalendarAnnouncmentClose\nwait 1\nclick CalendarCard1\nwait 2\n");
    GameInfo& record = DataManager::Instance().Data;
    Play("click LobbyBonus\n" + Shot("lobby_bonus_claiming"));
    ASSERT_TRUE(Until([&] { return record.backend.adPresentation.LastRewardTime != 0; }, 10));
    Play("wait 1\n" + Shot("lobby_bonus_countdown"));

    // The bonus timer reset as the debug menu does: the bonus turns ready and the banner
    // says so; at a table the collect reminder comes, then the table's ready button.
    record.backend.adPresentation.LastRewardTime = 0;
    Play("wait 0.5\n" + Shot("banner_bonus") + "wait 3\n");
    Play("click GameMode_JacksOrBetter\nwait 1\n" + Shot("table_bonus_reminder") +
         "click BonusReadyLaterButton\nwait 1\n" + Shot("table_bonus_ready") + "click Home\nwait 1\n");
    // The server still counts the interval from the real claim: it refuses, and the banner says so.
    const uint64_t beforeRefused = Coins();
    Play("click LobbyBonus\n");
    ASSERT_TRUE(Until([&] { return !record.backend.adPresentation.LastRewardTime && !DataManager::Instance().fakeClamedHourlyBonusState; }, 10));
    Play("wait 0.3\n" + Shot("banner_bonus_refused") + "wait 3\n");
    EXPECT_EQ(Coins(), beforeRefused);

    // The banner's other messages: the calendar turning claimable (as the debug menu makes
    // it), a new jackpot winner, the epic jackpot window opening now.
    record.backend.userData.calendarRewardData.LastWeeklyClaimDate = static_cast<int32_t>(Now() - 86400);
    Play("wait 0.5\n" + Shot("banner_calendar") + "wait 3\n");
    auto& winners = DataManager::Instance().jackpotWinEvents;
    winners.insert(winners.begin(), JackpotWinEvent{.timestamp = static_cast<int32_t>(Now()), .displayName = "Rhea",
                                                    .userId = "rhea", .winAmount = 123456,
                                                    .gameMode = static_cast<int32_t>(GameMode::DeucesWild)});
    EventManager::JackpotWinnersChanged();
    Play("wait 0.5\n" + Shot("banner_jackpot") + "wait 3\n");
    // The window moved to begin in an hour, then a minute ago (the weekly one may be on).
    const int64_t week = DataManager::EpicJackpotStartTime() - DataManager::EpicJackpotStartOffset;
    DataManager::EpicJackpotStartOffset = static_cast<int32_t>(Now() + 3600 - week);
    Play("wait 0.1\n");
    DataManager::EpicJackpotStartOffset = static_cast<int32_t>(Now() - 60 - week);
    Play("wait 0.5\n" + Shot("banner_epic") + "wait 3\n");

    // The operator's support grant, then an offer completed on the offerwall: each comes
    // with the poll and is credited once by its claim.
    const uint64_t before = Coins();
    Cloud().GrantSupport(player, 5000);
    ASSERT_NE(AwaitAlert(20), nullptr);
    Play(Shot("support_alert") + "alert Ok\n");
    ASSERT_TRUE(Until([&] { return Coins() == before + 5000; }, 10));
    Cloud().CreditSandboxOffer(player, "player-survey", 700, Cloud().IssueSandboxForms(player, {"player-survey"})[0]);
    ASSERT_TRUE(Until([] { return DataManager::CanClaimAdjoeReward(); }, 20));
    EventManager::ResumingFromBackground();
    Play("wait 1\n" + Shot("offerwall_reward") + "click AdjoeRewardClaimButton\n");
    ASSERT_TRUE(Until([&] { return Coins() == before + 5700; }, 10));

    // The next starts: two days after the install, then back after a week away.
    Restart([](GameInfo&) {}, {{"InstallTime", Now() - 2 * 86400}});
    Play("wait 1\n" + Shot("second_day") + "click SecondDayPopUpClaimButton\nwait 5\n");
    Restart([](GameInfo& saved) { saved.backend.appData.LastSessionTime = Now() - 8 * 86400; }, {});
    Play("wait 1\n" + Shot("lapsed_player") + "click LapsedPlayerPopUpClaimButton\nwait 5\n");

    using platform::ui::Color;
    const auto brightness = [](Color c) { return (c.r + c.g + c.b) / 3; };
    const Color lobbyTile = Load("lobby_bonus_countdown").Pixel(150, 250);
    const Color lobbyBackdrop = Load("lobby_bonus_countdown").Pixel(640, 140);
    // The grant popups: the navy panel with its green button in the middle, the lobby dimmed.
    for (const char* name : {"welcome", "second_day", "lapsed_player", "offerwall_reward"}) {
        const Bitmap shot = Load(name);
        EXPECT_TRUE(Blueish(shot.Pixel(400, 430))) << name;
        EXPECT_TRUE(Greenish(shot.Pixel(640, std::string(name) == "offerwall_reward" ? 490 : 500))) << name;
        EXPECT_LT(brightness(shot.Pixel(150, 250)), brightness(lobbyTile) / 2) << name;
    }
    const Bitmap support = Load("support_alert");
    EXPECT_TRUE(Greenish(support.Pixel(600, 455)));
    EXPECT_LT(brightness(support.Pixel(150, 250)), brightness(lobbyTile) / 2);
    const Bitmap reminder = Load("table_bonus_reminder");
    EXPECT_TRUE(Blueish(reminder.Pixel(400, 420)));
    EXPECT_TRUE(Greenish(reminder.Pixel(470, 460)));  // Collect
    EXPECT_TRUE(Yellowish(reminder.Pixel(810, 460)));  // Later
    // The bonus buttons: the lobby's blue while counting down, green when ready; the table's.
    EXPECT_TRUE(Blueish(Load("lobby_bonus_countdown").Pixel(400, 650)));
    EXPECT_TRUE(Greenish(Load("banner_bonus").Pixel(400, 650)));
    EXPECT_TRUE(Greenish(Load("table_bonus_ready").Pixel(238, 690)));
    // The banner across the top, each message with its own picture: the coin, the calendar's
    // heart, the jackpot's diamond, the epic star; below it the lobby as it was.
    const auto bannerPanel = [](Color c) { return c.g > c.r + 0.05f && c.g > c.b && c.g < 0.3f; };
    const std::pair<const char*, std::function<bool(Color)>> banners[] = {
        {"banner_bonus", [](Color c) { return Yellowish(c) && c.g < 0.7f; }},
        {"banner_calendar", Reddish},
        {"banner_jackpot", [](Color c) { return c.b > 0.9f && c.b > c.r + 0.2f; }},
        {"banner_epic", [](Color c) { return c.r > 0.9f && c.g > 0.75f && c.b < 0.3f; }},
    };
    for (const auto& [name, picture] : banners) {
        const Bitmap shot = Load(name);
        EXPECT_TRUE(bannerPanel(shot.Pixel(300, 100)) && bannerPanel(shot.Pixel(1000, 100))) << name;
        EXPECT_TRUE(picture(shot.Pixel(308, 63))) << name;
        EXPECT_NEAR(brightness(shot.Pixel(640, 140)), brightness(lobbyBackdrop), 0.05) << name;
    }
}

// The lobby, the welcome popup over it, the calendar's news, the calendar and the winners
// list at phone and tablet sizes, with and without a notch: the named controls inside the safe area, apart, their texts in their
// boxes. One game turns through the sizes, so the lobby also follows a change of orientation.
TEST_F(GameInThisProcessTest, LobbyAndItsPopUpsKeepTheLayoutRulesAtEverySize) {
    struct Size {
        float width, height;
        bool notch;
    };
    const std::vector<Size> sizes{{1280, 720, false}, {1024, 768, false}, {720, 1280, false},
                                  {1080, 2400, true},  {720, 1280, true},  {2400, 1080, true}};
    const std::vector<std::string> lobby{"BalanceBox", "StoreButton", "SettingsButton", "LobbyJackpotLabel",
                                         "GameMode_JacksOrBetter", "GameMode_DeucesWild", "GameMode_DoubleBonusDeuces",
                                         "CalendarButton", "LobbyBonus", "JackpotWinnersButton", "RVPresentButton",
                                         "PageDot0", "PageDot1", "PageRight"};
    const std::vector<std::string> welcome{"WelcomePopUpPanel", "WelcomePopUpClaimButton"};
    const std::vector<std::string> calendar{"CalendarCard1", "CalendarCard4", "CalendarCard5", "CalendarCard7",
                                            "CalendarClose", "CalendarMonthTitle", "CalendarGift0", "CalendarGift4"};
    auto check = [&](const std::vector<std::string>& names, const char* screen) {
        for (const Size& size : sizes) {
            platform::ui::Screen::SetSize(size.width, size.height);
            platform::ui::Screen::SetNotchEmulation(size.notch);
            Frames(1.0 / 60, 6);
            const auto violations =
                orv::testing::LayoutRules(platform::ui::Screen::SafeArea()).Controls(names).Check(core->Stage());
            EXPECT_TRUE(violations.empty()) << screen << " at " << size.width << "x" << size.height
                                            << (size.notch ? " with a notch" : "") << ":\n"
                                            << orv::testing::LayoutRules::Join(violations);
        }
        platform::ui::Screen::SetSize(1280, 720);
        platform::ui::Screen::SetNotchEmulation(false);
        Frames(1.0 / 60, 3);
    };
    StartGame({});
    Play("wait 1.5\n");
    check(lobby, "the lobby");
    check(welcome, "the welcome popup");
    Play("click WelcomePopUpClaimButton\nwait 5\n");
    check({"CalendarAnnouncmentPopUpPanel", "CalendarAnnouncmentButton", "CalendarAnnouncmentClose"}, "the calendar's news");
    CollectStartUpPopUps("click CalendarAnnouncmentClose\nwait 1\nclick CalendarClose\nwait 1\nclickif EpicJackpotAnouncmentOk\nwait 1\n");
    Play("click CalendarButton\nwait 1.5\n");
    check(calendar, "the calendar");
    Play("click CalendarClose\nwait 1\nclick JackpotWinnersButton\nwait 1.5\n");
    check({"JackpotWinnersListPopUpPanel", "JackpotWinnersListClose"}, "the winners list");
}

// Played as a player would: keys pressed while a popup is up over the table do nothing.
TEST_F(GameInThisProcessTest, TableKeysWaitUnderTheCollectReminderAndTheRatingPrompt) {
    StartGame({});
    CollectStartUpPopUps();
    const uint64_t before = Coins();
    const auto table = [] { return GamePlaySceneUIManager::Instance->gamePlayManager.get(); };
    constexpr const char* kPlayARound = "key Space\nwait 3\nkey 1\nkey 2\nkey Return\nwait 3\nkey Space\nwait 3\n";
    // A new account's bonus is ready: the reminder comes when the table opens.
    Play(std::string("click GameMode_JacksOrBetter\nwait 1\n") + kPlayARound);
    EXPECT_EQ(table()->State(), GameState::CAN_DEAL);
    EXPECT_EQ(Coins(), before);
    Play("click BonusReadyLaterButton\nwait 1\n");

    ASSERT_NE(RateMePopUp::instance, nullptr);
    RateMePopUp::instance->PlayOpen();  // as the debug menu opens it
    Play(kPlayARound);
    EXPECT_EQ(table()->State(), GameState::CAN_DEAL);
    EXPECT_EQ(Coins(), before);
    Play("click RateMeLater\nwait 1\nkey Space\nwait 3\n");
    EXPECT_EQ(table()->State(), GameState::CAN_DRAW);  // the keys play again
    EXPECT_LT(Coins(), before);
}

// The lapsed-player grant's Collect tapped three times before the popup has closed: paid once.
TEST_F(RewardPicturesTest, LapsedPlayerGrantTappedThriceIsPaidOnce) {
    StartGame({});
    CollectStartUpPopUps();
    Restart([](GameInfo& saved) { saved.backend.appData.LastSessionTime = Now() - 8 * 86400; }, {});
    const uint64_t before = Coins();
    Play("wait 1\nclick LapsedPlayerPopUpClaimButton\nclick LapsedPlayerPopUpClaimButton\nwait 0.05\n"
         "click LapsedPlayerPopUpClaimButton\nwait 2\n");
    EXPECT_EQ(Coins(), before + DataManager::Instance().Data.remoteConfigData.LapsedPlayerCoinGrant);
    Restart([](GameInfo&) {}, {});
    EXPECT_EQ(Coins(), before + DataManager::Instance().Data.remoteConfigData.LapsedPlayerCoinGrant);
}

class RewardsAgainstTheCloudTest : public GameInThisProcessTest {
protected:
    void SetUp() override {
        GameInThisProcessTest::SetUp();
        std::ofstream(dir.Path() / "settings.json") << "{}";
        std::filesystem::permissions(dir.Path() / "settings.json",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        StartServer();
        StartGame({server->Url(), false});
    }
    // On `port` again after a stop: the game's session belongs to the server's address.
    void StartServer(int port = 0) {
        const std::filesystem::path settings = dir.Path() / "settings.json";
        server = std::make_unique<testing::CloudServerProcess>(ORV_CLOUD_EXECUTABLE, Database(), settings,
                                                                std::filesystem::path{}, port);
        ASSERT_NE(server->Port(), 0);
    }
    std::string Player() {
        const std::string players = Cloud("players");
        return players.substr(0, players.find('\t'));
    }
    void TearDown() override {
        GameInThisProcessTest::TearDown();
        server.reset();
    }

    std::filesystem::path Database() const { return dir.Path() / "cloud.db"; }
    std::string Cloud(const std::string& arguments) {
        const Shell::Result result = Shell::Run(Shell::Quote(ORV_CLOUD_EXECUTABLE) + " " + arguments + " --db " +
                                                Shell::Quote(Database().string()));
        EXPECT_EQ(result.status, 0) << arguments;
        return result.output;
    }

    std::unique_ptr<testing::CloudServerProcess> server;
};

TEST_F(RewardsAgainstTheCloudTest, SupportGrantFromTheOperatorReachesThePlayerOnceThroughThePoll) {
    CollectStartUpPopUps();
    const std::string player = Player();
    ASSERT_FALSE(player.empty());
    Cloud("grant-support " + player + " 5000");
    const uint64_t before = Coins();

    // The 15-second poll brings the grant; the lobby offers it at once.
    const platform::AlertRequest* alert = AwaitAlert(20);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "Support Coins Granted");
    EXPECT_EQ(alert->message, "You have been granted 5000 Coins.");
    EXPECT_EQ(Coins(), before);
    ASSERT_TRUE(game->Alerts()->Press("Ok"));

    // The server credits the claim; the reload brings exactly the grant, and later polls
    // neither offer it again nor credit it twice.
    EXPECT_TRUE(Until([&] { return Coins() == before + 5000; }, 10));
    Frames(1.0 / 60, 60 * 35);
    EXPECT_EQ(game->Alerts()->Current(), nullptr);
    EXPECT_EQ(Coins(), before + 5000);
    const std::string stored = Cloud("show " + player);
    EXPECT_NE(stored.find("\"SupportCoinGrant\": 0,"), std::string::npos) << stored;
}

TEST_F(RewardsAgainstTheCloudTest, SupportGrantWhoseClaimFailsStaysPendingAndComesBackAtTheNextStart) {
    CollectStartUpPopUps();
    Cloud("grant-support " + Player() + " 5000");
    ASSERT_NE(AwaitAlert(20), nullptr);
    const uint64_t before = Coins();
    const int port = server->Port();
    server.reset();  // the claim cannot reach the cloud
    ASSERT_TRUE(game->Alerts()->Press("Ok"));
    Frames(1.0 / 60, 60 * 3);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(game->Alerts()->Current(), nullptr) << "offered once in this run";

    core.reset();
    EventManager::ClearAll();
    StartServer(port);
    EXPECT_NE(Cloud("show " + Player()).find("\"SupportCoinGrant\": 5000,"), std::string::npos);
    StartGame({server->Url(), false});
    const platform::AlertRequest* alert = AwaitAlert(5);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message, "You have been granted 5000 Coins.");
    ASSERT_TRUE(game->Alerts()->Press("Ok"));
    EXPECT_TRUE(Until([&] { return Coins() == before + 5000; }, 10));
}

TEST_F(RewardsAgainstTheCloudTest, OfflinePopUpFollowsTheConnection) {
    CollectStartUpPopUps();
    auto* popUp = dynamic_cast<BasePopUp*>(core->Stage().Find("OfflinePopUp"));
    ASSERT_NE(popUp, nullptr);
    const auto until = [&](bool showing) { return Until([&] { return popUp->isShowing == showing; }, 10); };
    // Each bonus tap asks for the connection first; the first one's check still holds the
    // last known state and refreshes it, the next finds the cloud gone.
    const int port = server->Port();
    server.reset();
    // (The poll may find it gone first: its popup then covers the button.)
    Play("clickif LobbyBonus\n");
    Frames(1.0 / 60, 60);
    Play("clickif LobbyBonus\n");
    ASSERT_TRUE(until(true));
    const std::filesystem::path picture = dir.Path() / "offline.png";
    Play("wait 1\nscreenshot " + picture.string() + "\n");
    if (const char* keep = std::getenv("ORV_SCREENSHOT_DIR"))
        std::filesystem::copy_file(picture, std::filesystem::path(keep) / "offline.png",
                                   std::filesystem::copy_options::overwrite_existing);
    // The dark green panel in the middle over the dimmed lobby.
    const Bitmap shot = platform::sdl::LoadPng(picture);
    const platform::ui::Color panel = shot.Pixel(400, 450), dimmed = shot.Pixel(150, 250);
    EXPECT_TRUE(panel.g > panel.r + 0.05f && panel.g > panel.b && panel.g < 0.3f);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 1.0f);

    // The cloud back: the popup closes by itself.
    StartServer(port);
    EXPECT_TRUE(until(false));
}

}  // namespace
}  // namespace orv
