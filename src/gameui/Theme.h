#pragma once
#include <string>

#include "platform/ui/Color.h"

namespace orv {

namespace platform::ui {
class Node;
}  // namespace platform::ui

// The game's look shared by every screen: the gold of titles and amounts, and the backdrop
// of the lobby and the start-up screens.
class Theme {
public:
    static constexpr platform::ui::Color kGold = platform::ui::Color::FromBytes(255, 214, 90);
    // The backdrop's colours at its top and bottom edges.
    static constexpr platform::ui::Color kBackdropTop = platform::ui::Color::FromBytes(46, 16, 74);
    static constexpr platform::ui::Color kBackdropBottom = platform::ui::Color::FromBytes(10, 8, 30);

    // The backdrop under `parent`, stretched over it: opaque horizontal bands from violet to
    // midnight (cheap to draw, no picture needed).
    static platform::ui::Node& AddBackdrop(platform::ui::Node& parent, const std::string& name);
};

}  // namespace orv
