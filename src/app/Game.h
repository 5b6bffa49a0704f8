#pragma once
#include <memory>

#include "app/AppCore.h"
#include "app/DesktopDisplay.h"
#include "app/DiskFaultNotice.h"
#include "app/GameStartup.h"
#include "app/GameAlert.h"
#include "store/StoreScreens.h"
#include "platform/haptics/Haptics.h"
#include "platform/native/HeadlessClipboard.h"
#include "platform/prefs/Preferences.h"
#include "platform/sdk/SandboxAdNetwork.h"
#include "platform/sdk/SandboxStore.h"

namespace orv {

class AdScreens;
class DataManager;
class GameManager;
class OrvAdsManager;
class OrvIAPHandler;
class ReminderNotifications;
class SoundManager;

// The game: the scenes of the build, sound on every button tap, and the start-up
// (GameStartup), whose start-up scene creates the long-lived managers over the chosen
// cloud, signs in and loads the table scene with the lobby on top. Headless, native
// alerts are drawn by the game (GameAlert), haptics are absent and the clipboard is the
// run's own (Clipboard()).
class Game : public AppScene {
public:
    Game(AppServices& services, bool headless, const CloudChoice& cloud = {});
    ~Game() override;

    static SceneFactory Factory(bool headless, CloudChoice cloud = {});

    bool Ready() const { return start_->Ready(); }
    // The start has come to rest: ready, behind the offline popup or the notice that the game
    // cannot save, or on the update screen.
    bool Settled() const { return start_->Settled() || DiskFaultShown(); }
    // The notice that the game cannot save is up (the start waits behind it).
    bool DiskFaultShown() const { return diskFault_ && diskFault_->Shown(); }
    // Headless only; nullptr in a window.
    GameAlert* Alerts() const { return alert_.get(); }
    // Headless only; nullptr in a window.
    const platform::HeadlessClipboard* Clipboard() const { return clipboard_.get(); }
    platform::ui::Color Backdrop() const override;

private:
    void RegisterScenes();
    // The features in the order their screens are added to the lobby and the table.
    void InstallFeatures();
    // The sandbox store and ad network with their managers, once the player record exists.
    void StartMonetization();

    AppServices& services_;
    bool headless_;
    platform::Preferences preferences_;
    std::unique_ptr<SoundManager> sound_;
    std::unique_ptr<platform::Haptics> haptics_;
    DesktopDisplay display_;
    std::unique_ptr<GameAlert> alert_;
    std::unique_ptr<platform::HeadlessClipboard> clipboard_;
    std::unique_ptr<GameStartup> start_;
    std::unique_ptr<DiskFaultNotice> diskFault_;
    std::unique_ptr<platform::SandboxStore> store_;
    std::unique_ptr<OrvIAPHandler> iap_;
    std::unique_ptr<StoreScreens> storeScreens_;
    std::unique_ptr<platform::SandboxAdNetwork> adNetwork_;
    std::unique_ptr<OrvAdsManager> ads_;
    std::unique_ptr<AdScreens> adScreens_;
    std::unique_ptr<ReminderNotifications> reminders_;
};

}  // namespace orv
