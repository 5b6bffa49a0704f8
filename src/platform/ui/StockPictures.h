#pragma once
#include "platform/ui/PictureRegistry.h"

namespace orv::platform::ui {

// The UI's own pictures, drawn at start-up: sliced buttons ("Button_Green", "Button_Blue",
// "Button_Red", "Button_Grey"), "Panel", "ProgressBar_Back", "ProgressBar_Fill", icons
// ("Icon_Coin", "Icon_Star", "Icon_Heart", "Icon_Gem"), "Particle_Spark". The icons form
// the inline-picture sheet in that order (<sprite=0> is the coin).
class StockPictures {
public:
    static void Register(PictureRegistry& pictures, Renderer& renderer);
};

}  // namespace orv::platform::ui
