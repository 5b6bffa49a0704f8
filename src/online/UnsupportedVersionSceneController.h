#pragma once
#include <string>

#include "platform/ui/Scene.h"
#include "rules/StaticDefines.h"

namespace orv {

// The scene shown instead of the game when the remote configuration no longer supports
// this version: a message and a button that opens the game's store page.
class UnsupportedVersionSceneController : public platform::ui::Scene {
public:
    static constexpr const char* kSceneName = "UnsupportedVersionScene";
    static constexpr const char* kTitle = "Update Required";
    static constexpr const char* kMessage =
        "This version of Orvanta is no longer supported.\nPlease update to the latest version to keep playing. "
        "Your coins and progress are kept.";

    explicit UnsupportedVersionSceneController(platform::ui::Stage& stage);

    // Opens the store page through the device's URL opener.
    void OpenAppStore();
    // The store page: the prefix followed by the application identifier.
    std::string StorePageUrl() const;

    // The build's store page setting unless replaced.
    std::string storePageUrlPrefix{StaticDefines::storePageUrlPrefix};
};

}  // namespace orv
