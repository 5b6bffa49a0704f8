#pragma once
#include <vector>

#include "gameui/UILayoutConstraint.h"
#include "platform/ui/Node.h"

namespace orv {

// Sizes the lobby's variant grid: `rows` rows (two in landscape) filling the height of
// the grid's parent, each cell keeping the shape of originalSize.
class MenuGameModeGridController : public UILayoutConstraint {
public:
    // The grid: its rows are laid out from the cells' size.
    platform::ui::Node* gridLayoutGroup = nullptr;
    // The cells sized by the rule.
    std::vector<platform::ui::Node*> cells;
    platform::ui::Vec2 originalSize{480, 392};
    float spacing = 18;  // between rows, and between columns
    int rows = 2;

    // Cell size for a parent of `parentHeight` (`rows` rows and the spacings between them).
    platform::ui::Vec2 CellSize(float parentHeight) const;
    platform::ui::Vec2 cellSize;

    void ApplyConstraint() override;
};

}  // namespace orv
