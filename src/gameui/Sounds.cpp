/*
 * Turns a field name into the clip stored in that field by comparing it with the field names in
 * turn; an unmatched name comes back unchanged.
 */
#include "gameui/Sounds.h"

namespace orv {

std::string Sounds::ClipFor(std::string_view name) const {
    if (name == "buttonClick") return buttonClick;
    if (name == "cardOverTurn") return cardOverTurn;
    if (name == "tap") return tap;
    if (name == "holdCard") return holdCard;
    if (name == "flopGoodHand") return flopGoodHand;
    if (name == "win") return win;
    if (name == "backgroundMusic") return backgroundMusic;
    constexpr std::string_view kWinBright = "winBright";
    if (name.size() == kWinBright.size() + 1 && name.starts_with(kWinBright)) {
        char digit = name.back();
        // "winBright3" gives winBright[3]. With seven entries the digits 0 to 6 pass, while
        // "winBright7" falls through and is returned as a clip name.
        if (digit >= '0' && digit < '0' + static_cast<char>(winBright.size())) return winBright[digit - '0'];
    }
    return std::string(name);
}

}  // namespace orv
