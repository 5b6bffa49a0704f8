#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace orv {

namespace platform {
class Runtime;
namespace ui {
class PictureRegistry;
class Renderer;
class Stage;
}  // namespace ui
}  // namespace platform

// What the settings panel, the support mail and the rating prompt are built from. Without
// a renderer their pictures are not drawn (tests). Empty functions leave their feature out:
// no restore, no player id, always offline.
struct SettingsServices {
    platform::Runtime& runtime;
    platform::ui::Stage& stage;
    platform::ui::PictureRegistry& pictures;
    platform::ui::Renderer* renderer = nullptr;
    // The application version ("1.0.0") and the version text shown and mailed ("1.0.0(1.0.0)").
    std::string appVersion;
    std::string versionText;
    // The device model named in the support mail.
    std::string deviceModel;
    // The support address and the store page prefix (build settings, see SettingsSliderController).
    std::string supportAddress;
    std::string storePageUrlPrefix;
    // The cloud platform's id of the signed-in player.
    std::function<std::string()> playerId;
    std::function<void()> restorePurchases;
    // Refreshes the connection state and reports it.
    std::function<bool()> checkConnection;
    // US cents as a number with thousands separators and two decimals ("1,234.50").
    std::function<std::string(uint64_t cents)> formatCents;
};

}  // namespace orv
