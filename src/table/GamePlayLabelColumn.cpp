/*
 * Lays out a column of texts in equal rows, with a marker image that can sit on one of them.
 * CreateLabels fills the column and clears the selection; FitSize finds a font size that suits all
 * the rows, and SetFontSize gives it to them.
 */
#include "table/GamePlayLabelColumn.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace orv {

using namespace platform::ui;

namespace {
constexpr Color kMarker = Color{1, 1, 1, 0.24f};
}

GamePlayLabelColumn::GamePlayLabelColumn(Node& column, const std::string& name, bool tappable, Text::HAlign align,
                                         int fontSize)
    : root(&column), align_(align), fontSize_(fontSize) {
    if (tappable) {
        button = &column.Add<Button>(name);
        button->Stretch();
        button->color = Color::Clear();
        button->hitWhenClear = true;
        button->pressedLook.tint = Color::White();
        button->disabledLook.tint = Color::White();
    }
    // Children are added from back to front: tap target, marker, then the texts.
    marker = &column.Add<Image>(name + "Marker");
    marker->color = kMarker;
    marker->active = false;
    rows_ = &column.Add<Node>(name + "Rows");
    rows_->Stretch(8, 0, 8, 0);
}

void GamePlayLabelColumn::PlaceRow(Node& node, size_t row) const {
    // An empty column counts as one row, which avoids a division by zero. With 10 rows, row 3
    // spans 0.3 to 0.4 of the height.
    const float count = static_cast<float>(texts.empty() ? 1 : texts.size());
    const float top = static_cast<float>(row) / count;
    node.SetAnchors({0, top}, {1, top + 1 / count});
    node.anchoredPosition = {0, 0};
    node.sizeDelta = {0, 0};
}

void GamePlayLabelColumn::CreateLabels(const std::vector<std::string>& labels, Color colour) {
    for (Text* text : texts) text->Destroy();
    texts.clear();
    for (size_t i = 0; i < labels.size(); ++i) {
        Text& text = rows_->Add<Text>(root->Name() + "Row" + std::to_string(i + 1), labels[i], fontSize_);
        text.bold = true;
        text.hAlign = align_;
        text.vAlign = Text::VAlign::Middle;
        text.color = colour;
        texts.push_back(&text);
    }
    // Placed in a second pass because PlaceRow divides by the number of texts, which is final only
    // now.
    for (size_t i = 0; i < texts.size(); ++i) PlaceRow(*texts[i], i);
    SetSelectedLine(-1);
}

int GamePlayLabelColumn::FitSize(UiContext& ctx, int upTo, float growth) {
    int size = std::min(upTo, static_cast<int>(static_cast<float>(fontSize_) * growth));
    if (texts.empty()) return size;
    const Vec2 room = rows_->Size();
    // Letters of 85 % of the row height leave a little room between the rows.
    size = std::min(size, static_cast<int>(0.85f * room.y / static_cast<float>(texts.size())));
    // Each text starts from the size the earlier ones allowed, so the result is the smallest that
    // any row needs.
    for (Text* text : texts) size = std::min(size, text->FitWidth(ctx, size, room.x));
    return size;
}

void GamePlayLabelColumn::SetFontSize(int size) {
    for (Text* text : texts) text->fontSize = size;
}

void GamePlayLabelColumn::SetSelectedLine(int line) {
    // Kept even when no such row exists; then only the marker goes away.
    selectedLine = line;
    if (line < 0 || static_cast<size_t>(line) >= texts.size()) {
        marker->active = false;
        return;
    }
    PlaceRow(*marker, static_cast<size_t>(line));
    marker->active = true;
}

}  // namespace orv
