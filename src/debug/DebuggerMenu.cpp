/*
 * Builds the debug menu once, hidden, and afterwards only switches nodes on and off. Tab clicks go
 * through Show, which clears all panels before activating one and remembers it for the next
 * opening. The root node's active flag is the menu's visibility, and the canvas's modal flag is
 * changed along with it. The time-scale stops sit outside the panels and write straight to the
 * runtime, so a chosen speed stays in force after the menu closes.
 */
#include "debug/DebuggerMenu.h"

#include <cmath>
#include <sstream>

#include "debug/DebugWidgets.h"
#include "debug/DebuggerMenuAccountPannel.h"
#include "debug/DebuggerMenuAdsPannel.h"
#include "debug/DebuggerMenuCardsPannel.h"
#include "debug/DebuggerMenuCoinPannel.h"
#include "debug/DebuggerMenuLogsPannel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace orv {

using namespace platform::ui;

namespace {
// These three arrays run parallel to the Panel enum and to panels_ and tabs_: index 3 is the
// account panel in all of them. Reordering one means reordering the others, and the panel objects
// built in the constructor.
constexpr const char* kTabNames[] = {"DebugTabCards", "DebugTabCoins", "DebugTabAds", "DebugTabAccount", "DebugTabLogs"};
constexpr const char* kTabLabels[] = {"CARDS", "COINS", "ADS", "ACCOUNT", "LOGS"};
constexpr const char* kPanelNames[] = {"DebugCardsPanel", "DebugCoinsPanel", "DebugAdsPanel", "DebugAccountPanel",
                                       "DebugLogsPanel"};

std::string ScaleText(double scale) {
    std::ostringstream out;
    // Stream formatting drops trailing zeros, giving "0.25x" and "1x" where std::to_string would
    // give "1.000000".
    out << scale << "x";
    return out.str();
}
}  // namespace

DebuggerMenu::DebuggerMenu(platform::Runtime& runtime, Canvas& canvas, std::string deviceId)
    : runtime_(runtime), canvas_(canvas) {
    Instance = this;
    canvas.referenceSize = {1280, 720};
    canvas.expand = true;
    Node& root = canvas.Add<Node>("DebuggerMenuRoot");
    root.Stretch();
    root_ = &root;
    // A sibling's colour is not inherited: the backdrop tints nothing but itself.
    Image& backdrop = root.Add<Image>("DebuggerMenuBackdrop");
    backdrop.Stretch();
    backdrop.color = Color::FromBytes(16, 18, 34, 250);
    backdrop.raycastTarget = true;

    for (size_t i = 0; i < panels_.size(); ++i) {
        // Tabs are 150 wide at a pitch of 160, so the fifth spans 650 to 800 and stays clear of
        // the close button at 1130.
        tabs_[i] = &DebugWidgets::AddButton(root, kTabNames[i], kTabLabels[i], {10 + static_cast<float>(i) * 160, 10},
                                            {150, 44}, [this, i] { Show(static_cast<Panel>(i)); }, "Button_Grey");
        Node& panel = root.Add<Node>(kPanelNames[i]);
        panel.Stretch(20, 120, 20, 20);
        panels_[i] = &panel;
    }
    DebugWidgets::AddButton(root, "DebugClose", "CLOSE", {1130, 10}, {140, 44}, [this] { ExitDebugger(); }, "Button_Red");
    BuildTimeSlider(root);

    // The panel contents are built into the nodes made by the loop above, so they must come after
    // it.
    cards_ = std::make_unique<DebuggerMenuCardsPannel>(*panels_[0], [this] { ExitDebugger(); });
    coins_ = std::make_unique<DebuggerMenuCoinPannel>(runtime, *panels_[1]);
    ads_ = std::make_unique<DebuggerMenuAdsPannel>(*panels_[2]);
    account_ = std::make_unique<DebuggerMenuAccountPannel>(*panels_[3], std::move(deviceId), [this] { ExitDebugger(); });
    logs_ = std::make_unique<DebuggerMenuLogsPannel>(*panels_[4]);

    // Selects the initial tab while the root is still active; the root is then hidden, so the
    // first toggle opens on a prepared panel.
    ShowCardsPanel();
    root.active = false;
    canvas.modal = false;
}

DebuggerMenu::~DebuggerMenu() {
    // A newer menu may have taken over Instance, and destroying the older one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void DebuggerMenu::BuildTimeSlider(Node& parent) {
    timeLabel_ = &DebugWidgets::AddText(parent, "DebugTimeLabel", "", {20, 64}, {230, 44}, 22);
    Image& track = parent.Add<Image>("DebugTimeTrack");
    // Eight stops at a pitch of 96, less the 12 gap after the last, make the track 756 wide. It
    // ends at 1016, exactly where the last button does (932 + 84).
    track.Place({0, 0}, {0, 0}, {260, 84}, {static_cast<float>(kTimeScales.size()) * 96 - 12, 4});
    track.color = Color::FromBytes(120, 120, 150);
    for (size_t i = 0; i < kTimeScales.size(); ++i) {
        const double scale = kTimeScales[i];
        stops_[i] = &DebugWidgets::AddButton(parent, "TimeScale" + std::to_string(i), ScaleText(scale),
                                             {260 + static_cast<float>(i) * 96, 66}, {84, 40},
                                             [this, scale] { SetTimeScale(scale); }, "Button_Grey");
    }
    // Must follow the loop and the label, since it recolours every stop and sets the text. It also
    // snaps the runtime's current scale to a stop.
    SetTimeScale(runtime_.TimeScale());
}

void DebuggerMenu::SetTimeScale(double scale) {
    size_t nearest = 0;
    for (size_t i = 1; i < kTimeScales.size(); ++i) {
        // The strict comparison keeps the lower stop on a tie: 3 is equally far from 2 and 4 and
        // becomes 2.
        if (std::abs(kTimeScales[i] - scale) < std::abs(kTimeScales[nearest] - scale)) nearest = i;
    }
    runtime_.SetTimeScale(kTimeScales[nearest]);
    for (size_t i = 0; i < stops_.size(); ++i) stops_[i]->picture = i == nearest ? "Button_Green" : "Button_Grey";
    timeLabel_->SetText("Time scale " + ScaleText(kTimeScales[nearest]));
}

bool DebuggerMenu::Visible() const { return root_->active; }

void DebuggerMenu::ToggleVisibility() {
    root_->active = !root_->active;
    canvas_.modal = root_->active;
    // Goes through Show again on opening, because ExitDebugger leaves all panels inactive and the
    // account and logs panels need their OnEnable call.
    if (root_->active) Show(last_);
}

void DebuggerMenu::HideAll() {
    for (Node* panel : panels_) panel->active = false;
    for (Button* tab : tabs_) tab->picture = "Button_Grey";
}

void DebuggerMenu::Show(Panel panel) {
    HideAll();
    const auto index = static_cast<size_t>(panel);
    panels_[index]->active = true;
    tabs_[index]->picture = "Button_Blue";
    // Recorded here and not in HideAll, so closing the menu keeps the panel to reopen on.
    last_ = panel;
    if (panel == Panel::Account) account_->OnEnable();
    if (panel == Panel::Logs) logs_->OnEnable();
}

void DebuggerMenu::ExitDebugger() {
    HideAll();
    root_->active = false;
    canvas_.modal = false;
}

}  // namespace orv
