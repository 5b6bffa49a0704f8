#pragma once
#include <string>

#include "platform/ui/Vec2.h"

namespace orv {

namespace platform::ui {
class Button;
class Canvas;
class Image;
class Node;
class Text;
}  // namespace platform::ui

// The look of the table's popups: a dimmed screen that takes every tap, a framed panel with
// a title, and the panel's buttons.
class PopUpPanel {
public:
    // Makes `canvas` a hidden modal layer and returns the panel of `size` with `title`.
    static platform::ui::Image& Build(platform::ui::Canvas& canvas, const std::string& name, platform::ui::Vec2 size,
                                      const std::string& title);
    // A labelled button at the panel's bottom; `x` is its centre from the panel's middle.
    static platform::ui::Button& AddButton(platform::ui::Node& panel, const std::string& name, const std::string& label,
                                           const std::string& picture, float x, float width);
};

}  // namespace orv
