#pragma once
#include "lobby/BasePopUp.h"

namespace orv {

// Tells the player the game needs an internet connection and waits with them; it has no
// button, the start-up closes it when the connection is back.
class OfflinePopUp : public BasePopUp {
public:
    static constexpr const char* kTitle = "No Internet Connection";
    static constexpr const char* kMessage =
        "Orvanta needs an internet connection to start.\nPlease check your connection. "
        "The game continues as soon as it is back.";

    OfflinePopUp();
};

}  // namespace orv
