/*
 * Draws the store's question as a modal bottom sheet and returns the player's choice through a
 * callback. The constructor builds the nodes once and leaves the canvas hidden; Present fills in
 * the product, keeps the callback, fits the sheet to the screen and shows it. Buy, Cancel and
 * Escape all end in Answer, which hides the sheet and calls the kept callback once.
 */
#include "platform/sdk/SandboxStoreSheet.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include <algorithm>

#include "platform/ui/Keys.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"

namespace orv::platform {

using namespace ui;

namespace {
constexpr Color kSheet = Color::FromBytes(246, 246, 248);
constexpr Color kInk = Color::FromBytes(28, 28, 30);
constexpr Color kMuted = Color::FromBytes(110, 110, 118);
constexpr Color kBlue = Color::FromBytes(10, 122, 255);
constexpr Vec2 kReference{1280, 720};
// Content keeps 28 from each side, hence the widths of 564: 620 - 2 * 28.
constexpr Vec2 kBodySize{620, 300};

Text& Label(Node& parent, const std::string& name, const std::string& text, int size, Color color) {
    Text& label = parent.Add<Text>(name, text, size);
    label.color = color;
    label.vAlign = Text::VAlign::Middle;
    return label;
}
// A full-width button: a plain face of `face` (a child, as colours pass to children) and
// its label in `ink`, `bottom` from the sheet's bottom edge.
Button& SheetButton(Node& sheet, const std::string& name, const std::string& text, Color face, Color ink, float bottom) {
    Button& button = sheet.Add<Button>(name);
    button.Place({0.5f, 1}, {0.5f, 1}, {0, bottom}, {564, 56});
    Image& fill = button.Add<Image>(name + "Face");
    fill.Stretch();
    fill.color = face;
    Text& label = AddCenteredLabel(button, name + "Label", text, 24);
    label.bold = true;
    label.color = ink;
    return button;
}
}  // namespace

SandboxStoreSheet::SandboxStoreSheet(Stage& stage) : stage_(stage), canvas_(&stage.AddCanvas(kCanvas, kSortOrder)) {
    canvas_->referenceSize = kReference;
    canvas_->expand = true;
    canvas_->modal = true;
    canvas_->shown = false;
    Image& dim = canvas_->Add<Image>("StoreSheetDim");
    dim.Stretch();
    dim.color = Color{0, 0, 0, 0.45f};
    dim.raycastTarget = true;

    // A bottom sheet in the platform's own look, not the game's; its face reaches the
    // screen's bottom edge under the body.
    sheet_ = &canvas_->Add<Image>("StoreSheet");
    sheet_->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, kBodySize);
    sheet_->color = kSheet;
    sheet_->raycastTarget = true;
    Node& sheet = sheet_->Add<Node>("StoreSheetBody");
    // Hung from the face's top edge, so the height Fit adds to the face lies below the content.
    sheet.Place({0.5f, 0}, {0.5f, 0}, {0, 0}, kBodySize);
    Text& store = Label(sheet, "StoreSheetStore", "Sandbox Store", 18, kMuted);
    store.bold = true;
    store.Place({0, 0}, {0, 0}, {28, 18}, {400, 28});
    Image& rule = sheet.Add<Image>("StoreSheetRule");
    rule.Place({0, 0}, {0, 0}, {28, 56}, {564, 1});
    rule.color = Color::FromBytes(210, 210, 216);
    product_ = &Label(sheet, "StoreSheetProduct", "", 26, kInk);
    product_->bold = true;
    product_->Place({0, 0}, {0, 0}, {28, 72}, {400, 40});
    Text& kind = Label(sheet, "StoreSheetKind", "In-app purchase (sandbox: no money is charged)", 16, kMuted);
    kind.Place({0, 0}, {0, 0}, {28, 112}, {564, 26});
    price_ = &Label(sheet, "StoreSheetPrice", "", 26, kInk);
    price_->bold = true;
    price_->hAlign = Text::HAlign::Right;
    price_->Place({1, 0}, {1, 0}, {-28, 72}, {160, 40});

    // Each button is 56 high: Cancel spans 22 to 78 above the body's bottom edge and Buy 86 to
    // 142, a gap of 8.
    SheetButton(sheet, "StoreSheetBuy", "Buy", kBlue, Color::White(), -86).AddClickHandler([this] { Answer(true); });
    SheetButton(sheet, "StoreSheetCancel", "Cancel", Color::FromBytes(232, 232, 236), kBlue, -22)
        .AddClickHandler([this] { Answer(false); });
    escape_ = stage_.AddKeyHandler(Keys::Escape, [this] {
        if (Shown()) Answer(false);
    });
}

SandboxStoreSheet::~SandboxStoreSheet() {
    // The key handler and the buttons' handlers hold this object, so both must go before it does.
    stage_.RemoveKeyHandler(escape_);
    canvas_->Destroy();
}

bool SandboxStoreSheet::Shown() const { return canvas_->shown; }

void SandboxStoreSheet::Present(const StoreProduct& product, std::function<void(bool)> answer) {
    // One question at a time: a second request is cancelled at once and the first stays on screen.
    if (Shown()) {
        answer(false);
        return;
    }
    product_->SetText(product.title.empty() ? product.id : product.title);
    price_->SetText(product.priceText);
    answer_ = std::move(answer);
    Fit();
    canvas_->shown = true;
}

void SandboxStoreSheet::Fit() {
    // Upright, the sheet spans the screen's width, as a phone's does; the body keeps above
    // the home-indicator strip, which the face covers.
    const float width = Screen::Width(), height = Screen::Height();
    const float unitsPerPixel = 1 / std::min(width / kReference.x, height / kReference.y);
    // Upright, the width ratio is the smaller one, so the screen is 1280 units wide and k is 1280
    // / 620, about 2.06. Otherwise the sheet keeps its size.
    const float k = height > width ? width * unitsPerPixel / kBodySize.x : 1;
    // Divided by k because the scale enlarges it again. On 1080 x 2340 with the safe area ending
    // at 2240, 100 pixels are about 118.5 units, or 57.4 before scaling, so the face becomes 357.4
    // high.
    const float homeStrip = std::max(0.0f, height - Screen::SafeArea().Bottom()) * unitsPerPixel / k;
    sheet_->scale = {k, k};
    sheet_->sizeDelta = {kBodySize.x, kBodySize.y + homeStrip};
}

void SandboxStoreSheet::Answer(bool buy) {
    if (!answer_) return;
    // Hidden and emptied before the call, so the callback can present another product at once.
    canvas_->shown = false;
    auto answer = std::move(answer_);
    // A moved-from function is not sure to be empty, and the guard at the top relies on it.
    answer_ = nullptr;
    answer(buy);
}

}  // namespace orv::platform
