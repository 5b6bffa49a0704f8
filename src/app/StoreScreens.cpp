/*
 * Connects the sandbox store to the game's interface. The constructor creates the purchase sheet
 * on the stage, gives the store a presenter that opens it, and registers a builder under the lobby
 * scene's name. The builder adds the store panel, the ribbon on the store button and a dark
 * overlay on its own canvas; it works only from the scene it is given and keeps no pointer to
 * StoreScreens.
 */
#include "app/StoreScreens.h"

#include "lobby/MenuScene.h"
#include "platform/sdk/SandboxStore.h"
#include "platform/sdk/SandboxStoreSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/IAPDarkOverlay.h"
#include "store/PayingUserElementDestroyer.h"
#include "store/StorePanel.h"

namespace orv {

namespace {

// The lobby scene's store parts; they are nodes of the scene's canvases.
std::shared_ptr<void> BuildLobbyStore(platform::ui::Scene& scene) {
    auto* menu = dynamic_cast<MenuScene*>(&scene);
    if (!menu) return nullptr;
    MainMenuSceneController& lobby = menu->Controller();
    lobby.canvas->Add<StorePanel>(lobby);
    // A ribbon on the lobby's store button for players who still see ads.
    auto& tag = lobby.storeButton->Add<PayingUserElementDestroyer>("RemoveAdsTag");
    tag.Place({1, 0}, {0.5f, 0.5f}, {-50, 0}, {84, 24});
    auto& ribbon = tag.Add<platform::ui::Image>("RemoveAdsRibbon", "Button_Red");
    ribbon.type = platform::ui::Image::Type::Sliced;
    ribbon.borderScale = 0.3f;
    ribbon.Stretch();
    platform::ui::Text& label = platform::ui::AddCenteredLabel(ribbon, "RemoveAdsLabel", "NO ADS", 13);
    label.bold = true;
    platform::ui::Canvas& overlay = scene.AddCanvas(StoreScreens::kOverlayCanvas, StoreScreens::kOverlaySortOrder);
    overlay.referenceSize = {1280, 720};
    overlay.expand = true;
    overlay.Add<IAPDarkOverlay>();
    return nullptr;
}

}  // namespace

StoreScreens::StoreScreens(AppServices& services, platform::SandboxStore& store)
    : store_(store), sheet_(std::make_unique<platform::SandboxStoreSheet>(services.stage)) {
    // The presenter holds a raw pointer to the sheet that sheet_ owns, so the store must not keep
    // it longer than this object lives.
    store_.SetSheetPresenter([sheet = sheet_.get()](const platform::StoreProduct& product, std::function<void(bool)> answer) {
        sheet->Present(product, std::move(answer));
    });
    services.scenes.Extend(MenuScene::kName, BuildLobbyStore);
}

// The body runs before the members are destroyed, so the presenter is gone while the sheet still
// exists.
StoreScreens::~StoreScreens() { store_.SetSheetPresenter(nullptr); }

}  // namespace orv
