/*
 * Formats a coin amount and adds the label for it; the label starts empty, so the caller sets its
 * text.
 */
#include "rewards/GrantPanel.h"

#include "gameui/Utils.h"
#include "platform/ui/Text.h"

namespace orv {

using platform::ui::Text;

std::string GrantPanel::CoinCountText(uint64_t coins) {
    return "<sprite=0> " + Utils::FormatAsUSCurrency(coins, false, false, false);
}

Text& GrantPanel::AddCoinCount(platform::ui::Node& panel, const std::string& name) {
    Text& label = panel.Add<Text>(name, "", 40);
    label.bold = true;
    label.hAlign = Text::HAlign::Center;
    label.vAlign = Text::VAlign::Middle;
    label.SetAnchors({0, 0.5f}, {1, 0.5f});
    // The anchors span the panel's width, so -40 means 40 less than that: 600 on a 640 wide panel.
    label.sizeDelta = {-40, 56};
    label.anchoredPosition = {0, 20};
    return label;
}

}  // namespace orv
