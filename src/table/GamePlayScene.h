#pragma once
#include <memory>

#include "platform/ui/Scene.h"
#include "table/TableServices.h"

namespace orv {

class GamePlaySceneUIManager;

// The scene "GamePlayScene": the table screen on its canvas, hidden until the lobby shows it.
class GamePlayScene : public platform::ui::Scene {
public:
    static constexpr const char* kName = "GamePlayScene";

    explicit GamePlayScene(TableServices services);
    ~GamePlayScene() override;

    // A scene-loader builder for "GamePlayScene" over `services`.
    static std::unique_ptr<platform::ui::Scene> Create(const TableServices& services);

    GamePlaySceneUIManager& Table() { return *table_; }

private:
    std::unique_ptr<GamePlaySceneUIManager> table_;
};

}  // namespace orv
