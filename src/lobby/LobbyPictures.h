#pragma once
#include <string>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/PictureRegistry.h"

namespace orv {

// The lobby's pictures, drawn once: "Lobby_TileFrame" and "Lobby_TileFill" (a variant
// tile's gold frame and its fill, tinted per variant; both sliced),
// "Lobby_BalanceBox" (sliced), "Lobby_Glow" (the soft light behind the title),
// "Lobby_DotActive", "Lobby_DotInactive", "Lobby_Arrow" (points right), "Lobby_Gear",
// "Lobby_Cart", "Lobby_CoinSpin0".."3" (a flying coin's spin) and "Lobby_Halo" (the
// balance box pulse).
class LobbyPictures {
public:
    // Draws them unless already registered.
    static void Register(platform::ui::PictureRegistry& pictures, platform::ui::Renderer& renderer);

    // A fan of cards drawn once into one picture (turning pictures each frame is what the
    // software renderer is slowest at): the cards side by side, kFanSpread card widths
    // apart, turned kFanAngle degrees more each and dropped kFanDrop card heights at the
    // sides. The picture is kFanWidth by kFanHeight card sizes.
    static std::string FanPicture(const std::string& key);
    static void RegisterFan(platform::ui::PictureRegistry& pictures, platform::ui::Renderer& renderer,
                            const std::string& key, const std::vector<platform::ui::Bitmap>& cards);
    static constexpr float kFanSpread = 0.65f;
    static constexpr float kFanAngle = 12;
    static constexpr float kFanDrop = 0.05f;
    static constexpr float kFanWidth = 2.9f;
    static constexpr float kFanHeight = 1.3f;
};

}  // namespace orv
