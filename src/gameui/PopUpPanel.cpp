/*
 * Builds the parts of a popup from shared styling: Build comes first and returns the panel, to
 * which AddText and AddButton then add children. Vertical anchors count downwards, 0 being the top
 * edge and 1 the bottom.
 */
#include "gameui/PopUpPanel.h"

#include "gameui/BasePopUp.h"
#include "gameui/TablePictures.h"
#include "gameui/Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace orv {

using namespace platform::ui;

Image& PopUpPanel::Build(BasePopUp& popup, const std::string& name, Vec2 size, const std::string& title) {
    popup.content->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    Image& panel = popup.content->Add<Image>(name, TablePictures::kPopUpPanel);
    panel.type = Image::Type::Sliced;
    panel.borderScale = 0.6f;
    // The panel takes taps itself, so they do not fall through to what lies beneath.
    panel.raycastTarget = true;
    panel.Stretch();
    Text& heading = panel.Add<Text>(name + "Title", title, 34);
    heading.bold = true;
    heading.color = Theme::kGold;
    heading.hAlign = Text::HAlign::Center;
    heading.vAlign = Text::VAlign::Middle;
    heading.SetAnchors({0, 0}, {1, 0});
    heading.pivot = {0.5f, 0};
    heading.anchoredPosition = {0, 18};
    // The width is relative to the stretched anchors: on a 600 wide panel the title is 560 wide,
    // leaving 20 at each side.
    heading.sizeDelta = {-40, 48};
    return panel;
}

// The text comes back empty and without a rectangle, so the caller fills and places it.
Text& PopUpPanel::AddText(Node& panel, const std::string& name, float lineSpacing) {
    Text& text = panel.Add<Text>(name, "", 24);
    text.wrap = true;
    text.hAlign = Text::HAlign::Center;
    text.vAlign = Text::VAlign::Middle;
    text.lineSpacing = lineSpacing;
    return text;
}

Button& PopUpPanel::AddButton(Node& panel, const std::string& name, const std::string& label, const std::string& picture,
                              float x, float width) {
    Button& button = panel.Add<Button>(name, picture);
    button.type = Image::Type::Sliced;
    button.borderScale = 0.5f;
    // The bottom edge sits 22 above the panel's, so the button spans 22 to 86 from the bottom.
    button.Place({0.5f, 1}, {0.5f, 1}, {x, -22}, {width, 64});
    Text& text = button.Add<Text>(name + "Label", label, 24);
    text.bold = true;
    text.color = Color::FromBytes(60, 30, 0);
    text.hAlign = Text::HAlign::Center;
    text.vAlign = Text::VAlign::Middle;
    text.Stretch();
    return button;
}

}  // namespace orv
