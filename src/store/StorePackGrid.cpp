/*
 * Builds the pack cards once into two horizontal rows and afterwards moves only the rows. RowWidth
 * is the base measure, ContentSize combines it according to the stacked flag, and ArrangeChildren
 * uses both to place the rows. A caller sizing the grid to its cards must set stacked first and
 * then ask for ContentSize.
 */
#include "store/StorePackGrid.h"

#include "platform/ui/Stack.h"
#include "store/SingleIAPHandler.h"
#include "store/StoreCards.h"

namespace orv {

using namespace platform::ui;

StorePackGrid::StorePackGrid(std::string name, const std::string& packPrefix, float spacing)
    : Node(std::move(name)), spacing_(spacing) {
    for (size_t row = 0; row < rows_.size(); ++row) {
        Stack& stack = Add<Stack>(Name() + "Row" + std::to_string(row + 1), Stack::Direction::Horizontal);
        stack.spacing = spacing;
        stack.mainAlign = Stack::Align::Center;
        stack.expandCross = false;
        rows_[row] = &stack;
    }
    // Rounds up so that no card lands past the last row: 6 packs give (6 + 2 - 1) / 2 = 3, so
    // cards 0 to 2 go in the first row and 3 to 5 in the second.
    const size_t perRow = (StoreCards::Packs().size() + rows_.size() - 1) / rows_.size();
    for (size_t i = 0; i < StoreCards::Packs().size(); ++i)
        packs_.push_back(&StoreCards::PackCard(*rows_[i / perRow], packPrefix + std::to_string(i + 1), i));
}

float StorePackGrid::RowWidth() const {
    const float perRow = static_cast<float>(rows_[0]->Children().size());
    // Three cards at a spacing of 14 make 3 * 178 + 2 * 14 = 562.
    return perRow * StoreCards::kPackSize.x + (perRow - 1) * spacing_;
}

Vec2 StorePackGrid::ContentSize() const {
    const float rows = static_cast<float>(rows_.size());
    if (stacked) return {RowWidth(), rows * StoreCards::kPackSize.y + (rows - 1) * rowSpacing};
    return {rows * RowWidth() + (rows - 1) * spacing_, StoreCards::kPackSize.y};
}

void StorePackGrid::ArrangeChildren(UiContext&) {
    const float rowWidth = RowWidth();
    // Side by side at that spacing the content is 2 * 562 + 14 = 1138 wide, so a grid 1180 wide
    // starts its first row at 21.
    const float left = (Size().x - ContentSize().x) / 2;
    for (size_t row = 0; row < rows_.size(); ++row) {
        const Vec2 at = stacked ? Vec2{left, row * (StoreCards::kPackSize.y + rowSpacing)}
                                : Vec2{left + row * (rowWidth + spacing_), 0};
        rows_[row]->Place({0, 0}, {0, 0}, at, {rowWidth, StoreCards::kPackSize.y});
    }
}

}  // namespace orv
