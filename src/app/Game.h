#pragma once
#include <memory>

#include "app/AppCore.h"
#include "app/DesktopDisplay.h"
#include "app/GameStartup.h"
#include "app/GameAlert.h"
#include "platform/haptics/Haptics.h"
#include "platform/prefs/Preferences.h"

namespace orv {

class DataManager;
class GameManager;
class SoundManager;

// The game: the scenes of the build, sound on every button tap, and the start-up
// (GameStartup), whose start-up scene creates the long-lived managers over the chosen
// cloud, signs in and loads the table scene with the lobby on top. Headless, native
// alerts are drawn by the game (GameAlert) and haptics are absent.
class Game : public AppScene {
public:
    Game(AppServices& services, bool headless, const CloudChoice& cloud = {});
    ~Game() override;

    static SceneFactory Factory(bool headless, CloudChoice cloud = {});

    bool Ready() const { return start_->Ready(); }
    // Headless only; nullptr in a window.
    GameAlert* Alerts() const { return alert_.get(); }
    platform::ui::Color Backdrop() const override;

private:
    void RegisterScenes();

    AppServices& services_;
    bool headless_;
    platform::Preferences preferences_;
    std::unique_ptr<SoundManager> sound_;
    std::unique_ptr<platform::Haptics> haptics_;
    DesktopDisplay display_;
    std::unique_ptr<GameAlert> alert_;
    std::unique_ptr<GameStartup> start_;
};

}  // namespace orv
