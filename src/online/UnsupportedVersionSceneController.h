#pragma once
#include <string>

#include "platform/ui/Scene.h"

namespace orv {

// The scene shown instead of the game when the remote configuration no longer supports
// this version: a message and a button that opens the game's store page.
class UnsupportedVersionSceneController : public platform::ui::Scene {
public:
    static constexpr const char* kSceneName = "UnsupportedVersionScene";
    static constexpr const char* kApplicationIdentifier = "com.quillon.orvanta";
    static constexpr const char* kTitle = "Update Required";
    static constexpr const char* kMessage =
        "This version of Orvanta is no longer supported.\nPlease update to the latest version to keep playing. "
        "Your coins and progress are kept.";

    explicit UnsupportedVersionSceneController(platform::ui::Stage& stage);

    // Opens the store page through the device's URL opener.
    void OpenAppStore();
    // The store page: the prefix, "/store/apps/details" and the application identifier.
    std::string StorePageUrl() const;

    std::string storePageUrlPrefix = "https://play.google.com";
};

}  // namespace orv
