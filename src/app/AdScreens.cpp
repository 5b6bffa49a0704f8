/*
 * Connects the ad manager to the screens that show ads and rewards. The constructor hooks the
 * manager's reward callback to the popup and extends the menu scene with that popup and the video
 * button; the destructor takes the callback away again.
 */
#include "app/AdScreens.h"

#include "app/LobbyBottomRow.h"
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
    : ads_(ads), screen_(services.stage, network), debugger_(services.stage, network) {
    ads_.presentReward = [](uint64_t amount) {
        // The popup exists only once its scene has built it; without one, the amount is not shown.
        if (RVCoinClaimPopUp::instance) RVCoinClaimPopUp::instance->Present(amount);
    };
    services.scenes.Extend(MenuScene::kName, [](Scene& scene) -> std::shared_ptr<void> {
        // The reward popup has a canvas of its own, so it also opens over the table.
        Canvas& canvas = scene.AddCanvas(kPopUpCanvas, kPopUpSortOrder);
        canvas.referenceSize = {1280, 720};
        canvas.expand = true;
        canvas.Add<RVCoinClaimPopUp>();
        // The right end of the lobby's bottom row.
        if (Canvas* menu = scene.FindCanvas(MainMenuSceneController::kCanvas)) {
            namespace row = LobbyBottomRow;
            // If the canvas or its safe area is not found, the button is left out and the popup
            // still works.
            if (Node* safeArea = menu->Find("MenuSafeArea"))
                safeArea->Add<RVPresentButton>(kLobbyButton)
                    .Place({1, 1}, {1, 1}, {0, row::kBottom}, {row::kVideoWidth, row::kHeight});
        }
        return nullptr;
    });
}

// The manager is only referenced here and may live longer, so its hook is emptied.
AdScreens::~AdScreens() { ads_.presentReward = nullptr; }

}  // namespace orv
