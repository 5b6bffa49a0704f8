#include "app/AdScreens.h"

#include "lobby/MenuScene.h"
#include "platform/sdk/SandboxAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SceneManager.h"
#include "store/OrvAdsManager.h"
#include "store/RVCoinClaimPopUp.h"
#include "store/RVPresentButton.h"

namespace orv {

using namespace platform::ui;

AdScreens::AdScreens(AppServices& services, platform::SandboxAdNetwork& network, OrvAdsManager& ads)
    : ads_(ads), screen_(services.stage, network) {
    ads_.presentReward = [](uint64_t amount) {
        if (RVCoinClaimPopUp::instance) RVCoinClaimPopUp::instance->Present(amount);
    };
    services.scenes.Extend(MenuScene::kName, [](Scene& scene) -> std::shared_ptr<void> {
        // The reward popup has a canvas of its own, so it also opens over the table.
        Canvas& canvas = scene.AddCanvas(kPopUpCanvas, kPopUpSortOrder);
        canvas.referenceSize = {1280, 720};
        canvas.expand = true;
        canvas.Add<RVCoinClaimPopUp>();
        if (Node* bar = scene.FindCanvas(MainMenuSceneController::kCanvas)->Find("BottomBar"))
            bar->Add<RVPresentButton>(kLobbyButton).Place({0, 0.5f}, {0, 0.5f}, {0, -12}, {230, 46});
        return nullptr;
    });
}

AdScreens::~AdScreens() { ads_.presentReward = nullptr; }

}  // namespace orv
