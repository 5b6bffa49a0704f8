#include "lobby/MenuScene.h"

namespace orv {

MenuScene::MenuScene(platform::ui::Stage& stage, LobbyServices services)
    : Scene(stage, kName),
      controller_(std::make_unique<MainMenuSceneController>(std::move(services),
                                                            AddCanvas(MainMenuSceneController::kCanvas, kSortOrder))) {}

MenuScene::~MenuScene() = default;

}  // namespace orv
