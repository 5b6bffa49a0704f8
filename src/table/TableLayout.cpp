/*
 * Places the table's bands, card slots and bar children as fractions of the area's height and
 * width, with y growing downwards. Each run of Apply works out the shape from the area's size,
 * picks one fixed arrangement for it, sets the bands' anchors and then fits the slots and the bar
 * inside them. Nothing is carried from one run to the next except the anchors the bar's children
 * had when first seen, so the screen can turn back and forth without drift.
 */
#include "table/TableLayout.h"

#include <algorithm>
#include <string>

#include "platform/ui/Image.h"
#include "table/GamePlayBotBarController.h"
#include "table/GamePlayTopBarController.h"
#include "table/HandsPanel.h"
#include "table/TableInfoLayout.h"

namespace orv {

using namespace platform::ui;

namespace {

// The edges of each band, top before bottom. They must rise from cards to labels to bar, or bands
// overlap.
struct Arrangement {
    HandsPanel::Placement top;
    float cardsTop, cardsBottom, labelsTop, labelsBottom, barTop, barBottom;
};

// Fractions of the table area's height. Landscape is the table as built.
constexpr Arrangement kLandscape{{0.012f, 0.40f, false, 0, 0}, 0.465f, 0.795f, 0.80f, 0.87f, 0.88f, 0.985f};
// The cards get 0.795 - 0.425 = 0.37 of the height here, against 0.33 in landscape.
constexpr Arrangement kWide{{0.012f, 0.355f, false, 0, 0}, 0.425f, 0.795f, 0.80f, 0.87f, 0.88f, 0.985f};
constexpr Arrangement kPortrait{{0.01f, 0.42f, true, 0, 0}, 0.50f, 0.70f, 0.73f, 0.775f, 0.80f, 0.985f};
constexpr Arrangement kPortraitHands{{0.01f, 0.22f, true, 0.225f, 0.505f}, 0.575f, 0.75f, 0.765f, 0.805f, 0.825f, 0.985f};
// The variant name's band above the cards, as tall as built.
constexpr float kInfoHeight = 0.06f;
// Must fit between the top placement and the cards: 0.425 - 0.066 = 0.359, just past the 0.355 in
// kWide's placement. Check this when changing either.
constexpr float kWideInfoHeight = 0.066f;
constexpr float kPortraitInfoHeight = 0.065f;
// A card's cell in its band: the room above it is the markers'.
constexpr float kCellTop = 0.16f;
constexpr float kCellWidth = 0.18f;
constexpr float kPortraitCellWidth = 0.19f;
// Wide screens: the distance between two cards' centres, in card widths.
constexpr float kWidePitch = 1.4f;
constexpr float kWideGrow = 1.3f;
constexpr float kPortraitGrow = 1.5f;
constexpr float kPortraitPayGrowth = 1.5f;

// The number of hands matters only in portrait; the other shapes use one arrangement for both
// cases.
const Arrangement& ArrangementFor(TableLayout::Shape shape, bool severalHands) {
    switch (shape) {
        case TableLayout::Shape::Wide: return kWide;
        case TableLayout::Shape::Portrait: return severalHands ? kPortraitHands : kPortrait;
        case TableLayout::Shape::Landscape: break;
    }
    return kLandscape;
}

}  // namespace

// The named bands must already be under the area, since Apply uses the found nodes directly. Only
// pointers are kept, so the nodes and controllers must outlive this object.
TableLayout::TableLayout(Node& area, std::array<Node*, 5> slots, HandsPanel& hands, GamePlayTopBarController& payTable,
                         GamePlayBotBarController& bar)
    : area_(&area), info_(area.Find("InfoBand")), cards_(area.Find("CardsBand")), labels_(area.Find("LabelsBand")),
      bar_(area.Find("BottomBar")), barButtons_(area.Find("BarButtons")), slots_(slots), hands_(&hands),
      payTable_(&payTable), barController_(&bar) {}

// A square area is landscape, and so is one without height, which also keeps the division from a
// zero. 2340 by 1080 gives 2.17 and is wide; 1920 by 1080 gives 1.78 and is landscape.
TableLayout::Shape TableLayout::ShapeOf(Vec2 size) {
    if (size.y > size.x) return Shape::Portrait;
    return size.y > 0 && size.x / size.y > kWideAspect ? Shape::Wide : Shape::Landscape;
}

void TableLayout::Apply(UiContext& ctx, TableInfoLayout& infoLayout) {
    const Vec2 size = area_->Size();
    // Without a size there is no shape to choose, so everything stays where it is.
    if (size.x <= 0 || size.y <= 0) return;
    const Shape shape = ShapeOf(size);
    const Arrangement& a = ArrangementFor(shape, hands_->LaidOutHands() > 1);
    hands_->Place(a.top);
    payTable_->SetGrowth(shape == Shape::Portrait ? kPortraitPayGrowth : 1);
    const float info = shape == Shape::Portrait ? kPortraitInfoHeight : shape == Shape::Wide ? kWideInfoHeight : kInfoHeight;
    PlaceBand(*info_, a.cardsTop - info, a.cardsTop);
    infoLayout.SetTwoLines(shape == Shape::Portrait);
    PlaceBand(*cards_, a.cardsTop, a.cardsBottom);
    PlaceBand(*labels_, a.labelsTop, a.labelsBottom);
    PlaceBand(*bar_, a.barTop, a.barBottom);
    PlaceSlots(shape, ctx);
    PlaceBar(shape);
}

void TableLayout::PlaceBand(Node& band, float top, float bottom) {
    band.SetAnchors({0, top}, {1, bottom});
    // With no extra size the band is exactly the box between its anchors.
    band.sizeDelta = {0, 0};
}

void TableLayout::PlaceSlots(Shape shape, UiContext& ctx) {
    const Vec2 band = cards_->Size();
    if (band.x <= 0 || band.y <= 0) return;
    // The card's height per unit of width, from its picture.
    auto* card = dynamic_cast<Image*>(slots_[0]->Find("Card1"));
    // Zero without a Card1 image; the slots then take their whole cells. The first slot's picture
    // sets the ratio for all five.
    const float aspect = card ? card->PreferredHeight(ctx, 1000) / 1000 : 0;
    const float cellTop = band.y * kCellTop;
    const float cellHeight = band.y - cellTop;
    float cellWidth = band.x * (shape == Shape::Portrait ? kPortraitCellWidth : kCellWidth);
    float pitch = band.x / 5;
    // With a band of 1000 by 200 and a ratio of 1.4, the cell is 168 high and the card 120 wide,
    // so the pitch falls from 200 to 168 and the cell width from 180 to 151.2.
    if (shape == Shape::Wide && aspect > 0) {
        const float cardWidth = std::min(cellWidth, cellHeight / aspect);
        pitch = std::min(pitch, cardWidth * kWidePitch);
        cellWidth = std::min(cellWidth, pitch * 0.9f);
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        // The third slot sits in the middle and the others spread evenly to both sides.
        const float centre = band.x / 2 + pitch * (static_cast<float>(i) - 2);
        const float left = centre - cellWidth / 2;
        // The slot as tall as the card it shows, centred in its cell.
        float top = cellTop;
        float height = cellHeight;
        if (aspect > 0) {
            // In a landscape band of 1000 by 400 with a ratio of 1.4, the cell is 180 by 336, the
            // slot 252 high and its top 64 + 42 = 106.
            height = std::min(cellHeight, cellWidth * aspect);
            top = cellTop + (cellHeight - height) / 2;
        }
        Node& slot = *slots_[i];
        slot.SetAnchors({left / band.x, top / band.y}, {(left + cellWidth) / band.x, (top + height) / band.y});
        slot.sizeDelta = {0, 0};
    }
}

void TableLayout::PlaceBar(Shape shape) {
    const bool twoRows = shape == Shape::Portrait;
    for (const auto& child : bar_->Children()) {
        Node* node = child.get();
        if (node == barButtons_) continue;
        // Stores the anchors only the first time a child is seen. Later runs read them back
        // instead of the ones set below, which is what lets landscape restore them after portrait.
        auto built = barAnchors_.try_emplace(node, node->anchorMin, node->anchorMax).first->second;
        if (twoRows) {
            // Keeps the built horizontal place but moves the child into the upper row.
            node->SetAnchors({built.first.x, 0}, {built.second.x, GamePlayBotBarController::kUpperRow});
        } else {
            node->SetAnchors(built.first, built.second);
        }
    }
    barController_->maxGrow = shape == Shape::Wide ? kWideGrow : twoRows ? kPortraitGrow : 1;
    barController_->SetRows(twoRows, -barButtons_->LocalPosition().x);
}

}  // namespace orv
