#pragma once
#include <functional>

#include "platform/sdk/PurchaseService.h"

namespace orv::platform {

namespace ui {
class Button;
class Canvas;
class Image;
class Stage;
class Text;
}  // namespace ui

// The sandbox store's purchase sheet, drawn over the game on its own modal canvas as a
// platform store draws its own: the product, its price, Buy and Cancel (Escape cancels).
// One sheet at a time: a request while one is up is answered Cancel at once, as a store
// refuses a second purchase in flight. Node names: "StoreSheet", "StoreSheetProduct",
// "StoreSheetPrice", "StoreSheetBuy", "StoreSheetCancel".
class SandboxStoreSheet {
public:
    static constexpr const char* kCanvas = "StoreSheetCanvas";
    static constexpr int kSortOrder = 900;

    explicit SandboxStoreSheet(ui::Stage& stage);
    ~SandboxStoreSheet();
    SandboxStoreSheet(const SandboxStoreSheet&) = delete;
    SandboxStoreSheet& operator=(const SandboxStoreSheet&) = delete;

    // The sandbox store's presenter: `answer(true)` on Buy, `answer(false)` on Cancel.
    void Present(const StoreProduct& product, std::function<void(bool)> answer);
    bool Shown() const;

private:
    void Answer(bool buy);
    void Fit();

    ui::Stage& stage_;
    ui::Canvas* canvas_;
    ui::Image* sheet_;
    ui::Text* product_;
    ui::Text* price_;
    std::function<void(bool)> answer_;
    uint64_t escape_;
};

}  // namespace orv::platform
