/*
 * Builds the debug menu's buttons and texts with one shared look and returns each new node, so the
 * caller can keep it and change its picture or text later.
 */
#include "debug/DebugWidgets.h"

namespace orv::DebugWidgets {

using namespace platform::ui;

Button& AddButton(Node& parent, const std::string& name, const std::string& label, Vec2 position, Vec2 size,
                  std::function<void()> onClick, const char* picture) {
    Button& b = parent.Add<Button>(name, picture);
    b.type = Image::Type::Sliced;
    b.borderScale = 0.5f;
    b.Place({0, 0}, {0, 0}, position, size);
    // The label's node name derives from the button's: "DebugClose" gets "DebugCloseLabel".
    AddCenteredLabel(b, name + "Label", label, 20);
    b.AddClickHandler(std::move(onClick));
    return b;
}

Text& AddText(Node& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size, int fontSize) {
    Text& t = parent.Add<Text>(name, text, fontSize);
    t.vAlign = Text::VAlign::Middle;
    t.Place({0, 0}, {0, 0}, position, size);
    return t;
}

}  // namespace orv::DebugWidgets
