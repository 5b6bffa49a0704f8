#pragma once
#include <memory>

#include "platform/sdk/SandboxAdScreen.h"
#include "platform/sdk/SandboxMediationDebugger.h"

namespace orv {

class OrvAdsManager;

namespace platform {
class SandboxAdNetwork;
}

namespace platform::ui {
class SceneManager;
class Stage;
}  // namespace platform::ui

// The ads in the running game: the sandbox network's full-screen ad over every canvas and
// its debugging screen, the rewarded-video button in the lobby's bottom-row video slot, and the
// reward popup (over the lobby and the table) that a watched video opens.
class AdScreens {
public:
    static constexpr const char* kPopUpCanvas = "RVCoinClaimCanvas";
    static constexpr const char* kLobbyButton = "RVPresentButton";

    AdScreens(platform::ui::Stage& stage, platform::ui::SceneManager& scenes, platform::SandboxAdNetwork& network,
              OrvAdsManager& ads);
    ~AdScreens();
    AdScreens(const AdScreens&) = delete;
    AdScreens& operator=(const AdScreens&) = delete;

private:
    OrvAdsManager& ads_;
    platform::SandboxAdScreen screen_;
    platform::SandboxMediationDebugger debugger_;
};

}  // namespace orv
