#pragma once
#include <string>

#include "platform/ui/Vec2.h"

namespace orv {

namespace platform::ui {
class Button;
class Image;
class Node;
class Text;
}  // namespace platform::ui

class BasePopUp;

// The look of the table's popups: a framed panel with a title in the popup's content, and
// the panel's buttons.
class PopUpPanel {
public:
    // Sizes the popup's content to `size` and returns its panel, titled `title`.
    static platform::ui::Image& Build(BasePopUp& popup, const std::string& name, platform::ui::Vec2 size,
                                      const std::string& title);
    // The panel's wrapped, centred body text (size 24), `lineSpacing` apart.
    static platform::ui::Text& AddText(platform::ui::Node& panel, const std::string& name, float lineSpacing);
    // A labelled button at the panel's bottom; `x` is its centre from the panel's middle.
    static platform::ui::Button& AddButton(platform::ui::Node& panel, const std::string& name, const std::string& label,
                                           const std::string& picture, float x, float width);
};

}  // namespace orv
