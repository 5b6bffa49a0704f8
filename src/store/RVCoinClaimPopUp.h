#pragma once
#include <cstdint>
#include <string>

#include "gameui/BasePopUp.h"
#include "platform/runtime/Runtime.h"

namespace orv {

namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

// Shows the coins of a watched rewarded video; the extended layout offers another video
// with the streak bonus, the simple one only the claim. The coins are credited when a
// video ends; the claim animates them. One instance (instance). Main thread only.
class RVCoinClaimPopUp : public BasePopUp {
public:
    RVCoinClaimPopUp();
    ~RVCoinClaimPopUp() override;

    inline static RVCoinClaimPopUp* instance = nullptr;

    // presentExtended from the configuration and the ads' readiness.
    void SetupWindows();
    // After a video that paid `reward`: credits a waiting streak bonus, then opens (0.17 s later).
    void Present(uint64_t reward);
    void WatchAnotherAd();
    void ClaimReward();

    uint64_t reward = 0;
    uint64_t givenReward = 0;
    uint64_t bonusToApply = 0;
    bool presentExtended = false;
    bool isSecondWatch = false;

    platform::ui::Text* simpleLabel = nullptr;
    platform::ui::Text* extendedLabel = nullptr;
    platform::ui::Button* watchButton = nullptr;
    platform::ui::Button* claimButton = nullptr;

private:
    void ShowLayout();
    platform::Runtime::Registration presentDelay_;
};

}  // namespace orv
