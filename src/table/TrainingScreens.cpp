/*
 * Adds the training screen to the lobby and the table, each with a button that opens it. Install
 * registers one builder per scene type, and each builder gives its scene its own screen on a
 * pop-up layer and puts the button into a mount slot. A click reads the current variant, its
 * paytable and the saved bet, then passes them to the screen.
 */
#include "table/TrainingScreens.h"

#include <memory>

#include "gameui/LayerOrder.h"
#include "gameui/PopUpLayer.h"
#include "gameui/SceneExtension.h"
#include "gameui/TablePictures.h"
#include "lobby/LobbyMounts.h"
#include "lobby/MainMenuSceneController.h"
#include "lobby/MenuScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SceneManager.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "rules/GameManagmentSettings.h"
#include "table/GamePlayScene.h"
#include "table/GamePlaySceneUIManager.h"
#include "table/TrainingScreen.h"

namespace orv {

using namespace platform::ui;

namespace {

TrainingScreen& AddScreen(Scene& scene) {
    return PopUpLayer::Add(scene, TrainingScreens::kCanvas, LayerOrder::kTraining).Add<TrainingScreen>();
}

// The slot decides where the button goes; only the look differs between the two scenes.
Button& AddButton(const MountPoints::Slot& slot, const char* picture, int fontSize, Color labelColor) {
    Button& button = slot.Add<Button>(TrainingScreens::kButton, picture);
    button.type = Image::Type::Sliced;
    button.borderScale = 0.5f;
    Text& label = AddCenteredLabel(button, "TrainingButtonLabel", "TRAINING", fontSize);
    label.color = labelColor;
    return button;
}

// The current variant's paytable; nothing without one.
void Open(TrainingScreen& screen) {
    // Read at each click, not when the scene is built, so a change of variant or bet shows up at
    // the next opening.
    const GameMode mode = DataManager::CurrentGameMode;
    const GameModePayout* table = GameManagmentSettings::Instance().payouts.FindGameModePayoutByMode(mode);
    if (table) screen.Open(mode, *table, DataManager::Instance().Data.localSettings.CreditBetIndex);
}

std::shared_ptr<void> BuildLobby(MenuScene& lobby) {
    TrainingScreen& screen = AddScreen(lobby);
    // A lobby without this slot still gets the screen, just no button to open it.
    if (const MountPoints::Slot* slot = lobby.Controller().mounts.Find(LobbyMounts::kHeadingEnd)) {
        Button& button = AddButton(*slot, "Button_Blue", 16, Color::White());
        // The handler keeps a reference to the screen, so the button must not be clicked after the
        // screen is gone; both are added to the same scene.
        button.AddClickHandler([&screen] { Open(screen); });
    }
    // There is no state of its own to keep alive, so the handle is empty.
    return nullptr;
}

std::shared_ptr<void> BuildTable(GamePlayScene& scene) {
    TrainingScreen& screen = AddScreen(scene);
    // As in the lobby, the button depends on the slot being there, here the one at the coach's
    // side.
    if (const MountPoints::Slot* slot = scene.Table().mounts.Find(GamePlaySceneUIManager::kCoachSideSlot)) {
        Button& button = AddButton(*slot, TablePictures::kButton, 16, Color::FromBytes(60, 30, 0));
        button.AddClickHandler([&screen] { Open(screen); });
    }
    return nullptr;
}

}  // namespace

void TrainingScreens::Install(SceneManager& scenes) {
    ExtendScene<MenuScene>(scenes, MenuScene::kName, BuildLobby);
    ExtendScene<GamePlayScene>(scenes, GamePlayScene::kName, BuildTable);
}

}  // namespace orv
