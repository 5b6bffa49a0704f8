/*
 * Adds a training screen, and a button that opens it, to both the lobby and the game table.
 * Install registers one builder per scene; each builder puts the screen on a canvas of its own,
 * then looks for a named node to hold the button. A click passes the current variant, its paytable
 * and the saved credit bet index to the screen.
 */
#include "app/TrainingScreens.h"

#include <memory>

#include "app/SceneExtension.h"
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
#include "gameui/TablePictures.h"
#include "table/TrainingScreen.h"

namespace orv {

using namespace platform::ui;

namespace {

TrainingScreen& AddScreen(Scene& scene) {
    Canvas& canvas = scene.AddCanvas(TrainingScreens::kCanvas, TrainingScreens::kSortOrder);
    canvas.referenceSize = {1280, 720};
    canvas.expand = true;
    return canvas.Add<TrainingScreen>();
}

Button& AddButton(Node& parent, const char* picture, int fontSize, Color labelColor) {
    Button& button = parent.Add<Button>(TrainingScreens::kButton, picture);
    button.type = Image::Type::Sliced;
    button.borderScale = 0.5f;
    Text& label = AddCenteredLabel(button, "TrainingButtonLabel", "TRAINING", fontSize);
    label.color = labelColor;
    return button;
}

// The current variant's paytable; nothing without one.
void Open(TrainingScreen& screen) {
    // Mode and bet index are read at the click, not when the scene is built, so a later change of
    // variant is picked up.
    const GameMode mode = DataManager::CurrentGameMode;
    const GameModePayout* table = GameManagmentSettings::Instance().payouts.FindGameModePayoutByMode(mode);
    if (table) screen.Open(mode, *table, DataManager::Instance().Data.localSettings.CreditBetIndex);
}

std::shared_ptr<void> BuildLobby(MenuScene& lobby) {
    TrainingScreen& screen = AddScreen(lobby);
    // Without this node the screen is still added, but the lobby gets no button to open it.
    if (Node* area = lobby.Controller().canvas->Find("GameModesArea")) {
        // At the right end of the "CHOOSE YOUR GAME" heading over the tiles.
        Button& button = AddButton(*area, "Button_Blue", 16, Color::White());
        button.Place({1, 0}, {1, 1}, {-4, -14}, {150, 30});
        // The handler keeps a reference to the screen, so it relies on button and screen belonging
        // to the same scene.
        button.AddClickHandler([&screen] { Open(screen); });
    }
    return nullptr;
}

std::shared_ptr<void> BuildTable(GamePlayScene& scene) {
    TrainingScreen& screen = AddScreen(scene);
    if (Node* band = scene.Table().canvas->Find("LabelsBand")) {
        // Beside the coach's mode button.
        Button& button = AddButton(*band, TablePictures::kButton, 16, Color::FromBytes(60, 30, 0));
        // The anchors span 0.425 - 0.335 = 0.09 of the band's width and 0.96 - 0.04 = 0.92 of its
        // height; the zero sizeDelta adds nothing to that, so the button scales with the band.
        button.SetAnchors({0.335f, 0.04f}, {0.425f, 0.96f});
        button.sizeDelta = {0, 0};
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
