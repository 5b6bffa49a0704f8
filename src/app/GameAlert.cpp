/*
 * Shows alerts one at a time from a first-in, first-out queue, on a canvas built once and hidden
 * while the queue is empty. The front of pending_ is the dialog on screen. Show appends to the
 * queue, and clicks and Press both end in Answer, which removes the front, brings up the next and
 * then reports the result.
 */
#include "app/GameAlert.h"

#include "gameui/LayerOrder.h"
#include "gameui/Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"

namespace orv {

using namespace platform::ui;
using platform::AlertButton;

GameAlert::GameAlert(Stage& stage) : stage_(stage), canvas_(&stage.AddCanvas(kCanvas, LayerOrder::kAlert)) {
    canvas_->referenceSize = {1280, 720};
    canvas_->expand = true;
    canvas_->modal = true;
    canvas_->shown = false;
    // Stretched over the canvas as a raycast target, so clicks beside the panel land here.
    Image& dim = canvas_->Add<Image>("AlertDim");
    dim.Stretch();
    dim.color = Color{0, 0, 0, 0.6f};
    dim.raycastTarget = true;
    Image& panel = canvas_->Add<Image>("AlertPanel", "Panel");
    panel.type = Image::Type::Sliced;
    panel.borderScale = 0.6f;
    panel.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 260});
    title_ = &panel.Add<Text>("AlertTitle", "", 28);
    title_->bold = true;
    title_->color = Theme::kGold;
    title_->hAlign = Text::HAlign::Center;
    title_->Place({0, 0}, {0, 0}, {20, 20}, {520, 40});
    message_ = &panel.Add<Text>("AlertMessage", "", 20);
    message_->wrap = true;
    message_->hAlign = Text::HAlign::Center;
    message_->Place({0, 0}, {0, 0}, {30, 70}, {500, 100});
    ok_ = &panel.Add<Button>("AlertOk", "Button_Green");
    ok_->type = Image::Type::Sliced;
    ok_->borderScale = 0.5f;
    // Bound once for the dialog's whole life: the handler names no request, and Answer takes
    // whichever is at the front when clicked.
    ok_->AddClickHandler([this] { Answer(AlertButton::Ok); });
    okLabel_ = &AddCenteredLabel(*ok_, "AlertOkLabel", "", 22);
    cancel_ = &panel.Add<Button>("AlertCancel", "Button_Grey");
    cancel_->type = Image::Type::Sliced;
    cancel_->borderScale = 0.5f;
    cancel_->AddClickHandler([this] { Answer(AlertButton::Cancel); });
    cancelLabel_ = &AddCenteredLabel(*cancel_, "AlertCancelLabel", "", 22);
}

// Requests still queued are dropped without their handlers being called.
GameAlert::~GameAlert() { canvas_->Destroy(); }

void GameAlert::Show(const platform::AlertRequest& request, ResultHandler onResult) {
    pending_.push_back({request, std::move(onResult)});
    // A size of 1 means nothing was up before. With 2 or more the dialog on screen stays, and
    // Answer reaches the new one in turn.
    if (pending_.size() == 1) ShowFront();
}

const platform::AlertRequest* GameAlert::Current() const { return pending_.empty() ? nullptr : &pending_.front().request; }

bool GameAlert::Press(const std::string& label) {
    const platform::AlertRequest* current = Current();
    if (!current) return false;
    // OK is compared first, so it wins if both labels are equal. The emptiness test below keeps an
    // empty label from matching a cancel button that is not there.
    if (label == current->okLabel) Answer(AlertButton::Ok);
    else if (!current->cancelLabel.empty() && label == current->cancelLabel) Answer(AlertButton::Cancel);
    else return false;
    return true;
}

void GameAlert::ShowFront() {
    if (pending_.empty()) {
        canvas_->shown = false;
        return;
    }
    const platform::AlertRequest& r = pending_.front().request;
    title_->SetText(r.title);
    message_->SetText(r.message);
    okLabel_->SetText(r.okLabel);
    bool hasCancel = !r.cancelLabel.empty();
    cancelLabel_->SetText(r.cancelLabel);
    cancel_->active = hasCancel;
    if (hasCancel) {
        // Cancel ends 10 units left of the panel's middle and OK begins 10 right of it: on the
        // 560-wide panel they span 70 to 270 and 290 to 490. OK is placed anew for each dialog
        // because the one before may have had the other layout.
        cancel_->Place({0.5f, 1}, {1, 1}, {-10, -22}, {200, 56});
        ok_->Place({0.5f, 1}, {0, 1}, {10, -22}, {200, 56});
    } else {
        ok_->Place({0.5f, 1}, {0.5f, 1}, {0, -22}, {200, 56});
    }
    canvas_->shown = true;
}

void GameAlert::Answer(AlertButton button) {
    if (pending_.empty()) return;
    if (button == AlertButton::Cancel && pending_.front().request.cancelLabel.empty()) return;
    // Moved out first, as pop_front destroys the entry. It is called last, so a handler that shows
    // another alert finds the queue settled: the new one waits behind the others, or goes up at
    // once if none is left.
    ResultHandler onResult = std::move(pending_.front().onResult);
    pending_.pop_front();
    ShowFront();
    if (onResult) onResult(button);
}

}  // namespace orv
