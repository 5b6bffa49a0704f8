#pragma once
#include "gameui/BasePopUp.h"
#include "table/ICollectReminder.h"

namespace orv::platform::ui {
class Button;
}

namespace orv {

// The table's reminder that the hourly bonus waits in the store; Collect closes it and
// then opens the store, Later only closes it. Shown at most once per MinTimeBetweenCollectReminder.
class BonusReadyPopUp : public BasePopUp, public ICollectReminder {
public:
    static constexpr const char* kTitle = "Your Bonus Is Ready!";
    static constexpr const char* kMessage = "Free coins are waiting for you in the store.";
    static constexpr const char* kButton = "BonusReadyCollectButton";
    static constexpr const char* kCloseButton = "BonusReadyLaterButton";

    BonusReadyPopUp();

    // Closes the popup; once closed, the table fades out to the lobby's store view.
    void OnClick();
    void PromptCollectIfBonusReady() override;

    platform::ui::Button* collectButton = nullptr;
};

}  // namespace orv
