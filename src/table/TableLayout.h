#pragma once
#include <array>
#include <map>
#include <utility>

#include "platform/ui/Vec2.h"

namespace orv {

namespace platform::ui {
class Node;
class UiContext;
}  // namespace platform::ui

class GamePlayBotBarController;
class GamePlayTopBarController;
class HandsPanel;
class TableInfoLayout;

// Arranges the table's bands for the screen's shape. Landscape keeps the bands as built. A
// wide screen gives the cards more height and packs them closer, and its bar buttons grow
// into the room. Portrait puts the paytable on top (its font grown into the taller rows), the
// extra hands stacked under it, then
// the cards at the full width and the bar in two rows. Every shape sizes each card slot to
// the card it shows, so the markers above a card sit on its edge.
class TableLayout {
public:
    enum class Shape { Landscape, Wide, Portrait };

    // `area` holds the bands ("InfoBand", "CardsBand", "LabelsBand", "BottomBar").
    TableLayout(platform::ui::Node& area, std::array<platform::ui::Node*, 5> slots, HandsPanel& hands,
                GamePlayTopBarController& payTable, GamePlayBotBarController& bar);

    static Shape ShapeOf(platform::ui::Vec2 size);

    // Run once a frame, after a layout (it reads the last sizes).
    void Apply(platform::ui::UiContext& ctx, TableInfoLayout& info);

    // Wider than this (width over height of the table's area) is a wide screen.
    static constexpr float kWideAspect = 1.9f;

private:
    void PlaceBand(platform::ui::Node& band, float top, float bottom);
    void PlaceSlots(Shape shape, platform::ui::UiContext& ctx);
    void PlaceBar(Shape shape);

    platform::ui::Node* area_;
    platform::ui::Node* info_;
    platform::ui::Node* cards_;
    platform::ui::Node* labels_;
    platform::ui::Node* bar_;
    platform::ui::Node* barButtons_;
    std::array<platform::ui::Node*, 5> slots_;
    HandsPanel* hands_;
    GamePlayTopBarController* payTable_;
    GamePlayBotBarController* barController_;
    // The anchors the bar's other children (Home, what features put there) were built with.
    std::map<platform::ui::Node*, std::pair<platform::ui::Vec2, platform::ui::Vec2>> barAnchors_;
};

}  // namespace orv
