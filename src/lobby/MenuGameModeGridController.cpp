/*
 * Derives one cell size from the parent's height and writes it to each listed cell before the
 * followers are called.
 */
#include "lobby/MenuGameModeGridController.h"

#include "platform/log/Log.h"

namespace orv {

platform::ui::Vec2 MenuGameModeGridController::CellSize(float parentHeight) const {
    const float n = static_cast<float>(rows > 0 ? rows : 1);
    // Two rows, spacing 18, parent 802 high: (802 - 18) / 2 = 392, so the width is 480.
    float h = (parentHeight - (n - 1) * spacing) / n;
    return {originalSize.x * h / originalSize.y, h};
}

void MenuGameModeGridController::ApplyConstraint() {
    platform::ui::Node* parent = gridLayoutGroup ? gridLayoutGroup->Parent() : nullptr;
    // Without a parent, -1 gives a negative height, which ends as empty cells.
    float parentHeight = -1;
    if (parent) parentHeight = parent->Size().y;
    else platform::Log::Warning("[MenuGameModeGridController] no parent rectangle found");
    cellSize = CellSize(parentHeight);
    // A parent too small for its rows leaves the cells empty instead of inverted.
    if (cellSize.y < 0) cellSize = {0, 0};
    for (platform::ui::Node* cell : cells) cell->sizeDelta = cellSize;
    CallFollowers();
}

}  // namespace orv
