#pragma once
#include "platform/ui/PictureRegistry.h"

namespace orv {

// The lobby's pictures, drawn once: "Lobby_TileFrame" and "Lobby_TileFill" (a variant
// tile's gold frame and its fill, tinted per variant; both sliced), "Lobby_TileGlow",
// "Lobby_BalanceBox" (sliced), "Lobby_Glow" (the soft light behind the title),
// "Lobby_DotActive", "Lobby_DotInactive", "Lobby_Arrow" (points right), "Lobby_Gear",
// "Lobby_Cart", "Lobby_Coin" (a flying coin) and "Lobby_Halo" (the balance box pulse).
class LobbyPictures {
public:
    // Draws them unless already registered.
    static void Register(platform::ui::PictureRegistry& pictures, platform::ui::Renderer& renderer);
};

}  // namespace orv
