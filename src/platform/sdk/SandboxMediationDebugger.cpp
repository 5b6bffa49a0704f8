/*
 * Builds a modal panel that prints the text lines the ad network reports, and registers itself as
 * the way that network opens it. The constructor lays out the nodes once, hidden; Show and Hide
 * then flip the canvas flag and start or stop an end-of-frame refresh. The stage and the network
 * are held by reference and used again in the destructor, so both must outlive this object.
 */
#include "platform/sdk/SandboxMediationDebugger.h"

#include <string>

#include "platform/sdk/SandboxAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"

namespace orv::platform {

using namespace ui;

SandboxMediationDebugger::SandboxMediationDebugger(Stage& stage, SandboxAdNetwork& network)
    : stage_(stage), network_(network), canvas_(&stage.AddCanvas(kCanvas, kSortOrder)) {
    canvas_->referenceSize = {1280, 720};
    canvas_->expand = true;
    canvas_->modal = true;
    canvas_->shown = false;
    Image& backdrop = canvas_->Add<Image>("SandboxDebuggerBackdrop");
    backdrop.Stretch(-2000, -2000, -2000, -2000);
    backdrop.color = Color::FromBytes(12, 14, 22).WithAlpha(0.85f);
    backdrop.raycastTarget = true;

    Image& card = canvas_->Add<Image>("SandboxDebuggerCard", "Panel");
    card.type = Image::Type::Sliced;
    card.borderScale = 0.6f;
    card.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 520});
    Text& title = card.Add<Text>("SandboxDebuggerTitle", "SANDBOX MEDIATION DEBUGGER", 34);
    title.bold = true;
    title.color = Color::FromBytes(255, 214, 90);
    title.hAlign = Text::HAlign::Center;
    title.Place({0.5f, 0}, {0.5f, 0}, {0, 28}, {840, 48});
    text_ = &card.Add<Text>("SandboxDebuggerText", "", 22);
    text_->color = Color::White();
    // The box ends at 100 + 320 = 420 and the close button starts at 520 - 28 - 56 = 436, so a
    // taller box would run into the button.
    text_->Place({0, 0}, {0, 0}, {40, 100}, {820, 320});

    Button& close = card.Add<Button>("SandboxDebuggerClose", "Button_Grey");
    close.type = Image::Type::Sliced;
    close.borderScale = 0.5f;
    close.Place({0.5f, 1}, {0.5f, 1}, {0, -28}, {200, 56});
    AddCenteredLabel(close, "SandboxDebuggerCloseLabel", "CLOSE", 24);
    close.AddClickHandler([this] { Hide(); });
    escape_ = stage_.AddKeyHandler(Keys::Escape, [this] { Hide(); }, canvas_);

    network_.SetDebuggerPresenter([this] { Show(); });
}

SandboxMediationDebugger::~SandboxMediationDebugger() {
    // The presenter and the key handler capture this, so both are taken back before the object
    // goes.
    network_.SetDebuggerPresenter(nullptr);
    stage_.RemoveKeyHandler(escape_);
    canvas_->Destroy();
}

bool SandboxMediationDebugger::Shown() const { return canvas_->shown; }

void SandboxMediationDebugger::Show() {
    canvas_->shown = true;
    // Fills the text at once instead of leaving the last showing's lines up until the frame ends.
    // With no current runtime this is the one refresh Show gives.
    Refresh();
    if (Runtime* runtime = Runtime::Current()) update_ = runtime->OnEndOfFrame([this] { Refresh(); });
}

void SandboxMediationDebugger::Hide() {
    canvas_->shown = false;
    update_.Reset();
}

void SandboxMediationDebugger::Refresh() {
    std::string text;
    for (const std::string& line : network_.DebuggerLines()) text += line + "\n";
    text_->SetText(text);
}

}  // namespace orv::platform
