/*
 * Builds a hidden modal canvas once and shows it whenever the network reports an ad. Input goes to
 * the network as Click or Close, and the network answers through the presenter, which calls
 * Present; the buttons never hide the screen themselves. While an ad is up, Refresh copies the
 * network's countdown to the bar, text and buttons at the end of each frame. The stage and the
 * network must outlive this object, whose destructor uses both.
 */
#include "platform/sdk/SandboxAdScreen.h"

#include <cmath>

#include "platform/sdk/SandboxAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"

namespace orv::platform {

using namespace ui;

namespace {

Text& AddLine(Node& parent, const char* name, const std::string& text, int size, Color color, float y) {
    Text& line = parent.Add<Text>(name, text, size);
    line.color = color;
    line.hAlign = Text::HAlign::Center;
    line.vAlign = Text::VAlign::Middle;
    // The box is 1.6 times the text size high, so size 64 gets 102.4 units.
    line.Place({0.5f, 0}, {0.5f, 0.5f}, {0, y}, {640, static_cast<float>(size) * 1.6f});
    return line;
}

Button& AddButton(Node& parent, const char* name, const char* label, const char* picture) {
    Button& button = parent.Add<Button>(name, picture);
    button.type = Image::Type::Sliced;
    button.borderScale = 0.5f;
    // CLOSE and SKIP share this one spot, which works because Refresh never has both active.
    button.Place({1, 0}, {1, 0}, {-24, 24}, {170, 52});
    AddCenteredLabel(button, std::string(name) + "Label", label, 22);
    return button;
}

}  // namespace

SandboxAdScreen::SandboxAdScreen(Stage& stage, SandboxAdNetwork& network)
    : stage_(stage), network_(network), canvas_(&stage.AddCanvas(kCanvas, kSortOrder)) {
    canvas_->referenceSize = {1280, 720};
    canvas_->expand = true;
    canvas_->modal = true;
    canvas_->shown = false;
    Image& backdrop = canvas_->Add<Image>("SandboxAdBackdrop");
    // Negative insets carry the backdrop far past the canvas edges, so no strip of the game shows
    // around it.
    backdrop.Stretch(-2000, -2000, -2000, -2000);
    backdrop.color = Color::FromBytes(12, 14, 22);
    backdrop.raycastTarget = true;

    Button& card = canvas_->Add<Button>("SandboxAdCard", "Panel");
    card.type = Image::Type::Sliced;
    card.borderScale = 0.6f;
    card.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {760, 440});
    // The whole card is a button only to catch the ad's click; equal looks keep it from changing
    // when pressed.
    card.pressedLook = card.normalLook;
    card.AddClickHandler([this] { network_.Click(); });
    AddLine(card, "SandboxAdTitle", "SANDBOX AD", 64, Color::FromBytes(255, 214, 90), 90).bold = true;
    kind_ = &AddLine(card, "SandboxAdKind", "", 26, Color::White(), 160);
    unit_ = &AddLine(card, "SandboxAdUnit", "", 18, Color::White().WithAlpha(0.7f), 200);
    Image& track = card.Add<Image>("SandboxAdBar", "ProgressBar_Back");
    track.type = Image::Type::Sliced;
    track.borderScale = 0.5f;
    track.Place({0.5f, 0}, {0.5f, 0.5f}, {0, 270}, {560, 28});
    bar_ = &track.Add<Image>("SandboxAdBarFill", "ProgressBar_Fill");
    bar_->type = Image::Type::Sliced;
    bar_->borderScale = 0.5f;
    bar_->Stretch();
    countdown_ = &AddLine(card, "SandboxAdCountdown", "", 28, Color::White(), 330);
    countdown_->bold = true;
    AddLine(card, "SandboxAdNote", "A test ad of the desktop build: no advertiser, no tracking.", 16,
            Color::White().WithAlpha(0.55f), 395);

    // The buttons belong to the canvas and not to the card, whose handler reports an ad click.
    close_ = &AddButton(*canvas_, "SandboxAdClose", "CLOSE", "Button_Grey");
    close_->AddClickHandler([this] { network_.Close(); });
    skip_ = &AddButton(*canvas_, "SandboxAdSkip", "SKIP", "Button_Red");
    skip_->AddClickHandler([this] { network_.Close(); });
    // Needs no check of its own: Close refuses an interstitial that still has time left, and ends
    // a rewarded ad unpaid.
    escape_ = stage_.AddKeyHandler(Keys::Escape, [this] { network_.Close(); }, canvas_);

    network_.SetScreenPresenter([this](bool shown) { Present(shown); });
}

SandboxAdScreen::~SandboxAdScreen() {
    // Detached first, because a later presenter call would reach Present on a destroyed object.
    network_.SetScreenPresenter(nullptr);
    stage_.RemoveKeyHandler(escape_);
    canvas_->Destroy();
}

bool SandboxAdScreen::Shown() const { return canvas_->shown; }

void SandboxAdScreen::Present(bool shown) {
    canvas_->shown = shown;
    // Ends the previous ad's refresh on hiding as well as before a new one starts.
    update_.Reset();
    if (!shown) return;
    const bool rewarded = network_.ShowingKind() == AdKind::Rewarded;
    kind_->SetText(rewarded ? "Rewarded video" : "Interstitial");
    unit_->SetText("Ad unit " + network_.ShowingAdUnit());
    // Fills in the countdown at once, so the card does not open with the last ad's text and
    // buttons.
    Refresh();
    if (Runtime* runtime = Runtime::Current()) update_ = runtime->OnEndOfFrame([this] { Refresh(); });
}

void SandboxAdScreen::Refresh() {
    if (!network_.IsShowing()) return;
    const bool rewarded = network_.ShowingKind() == AdKind::Rewarded;
    const double left = network_.SecondsLeft();
    const double total = network_.GetSettings().adSeconds;
    bar_->fillAmount = total > 0 ? static_cast<float>(1.0 - left / total) : 1.0f;
    if (left > 0) {
        // Rounds up, so 2.5 s left reads 3. The small allowance absorbs error from summed frame
        // times: 3.0004 reads 3 rather than 4.
        const std::string seconds = std::to_string(static_cast<int>(std::ceil(left - 1e-3)));
        countdown_->SetText(rewarded ? "Reward in " + seconds + " s" : "Ad ends in " + seconds + " s");
    } else {
        countdown_->SetText(rewarded ? "Reward earned" : "Ad finished");
    }
    close_->active = left <= 0;
    // An interstitial with time left therefore has neither button.
    skip_->active = rewarded && left > 0;
}

}  // namespace orv::platform
