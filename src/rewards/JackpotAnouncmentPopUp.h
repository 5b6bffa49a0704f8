#pragma once
#include <cstdint>

#include "gameui/BasePopUp.h"

namespace orv::platform::ui {
class Text;
}

namespace orv {

// The one-time news of the new table layout and the jackpots, with a coin reward for
// players installed before the configured moment. The reward is taken once: its claim time
// is saved in the player record and synced.
class JackpotAnouncmentPopUp : public BasePopUp {
public:
    static constexpr const char* kName = "JackpotAnouncmentPopUp";
    static constexpr const char* kClaim = "JackpotAnouncmentClaim";

    JackpotAnouncmentPopUp();

    // Never claimed, and installed (time known) before the qualifying timestamp.
    static bool QualifyForPresentation();
    // Credits the reward when the player still qualifies; closes the popup in every case.
    void Claim();
    // Reads the configured reward into the label and the coin flight.
    void Setup();
    void OnShow() override { Setup(); }

    uint64_t reward = 0;
    platform::ui::Text* amountLabel = nullptr;
};

}  // namespace orv
