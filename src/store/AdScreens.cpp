/*
 * Connects ads to the running game: a credited reward reaches the popup through a callback on the
 * ads manager, and an extension registered for the menu scene adds that popup and the lobby's
 * video button.
 */
#include "store/AdScreens.h"

#include "gameui/LayerOrder.h"
#include "gameui/PopUpLayer.h"
#include "lobby/LobbyMounts.h"
#include "lobby/MenuScene.h"
#include "platform/sdk/SandboxAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SceneManager.h"
#include "store/OrvAdsManager.h"
#include "store/RVCoinClaimPopUp.h"
#include "store/RVPresentButton.h"

namespace orv {

using namespace platform::ui;

AdScreens::AdScreens(Stage& stage, SceneManager& scenes, platform::SandboxAdNetwork& network, OrvAdsManager& ads)
    : ads_(ads), screen_(stage, network), debugger_(stage, network) {
    // The popup is looked up when a reward arrives, so with no instance nothing is presented.
    ads_.presentReward = [](uint64_t amount) {
        if (RVCoinClaimPopUp::instance) RVCoinClaimPopUp::instance->Present(amount);
    };
    scenes.Extend(MenuScene::kName, [](Scene& scene) -> std::shared_ptr<void> {
        // The reward popup has a canvas of its own, so it also opens over the table.
        PopUpLayer::Add(scene, kPopUpCanvas, LayerOrder::kRewardedVideoPopUp).Add<RVCoinClaimPopUp>();
        if (auto* menu = dynamic_cast<MenuScene*>(&scene)) {
            if (const MountPoints::Slot* slot = menu->Controller().mounts.Find(LobbyMounts::kVideo))
                slot->Add<RVPresentButton>(kLobbyButton);
        }
        return nullptr;
    });
}

// The manager is held by reference, so it has to outlive this object.
AdScreens::~AdScreens() { ads_.presentReward = nullptr; }

}  // namespace orv
