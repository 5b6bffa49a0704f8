#pragma once
#include <array>
#include <string>
#include <string_view>

namespace orv {

// The game's clip set: each field names the audio clip played for it. Callers name the
// field ("tap", "holdCard", "winBright3"); ClipFor resolves it.
struct Sounds {
    std::string buttonClick = "click";
    std::string cardOverTurn = "card_turn";
    std::string tap = "tap";
    std::string holdCard = "hold";
    std::string flopGoodHand = "good_hand";
    std::string win = "win";
    std::array<std::string, 7> winBright{"win_0", "win_1", "win_2", "win_3", "win_4", "win_5", "win_6"};
    std::string backgroundMusic = "music";

    // The clip of field `name`; `name` itself when it is no field (a clip name).
    std::string ClipFor(std::string_view name) const;
};

}  // namespace orv
