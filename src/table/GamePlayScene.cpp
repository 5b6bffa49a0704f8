/*
 * Opens the table's canvas on the stage and hands it, with the services, to the manager that
 * builds and runs the screen.
 */
#include "table/GamePlayScene.h"

#include "gameui/LayerOrder.h"
#include "table/GamePlaySceneUIManager.h"

namespace orv {

GamePlayScene::GamePlayScene(TableServices services) : Scene(services.stage, kName) {
    platform::ui::Canvas& canvas = AddCanvas(GamePlaySceneUIManager::kCanvas, LayerOrder::kTable);
    // Moved only now, after the base class has read the stage.
    table_ = std::make_unique<GamePlaySceneUIManager>(std::move(services), canvas);
}

GamePlayScene::~GamePlayScene() = default;

std::unique_ptr<platform::ui::Scene> GamePlayScene::Create(const TableServices& services) {
    return std::make_unique<GamePlayScene>(services);
}

}  // namespace orv
