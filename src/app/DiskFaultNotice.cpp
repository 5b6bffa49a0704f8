/*
 * Polls the shared record of write failures and shows or hides a modal notice to match. The
 * constructor builds the notice hidden and starts the timer; Check then does all the work. It
 * retries first and reads the record afterwards, so a retry that succeeds closes the notice in the
 * same call.
 */
#include "app/DiskFaultNotice.h"

#include "gameui/LayerOrder.h"
#include "gameui/Theme.h"
#include "platform/files/WriteHealth.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"

namespace orv {

using namespace platform::ui;
using platform::WriteHealth;

DiskFaultNotice::DiskFaultNotice(platform::Runtime& runtime, Stage& stage, std::filesystem::path dataFolder,
                                 std::function<void()> retry)
    : dataFolder_(std::move(dataFolder)),
      retry_(std::move(retry)),
      canvas_(&stage.AddCanvas(kCanvas, LayerOrder::kDiskFault)),
      runtime_(runtime) {
    canvas_->referenceSize = {1280, 720};
    canvas_->expand = true;
    canvas_->modal = true;
    canvas_->shown = false;
    Image& dim = canvas_->Add<Image>("DiskFaultDim");
    dim.Stretch();
    dim.color = Color{0, 0, 0, 0.7f};
    dim.raycastTarget = true;
    Image& panel = canvas_->Add<Image>("DiskFaultPanel", "Panel");
    panel.type = Image::Type::Sliced;
    panel.borderScale = 0.6f;
    panel.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 320});
    Text& title = panel.Add<Text>("DiskFaultTitle", "Your game cannot be saved", 30);
    title.bold = true;
    title.color = Theme::kGold;
    title.hAlign = Text::HAlign::Center;
    title.Place({0, 0}, {0, 0}, {20, 24}, {720, 44});
    message_ = &panel.Add<Text>("DiskFaultMessage", "", 21);
    message_->wrap = true;
    message_->hAlign = Text::HAlign::Center;
    message_->Place({0, 0}, {0, 0}, {40, 84}, {680, 210});
    check_ = runtime_.Every(kCheckSeconds, [this] { Check(); }, platform::TimeMode::Realtime);
    // A write that failed before this object existed is shown at once, without waiting for the
    // first timer tick.
    Check();
}

// The canvas was added to the stage and is held here as a bare pointer, so it has to be removed
// explicitly.
DiskFaultNotice::~DiskFaultNotice() { canvas_->Destroy(); }

bool DiskFaultNotice::Shown() const { return canvas_->shown; }

void DiskFaultNotice::Check() {
    // The checks fall on a quarter-second grid; a hair of rounding must not skip one.
    if (canvas_->shown && runtime_.UnscaledTime() - shownAt_ >= kRetrySeconds - kCheckSeconds / 2) {
        // The threshold is 2 - 0.125 = 1.875 s: a check at 1.9999 s retries, one at 1.75 s waits.
        // The stamp restarts here, so the next attempt is again about two seconds off.
        shownAt_ = runtime_.UnscaledTime();
        if (retry_) retry_();
    }
    const auto failure = WriteHealth::LastFailure();
    if (!failure) {
        if (canvas_->shown) platform::Log::Line("[DiskFaultNotice] The data folder can be written again; play goes on");
        canvas_->shown = false;
        return;
    }
    // While the notice is up, its text and time stamp stay as they are. Renewing the stamp at
    // every check would keep the elapsed time near 0.25 s, and the retry would never come due.
    if (canvas_->shown) return;
    const std::string reason = WriteHealth::Reason(failure->error);
    message_->SetText("Orvanta cannot write to its data folder\n" + dataFolder_.string() + "\nbecause " + reason +
                      ".\n\nPlay is held until the game can save again. Free some space or fix the folder, and "
                      "the game goes on by itself.");
    platform::Log::Error("[DiskFaultNotice] Cannot save in " + dataFolder_.string() + ": " + reason + " (" +
                         failure->path.filename().string() + ")");
    canvas_->shown = true;
    shownAt_ = runtime_.UnscaledTime();
}

}  // namespace orv
