/*
 * Lays out a table's text band, message strip and button bar by measuring what their neighbours
 * leave free. Each Apply reads the sizes of the last layout, places the record at the right of the
 * band, gives the result what is left, then fits the strip and the bar in their own parents. Font
 * sizes start from those the labels had at construction, so a label shrunk for a narrow band can
 * grow back. SetTwoLines only rescales the neighbouring texts and drops the cached fit; the labels
 * themselves move at the next Apply.
 */
#include "table/TableInfoLayout.h"

#include <algorithm>
#include <initializer_list>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table/GamePlayBotBarController.h"
#include "table/GamePlayMessageUI.h"

namespace orv {

using namespace platform::ui;

namespace {

struct Span {
    float left = 0;
    float right = 0;
    float Centre() const { return (left + right) / 2; }
};

// Where `node` shows inside `band`, in the band's units: a text's widest line as its
// alignment puts it, any other node's rectangle.
Span Extent(const Node& band, Node& node, UiContext& ctx) {
    const Rect bounds = node.WorldBounds();
    Span span{band.WorldToLocal({bounds.x, bounds.y}).x, band.WorldToLocal({bounds.Right(), bounds.y}).x};
    auto* text = dynamic_cast<Text*>(&node);
    if (!text || node.Size().x <= 0) return span;
    // Preferred width is in the text's own units, so it is scaled to the band's and capped at the
    // rectangle. A text 200 units wide spanning 300 to 400 in the band, with a preferred width of
    // 80, takes 80 * 100 / 200 = 40; right-aligned it covers 360 to 400.
    const float width = std::min(text->PreferredWidth(ctx) * (span.right - span.left) / node.Size().x, span.right - span.left);
    switch (text->hAlign) {
        case Text::HAlign::Left: return {span.left, span.left + width};
        case Text::HAlign::Right: return {span.right - width, span.right};
        case Text::HAlign::Center: return {span.Centre() - width / 2, span.Centre() + width / 2};
    }
    return span;
}

// The band's room around `centre` left free by its shown children other than `skip`.
Span FreeAround(const Node& band, float centre, std::initializer_list<const Node*> skip, UiContext& ctx) {
    Span free{0, band.Size().x};
    for (const auto& child : band.Children()) {
        if (!child->active || child->Destroyed() || std::find(skip.begin(), skip.end(), child.get()) != skip.end()) continue;
        // An empty text shows nothing, so its rectangle, however wide, must not use up room.
        if (auto* text = dynamic_cast<Text*>(child.get()); text && text->GetText().empty()) continue;
        const Span e = Extent(band, *child, ctx);
        // The side is decided by the child's middle, so a child that reaches across the centre
        // still limits one side only; one exactly on the centre counts as right.
        if (e.Centre() < centre) {
            free.left = std::max(free.left, e.right);
        } else {
            free.right = std::min(free.right, e.left);
        }
    }
    return free;
}

// Both horizontal anchors sit at the parent's left edge, which makes the offsets plain distances
// from it; top and bottom are fractions of its height. A right below left collapses to zero width
// instead of inverting.
void PlaceBetween(Node& node, float left, float right, float top = 0, float bottom = 1) {
    node.SetAnchors({0, top}, {0, bottom});
    node.pivot = {0.5f, 0.5f};
    node.SetOffsets({left, 0}, {std::max(left, right), 0});
}

}  // namespace

TableInfoLayout::TableInfoLayout(Text& result, Text& record, GamePlayMessageUI& strip, Node& barButtons,
                                 GamePlayBotBarController& bar)
    : result_(&result), record_(&record), strip_(&strip), barButtons_(&barButtons), bar_(&bar),
      resultSize_(result.fontSize), recordSize_(record.fontSize) {}

void TableInfoLayout::SetTwoLines(bool two) {
    // The scaling below multiplies the anchors in place, so repeating the same state would squeeze
    // the texts again.
    if (two == twoLines_) return;
    twoLines_ = two;
    // Room is never negative, so -1 forces a new fit at the next Apply.
    resultWidth_ = -1;
    // The band's other texts (the variant name) are squeezed into the upper line and back.
    Node* band = result_->Parent();
    if (!band) return;
    for (const auto& child : band->Children()) {
        auto* text = dynamic_cast<Text*>(child.get());
        if (!text || text == result_ || text == record_) continue;
        const float k = two ? kUpperLine : 1 / kUpperLine;
        text->anchorMin.y *= k;
        text->anchorMax.y *= k;
    }
}

void TableInfoLayout::Apply(UiContext& ctx) {
    Node* band = result_->Parent();
    if (band && band->Size().x > 0) {
        const float centre = band->Size().x / 2;
        Span free = FreeAround(*band, centre, {result_, record_}, ctx);
        if (record_->active && record_->Parent() == band) {
            // Goes first because it settles the record's font size, on which the width taken from
            // the result depends.
            PlaceRecord(ctx, free.right);
            free.right = std::max(free.left, free.right - kGap - record_->PreferredWidth(ctx));
        }
        // On its own lower line the result has no neighbours beside it and gets the whole width.
        if (twoLines_) free = {0, band->Size().x};
        PlaceResult(ctx, free.left, free.right, centre);
    }
    PlaceStrip(ctx);
    PlaceBar(ctx);
}

void TableInfoLayout::PlaceRecord(UiContext& ctx, float right) {
    record_->hAlign = Text::HAlign::Right;
    // Its two lines as large as the band's line lets them be, up to the size it was built with.
    const float lineHeight = record_->Parent()->Size().y * (twoLines_ ? kUpperLine : 1);
    record_->fontSize = recordSize_;
    while (record_->fontSize > kMinResultSize && record_->PreferredHeight(ctx, record_->PreferredWidth(ctx)) > lineHeight) {
        --record_->fontSize;
    }
    PlaceBetween(*record_, right - kGap - record_->PreferredWidth(ctx), right - kGap, 0, twoLines_ ? kUpperLine : 1);
}

void TableInfoLayout::PlaceResult(UiContext& ctx, float left, float right, float centre) {
    left += kGap;
    right -= kGap;
    const float room = std::max(0.0f, right - left);
    const float lineHeight = result_->Parent()->Size().y * (twoLines_ ? 1 - kUpperLine : 1);
    // The fit is repeated only when text, room or line height changes; otherwise the font size
    // found last time stands.
    if (result_->GetText() != resultText_ || room != resultWidth_ || lineHeight != resultHeight_) {
        resultText_ = result_->GetText();
        resultWidth_ = room;
        resultHeight_ = lineHeight;
        result_->FitWidth(ctx, resultSize_, room);
        // No taller than its line either, but for a pixel's leading at each side.
        const float pixel = result_->Size().y > 0 ? result_->Size().y / std::max(result_->WorldBounds().height, 1.0f) : 1;
        while (result_->fontSize > kMinResultSize && result_->PreferredHeight(ctx, room) > lineHeight + 2 * pixel) {
            --result_->fontSize;
        }
    }
    // Centred over the cards while the text fits there, else centred in the room.
    const float half = std::min(centre - left, right - centre);
    const float top = twoLines_ ? kUpperLine : 0;
    if (half > 0 && result_->PreferredWidth(ctx) <= 2 * half) {
        PlaceBetween(*result_, centre - half, centre + half, top);
    } else {
        PlaceBetween(*result_, left, right, top);
    }
}

void TableInfoLayout::PlaceBar(UiContext& ctx) {
    Node* bar = barButtons_->Parent();
    if (!bar || bar->Size().x <= 0) return;
    // Everything else in the bar sits at its left.
    const float left = FreeAround(*bar, bar->Size().x, {barButtons_}, ctx).left + kBarGap;
    barButtons_->Stretch(left, 0, 0, 0);
    bar_->FitTo(std::max(0.0f, bar->Size().x - left), ctx);
}

void TableInfoLayout::PlaceStrip(UiContext& ctx) {
    Image& strip = *strip_->bgImageRect;
    Node* band = strip.Parent();
    if (!band || band->Size().x <= 0) return;
    const Span free = FreeAround(*band, band->Size().x / 2, {&strip}, ctx);
    strip.anchorMin.x = strip.anchorMax.x = 0;
    strip.anchoredPosition.x = free.Centre();
    const float width = std::max(0.0f, free.right - free.left - 2 * kGap);
    if (width != strip_->maxWidth) {
        strip_->maxWidth = width;
        strip_->FitToWidth();
    }
}

}  // namespace orv
