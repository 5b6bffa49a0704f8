#pragma once

namespace orv {

// The lobby screen.
class ILobbyScreen {
public:
    virtual ~ILobbyScreen() = default;
    virtual void Display(bool showShopEntry, bool showMainMenu) = 0;
};

}  // namespace orv
