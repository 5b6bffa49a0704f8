#include "store/StoreScreens.h"

#include "gameui/LayerOrder.h"
#include "gameui/PopUpLayer.h"
#include "gameui/PortraitPopUpFitter.h"
#include "lobby/LobbyMounts.h"
#include "lobby/MenuScene.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/SandboxStore.h"
#include "platform/sdk/SandboxStoreSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneManager.h"
#include "platform/ui/Text.h"
#include "rewards/PopUpsHelper.h"
#include "store/IAPDarkOverlay.h"
#include "store/PayingUserElementDestroyer.h"
#include "store/SalePopUp.h"
#include "store/ShopPopUp.h"
#include "store/StorePanel.h"
#include "store/StoreVisibilityController.h"

namespace orv {

namespace {

// What the lobby's build keeps: the popups' slots in the popup sequences, and the watch that
// shows the store's popups with the lobby's canvas, as if they were on it.
struct LobbyStore {
    SalePopUp* sale = nullptr;
    platform::Runtime::Registration lobbyWatch;
    ~LobbyStore() {
        PopUpsHelper* helper = PopUpsHelper::Instance;
        if (!helper || helper->salePopUp != sale) return;
        helper->salePopUp = nullptr;
        helper->isStoreVisible = nullptr;
    }
};

// The lobby scene's store parts; they are nodes of the scene's canvases.
std::shared_ptr<void> BuildLobbyStore(platform::ui::Scene& scene) {
    auto* menu = dynamic_cast<MenuScene*>(&scene);
    if (!menu) return nullptr;
    MainMenuSceneController& lobby = menu->Controller();
    lobby.canvas->Add<StorePanel>(lobby);
    // A ribbon on the lobby's store button for players who still see ads.
    if (const MountPoints::Slot* badge = lobby.mounts.Find(LobbyMounts::kStoreBadge)) {
        auto& tag = badge->Add<PayingUserElementDestroyer>("RemoveAdsTag");
        auto& ribbon = tag.Add<platform::ui::Image>("RemoveAdsRibbon", "Button_Red");
        ribbon.type = platform::ui::Image::Type::Sliced;
        ribbon.borderScale = 0.3f;
        ribbon.Stretch();
        platform::ui::Text& label = platform::ui::AddCenteredLabel(ribbon, "RemoveAdsLabel", "NO ADS", 13);
        label.bold = true;
    }

    auto parts = std::make_shared<LobbyStore>();
    platform::ui::Canvas& popUps = PopUpLayer::Add(scene, StoreScreens::kPopUpCanvas, LayerOrder::kStorePopUps);
    parts->sale = &popUps.Add<SalePopUp>();
    popUps.Add<ShopPopUp>();  // over the sale popup, which opens it
    popUps.Add<PortraitPopUpFitter>();
    if (PopUpsHelper* helper = PopUpsHelper::Instance) {
        helper->salePopUp = parts->sale;
        helper->isStoreVisible = [] { return StoreVisibilityController::isStoreVisible; };
    }
    platform::ui::Canvas* lobbyCanvas = lobby.canvas;
    popUps.shown = lobbyCanvas->shown;
    if (platform::Runtime* runtime = platform::Runtime::Current())
        parts->lobbyWatch = runtime->OnUpdate([lobbyCanvas, &popUps] { popUps.shown = lobbyCanvas->shown; });

    PopUpLayer::Add(scene, StoreScreens::kOverlayCanvas, LayerOrder::kPurchaseOverlay).Add<IAPDarkOverlay>();
    return parts;
}

}  // namespace

StoreScreens::StoreScreens(platform::ui::Stage& stage, platform::ui::SceneManager& scenes, platform::SandboxStore& store)
    : store_(store), sheet_(std::make_unique<platform::SandboxStoreSheet>(stage)) {
    store_.SetSheetPresenter([sheet = sheet_.get()](const platform::StoreProduct& product, std::function<void(bool)> answer) {
        sheet->Present(product, std::move(answer));
    });
    scenes.Extend(MenuScene::kName, BuildLobbyStore);
}

StoreScreens::~StoreScreens() { store_.SetSheetPresenter(nullptr); }

}  // namespace orv
