#pragma once
#include <memory>

#include "gameui/BasePopUp.h"

namespace orv::platform::ui {
class Text;
}

namespace orv {

class EpicJackpotRemainingTimeTimer;
class JackpotHeaderComponent;
class JackpotLabel;

// The news that an epic jackpot runs: its running amount and the time left.
//
// Stable node names: "EpicJackpotAnouncmentPopUp", "EpicJackpotAnouncmentAmount",
// "EpicJackpotAnouncmentTimer", "EpicJackpotAnouncmentOk".
class EpicJackpotAnouncmentPopUp : public BasePopUp {
public:
    static constexpr const char* kName = "EpicJackpotAnouncmentPopUp";
    static constexpr const char* kAmount = "EpicJackpotAnouncmentAmount";
    static constexpr const char* kTimer = "EpicJackpotAnouncmentTimer";
    static constexpr const char* kOk = "EpicJackpotAnouncmentOk";

    EpicJackpotAnouncmentPopUp();
    ~EpicJackpotAnouncmentPopUp() override;

    void OnShow() override;
    void OnHide() override;

    JackpotHeaderComponent* header = nullptr;
    platform::ui::Text* amount = nullptr;
    EpicJackpotRemainingTimeTimer* timer = nullptr;

private:
    std::unique_ptr<JackpotLabel> running_;
};

}  // namespace orv
