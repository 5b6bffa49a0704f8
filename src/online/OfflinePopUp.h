#pragma once
#include "gameui/BasePopUp.h"
#include "playerdata/EventSubscription.h"

namespace orv {

// Tells the player the game needs an internet connection and waits with them; it has no
// button. The start-up opens and closes it itself; elsewhere Start() makes it follow the
// connection state.
class OfflinePopUp : public BasePopUp {
public:
    static constexpr const char* kTitle = "No Internet Connection";
    static constexpr const char* kMessage =
        "Orvanta needs an internet connection to start.\nPlease check your connection. "
        "The game continues as soon as it is back.";

    OfflinePopUp();

    // Follows the connection from now on, beginning with its current state.
    void Start();
    // Passes the result of the connection check to OnConnectionStatusChange.
    void CheckInternet();
    // Closes when connected and showing, opens when offline and hidden.
    void OnConnectionStatusChange(bool isConnected);

private:
    EventSubscription connection_;
};

}  // namespace orv
