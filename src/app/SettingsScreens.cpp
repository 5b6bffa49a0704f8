/*
 * Supplies the settings scene with what it needs from the rest of the game: fixed texts gathered
 * when its settings are built, and callbacks that look up the online and store singletons only
 * when called.
 */
#include "app/SettingsScreens.h"

#include <SDL.h>

#include <fstream>

#include "gameui/Utils.h"
#include "lobby/FeedbackMail.h"
#include "lobby/RateMePopUp.h"
#include "lobby/SettingsSliderScene.h"
#include "online/BackendHandler.h"
#include "online/BuildVersion.h"
#include "online/ConnectivityManager.h"
#include "platform/cloud/CloudService.h"
#include "store/OrvIAPHandler.h"

namespace orv {

// The product name comes from a file Linux offers; if it cannot be opened or its first line is
// empty, SDL's platform name is returned instead.
std::string SettingsScreens::DeviceModel() {
    std::ifstream product("/sys/class/dmi/id/product_name");
    std::string name;
    if (product && std::getline(product, name) && !name.empty()) return name;
    return SDL_GetPlatform();
}

void SettingsScreens::Install(AppServices& services) {
    AppServices& s = services;
    // The lambda keeps a reference to the caller's services, which must outlive its last call.
    SettingsSliderScene::Install(s.scenes, [&s](platform::ui::Stage& stage) {
        // Used twice in versionText: "1.2" would show as "1.2(1.2)".
        const std::string version = BuildVersion::Current().buildVersion;
        SettingsServices settings{
            .runtime = s.runtime,
            .stage = stage,
            .pictures = s.pictures,
            .renderer = &s.renderer,
            .appVersion = version,
            .versionText = version + "(" + version + ")",
            .deviceModel = DeviceModel(),
            .supportAddress = FeedbackMail::DefaultSupportAddress(),
            .storePageUrlPrefix = RateMePopUp::DefaultStorePageUrlPrefix(),
            .playerId = [] { return BackendHandler::HasInstance() ? BackendHandler::Instance().Cloud().PlayerId() : std::string(); },
            .restorePurchases =
                [] {
                    // Without a purchase handler the request does nothing.
                    if (OrvIAPHandler::Instance) OrvIAPHandler::Instance->RestorePurchases();
                },
            .checkConnection = [] { return ConnectivityManager::CheckInternetConnectionManualy(); },
            .formatCents = [](uint64_t cents) { return Utils::FormatAsUSCurrency(cents, true, false, true); }};
        return settings;
    });
}

}  // namespace orv
