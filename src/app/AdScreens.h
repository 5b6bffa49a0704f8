#pragma once
#include <memory>

#include "app/AppCore.h"
#include "platform/sdk/SandboxAdScreen.h"
#include "platform/sdk/SandboxMediationDebugger.h"

namespace orv {

class OrvAdsManager;

namespace platform {
class SandboxAdNetwork;
}

// The ads in the running game: the sandbox network's full-screen ad over every canvas and
// its debugging screen, the rewarded-video button at the lobby's bottom right, and the
// reward popup (over the lobby and the table) that a watched video opens.
class AdScreens {
public:
    static constexpr const char* kPopUpCanvas = "RVCoinClaimCanvas";
    static constexpr int kPopUpSortOrder = 400;
    static constexpr const char* kLobbyButton = "RVPresentButton";

    AdScreens(AppServices& services, platform::SandboxAdNetwork& network, OrvAdsManager& ads);
    ~AdScreens();
    AdScreens(const AdScreens&) = delete;
    AdScreens& operator=(const AdScreens&) = delete;

private:
    OrvAdsManager& ads_;
    platform::SandboxAdScreen screen_;
    platform::SandboxMediationDebugger debugger_;
};

}  // namespace orv
