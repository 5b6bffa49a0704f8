#pragma once
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Text.h"

namespace orv {

namespace platform::ui {
class Button;
class Image;
class Node;
}  // namespace platform::ui

class GamePlayTopBarController;

// One paytable column: its row texts in equal rows, the marker of the highlighted row and,
// for a value column, the tap target behind it (which also carries the column's colour).
class GamePlayLabelColumn {
public:
    // Builds inside `column`; a tappable column gets a button named `name`.
    GamePlayLabelColumn(platform::ui::Node& column, const std::string& name, bool tappable,
                        platform::ui::Text::HAlign align, int fontSize);

    // Replaces the row texts with `labels`, top first, in `colour`.
    void CreateLabels(const std::vector<std::string>& labels, platform::ui::Color colour);
    // -1 hides the marker; any other row shows it behind that row.
    void SetSelectedLine(int line);
    // The largest font size up to `upTo` (and the column's own times `growth`) at which
    // every row text fits its row, by the last layout.
    int FitSize(platform::ui::UiContext& ctx, int upTo, float growth = 1);
    void SetFontSize(int size);

    platform::ui::Node* root;
    platform::ui::Button* button = nullptr;
    platform::ui::Image* marker = nullptr;
    std::vector<platform::ui::Text*> texts;
    int selectedLine = -1;
    GamePlayTopBarController* controller = nullptr;

private:
    void PlaceRow(platform::ui::Node& node, size_t row) const;

    platform::ui::Node* rows_;
    platform::ui::Text::HAlign align_;
    int fontSize_;
};

}  // namespace orv
