#pragma once
#include <string>

namespace orv {

namespace platform::ui {
class Canvas;
class Scene;
}  // namespace platform::ui

// A canvas for popups over a screen, laid out on the 1280x720 reference and expanded to
// fill any shape of screen.
class PopUpLayer {
public:
    static platform::ui::Canvas& Add(platform::ui::Scene& scene, std::string name, int sortOrder);
};

}  // namespace orv
