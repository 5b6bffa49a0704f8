/*
 * Builds the announcement of the daily calendar and records in the player data that it was
 * presented. The constructor lays out the panel, and SetData composes the text there and again on
 * each show. Both buttons go through MarkPresented, after which IsPresentable turns false. The
 * code copes with a missing DataManager: the popup is then not presentable and nothing is
 * recorded.
 */
#include "rewards/CalendarAnnouncmentPopUp.h"

#include <algorithm>

#include "gameui/PopUpPanel.h"
#include "gameui/Utils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"

namespace orv {

using namespace platform::ui;

CalendarAnnouncmentPopUp::CalendarAnnouncmentPopUp() : BasePopUp(kName) {
    Image& panel = PopUpPanel::Build(*this, std::string(kName) + "Panel", {640, 380}, "NEW: DAILY REWARDS");
    message = &PopUpPanel::AddText(panel, "CalendarAnnouncmentMessage", 1.15f);
    message->Stretch(40, 80, 40, 110);
    Button& ok = PopUpPanel::AddButton(panel, kButton, "Let's go!", "Button_Green", 0, 240);
    ok.AddClickHandler([this] { OnClick(); });
    Button& close = panel.Add<Button>(kClose, "Button_Red");
    close.type = Image::Type::Sliced;
    close.borderScale = 0.5f;
    close.Place({1, 0}, {1, 0}, {-14, 14}, {52, 52});
    AddCenteredLabel(close, "CalendarAnnouncmentCloseText", "X", 26);
    // OnClose only records the presentation, so the handler has to hide the popup itself; OnClick
    // does both.
    close.AddClickHandler([this] {
        OnClose();
        Show(false);
    });
    escapeButton = &close;
    SetData();
}

bool CalendarAnnouncmentPopUp::IsPresentable() {
    return DataManager::HasInstance() && !DataManager::Instance().Data.backend.adPresentation.WasCalendarAnnouncementPresented;
}

void CalendarAnnouncmentPopUp::MarkPresented() {
    if (!DataManager::HasInstance()) return;
    DataManager::Instance().Data.backend.adPresentation.WasCalendarAnnouncementPresented = true;
    DataManager::Instance().SaveGameInfo(true, true);
}

void CalendarAnnouncmentPopUp::OnClick() {
    MarkPresented();
    Show(false);
}

void CalendarAnnouncmentPopUp::OnClose() { MarkPresented(); }

void CalendarAnnouncmentPopUp::SetData() {
    std::string text = "Open the calendar every day: each day of a streak pays more, and monthly gifts wait along the way.";
    // Two things can be absent: the pointer is null without a DataManager, and the optional it
    // points to is empty without a calendar configuration. Either way the message keeps its first
    // sentence only.
    const std::optional<RCCalendarRewardData>* rc =
        DataManager::HasInstance() ? &DataManager::Instance().Data.remoteConfigData.calendarRewardData : nullptr;
    if (rc && *rc && !(*rc)->dailyRewardAmounts.empty()) {
        const std::vector<uint64_t>& amounts = (*rc)->dailyRewardAmounts;
        // The highest amount is searched for rather than taken from the end, so the configured
        // list need not be ascending. The empty check above keeps max_element from returning
        // end().
        const uint64_t top = *std::max_element(amounts.begin(), amounts.end());
        text += "\nUp to <color=#FFD65A>" + Utils::FormatAsUSCurrency(top, false, false, false) + "</color> coins a day!";
    }
    message->SetText(std::move(text));
}

}  // namespace orv
