#pragma once
#include <functional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

namespace orv::DebugWidgets {

// A stock-picture button with a centred label, placed at the parent's top-left corner.
platform::ui::Button& AddButton(platform::ui::Node& parent, const std::string& name, const std::string& label,
                                platform::ui::Vec2 position, platform::ui::Vec2 size, std::function<void()> onClick,
                                const char* picture = "Button_Blue");
// A left-aligned text at the parent's top-left corner.
platform::ui::Text& AddText(platform::ui::Node& parent, const std::string& name, const std::string& text,
                            platform::ui::Vec2 position, platform::ui::Vec2 size, int fontSize = 22);

}  // namespace orv::DebugWidgets
