/*
 * Assembles the running game and takes it apart again. The constructor publishes shared hooks
 * (screen, vibrator device and, headless, alert and clipboard), registers scenes and feature
 * screens, and only then starts GameStartup. Store, ads and reminders come later, from the
 * callback GameStartup is given for the time its managers exist. The destructor first drops the
 * scenes, then withdraws the hooks, then releases what this object owns, users before the things
 * they use.
 */
#include "app/Game.h"

#include "app/DebugTools.h"
#include "app/ReminderNotifications.h"
#include "app/SettingsScreens.h"
#include "gameui/SoundManager.h"
#include "gameui/Utils.h"
#include "gameui/Vibrator.h"
#include "lobby/MenuScene.h"
#include "platform/files/Assets.h"
#include "platform/files/DataDirectory.h"
#include "platform/files/WriteHealth.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/GameManager.h"
#include "rewards/CalendarJackpotScreens.h"
#include "rewards/JackpotLabel.h"
#include "rewards/RewardScreens.h"
#include "store/AdScreens.h"
#include "store/OrvAdsManager.h"
#include "store/OrvIAPHandler.h"
#include "table/GamePlayScene.h"
#include "table/TrainingScreens.h"

#include <cstdlib>

namespace orv {

Game::Game(AppServices& services, bool headless, const CloudChoice& cloud)
    : services_(services), headless_(headless), preferences_(platform::Preferences::DefaultPath()) {
    // A plain pointer to a member of this object, so the destructor has to take it back.
    Collaborators::Shared().Screen = &display_;
    sound_ = std::make_unique<SoundManager>(services.runtime, services.audio);
    haptics_ = platform::Haptics::Create(headless);
    Vibrator::SetDevice(haptics_.get());
    // In a window alert_ and clipboard_ stay null; the accessors and the destructor rely on that
    // to tell the two modes apart.
    if (headless) {
        alert_ = std::make_unique<GameAlert>(services.stage);
        platform::NativeAlert::SetShared(alert_.get());
        clipboard_ = std::make_unique<platform::HeadlessClipboard>();
        platform::Clipboard::SetShared(clipboard_.get());
    }
    // The sound manager is looked up at each tap, so a tap while none exists still vibrates
    // instead of dereferencing null.
    services.stage.onButtonClick = [](platform::ui::Button&) {
        if (SoundManager::instance) SoundManager::instance->Play("tap");
        Utils::Vibrate();
    };
    RegisterScenes();
    InstallFeatures();
    DebugTools::Install(services_, preferences_);
    // The callback captures `this` and fills members that are still null here: reminders_ and
    // everything StartMonetization creates. Code that runs before the managers exist must not
    // count on them.
    start_ = std::make_unique<GameStartup>(services, preferences_, cloud,
                                           [this](GameManagerBundle& managers) {
                                               managers.gameManager.Start();
                                               reminders_ = std::make_unique<ReminderNotifications>(
                                                   services_.runtime, managers.gameManager, headless_);
                                               StartMonetization();
                                           });
    // The game's own save retries once the player's record is loaded; before, a test write
    // may not overwrite the save with a record that is not the player's.
    diskFault_ = std::make_unique<DiskFaultNotice>(services.runtime, services.stage, platform::DataDirectory::Get(),
                                                   [this] {
                                                       if (start_->Ready() && DataManager::HasInstance())
                                                           DataManager::Instance().SaveGameInfo(false, false);
                                                       else
                                                           platform::WriteHealth::Probe(platform::DataDirectory::Get());
                                                   });
    // Comes last because the start-up scene goes on to load the table and lobby by name, which
    // needs their factories registered, and the disk notice should already be in place.
    start_->Start();
}

Game::~Game() {
    // Must run before anything is torn down, since start_ owns the managers. A start that never
    // became ready skips it.
    if (start_->Ready() && GameManager::instance) GameManager::instance->OnApplicationQuit();
    services_.stage.onButtonClick = nullptr;
    services_.scenes.UnloadAll();
    services_.scenes.ReleaseUnloaded();
    if (alert_) platform::NativeAlert::SetShared(nullptr);
    if (clipboard_) platform::Clipboard::SetShared(nullptr);
    Vibrator::SetDevice(nullptr);
    // Cleared only while it still points at this object's display, so a pointer installed by
    // another owner survives.
    if (Collaborators::Shared().Screen == &display_) Collaborators::Shared().Screen = nullptr;
    // Exact reverse of the order in StartMonetization: the screens refer to the managers and the
    // managers to the store or network. If monetization never started, these are resets of null
    // pointers and do nothing.
    adScreens_.reset();
    ads_.reset();
    adNetwork_.reset();
    storeScreens_.reset();
    iap_.reset();
    store_.reset();
    // Before start_, because the notice's retry callback dereferences start_.
    diskFault_.reset();
    start_.reset();
    sound_.reset();
}

// Runs from the managers callback, not from the constructor. Each object takes a reference to one
// created above it, so the order of the steps is fixed.
void Game::StartMonetization() {
    store_ = std::make_unique<platform::SandboxStore>(platform::Assets::PathOf("store-catalogue.json"),
                                                      platform::SandboxStore::DefaultLedgerPath());
    // ORVANTA_STORE_OUTCOME forces every purchase's outcome (see README).
    if (const char* forced = std::getenv("ORVANTA_STORE_OUTCOME")) {
        // An unset variable changes nothing; an unknown word is logged and leaves the store
        // without a forced outcome.
        if (const auto outcome = platform::SandboxStore::ParseOutcome(forced))
            store_->SetForcedOutcome(*outcome);
        else
            platform::Log::Warning(std::string("ORVANTA_STORE_OUTCOME: unknown outcome ") + forced);
    }
    iap_ = std::make_unique<OrvIAPHandler>(*store_);
    // The monetization features, installed once the player's record is loaded.
    storeScreens_ = std::make_unique<StoreScreens>(services_.stage, services_.scenes, *store_);
    adNetwork_ = std::make_unique<platform::SandboxAdNetwork>(platform::SandboxAdNetwork::Settings::FromEnvironment());
    ads_ = std::make_unique<OrvAdsManager>(*adNetwork_, OrvAdsManager::DefaultInterstitialAdUnit(),
                                           OrvAdsManager::DefaultRewardedAdUnit());
    ads_->Start();
    adScreens_ = std::make_unique<AdScreens>(services_.stage, services_.scenes, *adNetwork_, *ads_);
}

// Both settings are captured by value because the factory is called after this function has
// returned and its parameters are gone.
SceneFactory Game::Factory(bool headless, CloudChoice cloud) {
    return [headless, cloud](AppServices& services) { return std::make_unique<Game>(services, headless, cloud); };
}

platform::ui::Color Game::Backdrop() const { return platform::ui::Color::FromBytes(10, 8, 30); }

namespace {

// The shared_ptr<void> hides the label's type from the table and the lobby, yet still runs
// JackpotLabel's destructor when its last owner lets go.
std::shared_ptr<void> RunJackpotLabel(platform::ui::Text& text) {
    auto label = std::make_shared<JackpotLabel>(text);
    label->Start();
    return label;
}

}  // namespace

void Game::RegisterScenes() {
    // Capturing this reference by reference binds to the AppServices object itself, not to the
    // local name, so the factories stay valid after the function returns, for as long as the
    // services live.
    AppServices& s = services_;
    s.scenes.Register(GamePlayScene::kName, [&s](platform::ui::Stage& stage) {
        auto play = [](const std::string& clip) {
            if (SoundManager::instance) SoundManager::instance->Play(clip);
        };
        return GamePlayScene::Create(TableServices{s.runtime, stage, s.pictures, &s.renderer, play, Utils::Vibrate, RunJackpotLabel, &s.audio});
    });
    s.scenes.Register(MenuScene::kName, [&s](platform::ui::Stage& stage) {
        auto cash = [](uint64_t coins) { return Utils::FormatAsUSCurrency(coins, true, true, true); };
        auto amount = [](uint64_t coins) { return Utils::FormatAsUSCurrency(coins, false, false, false); };
        return std::make_unique<MenuScene>(stage, LobbyServices{s.runtime, stage, s.pictures, &s.renderer, cash, amount, RunJackpotLabel});
    });
}

void Game::InstallFeatures() {
    AppServices& s = services_;
    // The reward screens come first: they build the popup sequences' helper, whose slots the
    // calendar and jackpot screens (and the store, once monetization starts) fill.
    RewardScreens::Install(s.scenes);
    TrainingScreens::Install(s.scenes);
    CalendarJackpotScreens::Install(s.scenes, s.pictures, s.renderer);
    SettingsScreens::Install(s);
}

}  // namespace orv
