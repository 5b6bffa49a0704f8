/*
 * Renders the live player record as one long text in a scroll view. Setup takes the record from
 * DataManager, or null when there is no instance, and Describe turns it into lines by passing one
 * nested record after another to AppendFields, with separator lines between the groups. The bonus
 * time and the device identifier come last. `deviceId` has to be set before Setup runs, because
 * nothing refreshes the text by itself.
 */
#include "debug/DebuggerMenuAccountPanelDataView.h"

#include <cstdlib>
#include <ctime>
#include <sstream>

#include "platform/time/Clock.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "playerdata/GameInfo.h"
#include "playerdata/RecordJson.h"

namespace orv {

namespace {

// Every field of `record` in declaration order as "name: value\n"; nested records are
// written as JSON with a blank after each comma, so that the line can wrap.
template <class Record>
void AppendFields(std::ostringstream& out, const Record& record) {
    // The record is serialized once and the JSON is then read by field name, so the visitor
    // supplies the order and the JSON the formatting.
    const platform::Json json = RecordJson::Write(record);
    Record::VisitFields(record, [&](const char* name, const auto&, CloudSync) {
        const platform::Json& value = json.at(name);
        std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        if (value.is_structured()) {
            // The search resumes two characters on, past the blank just inserted: "[1,2,3]"
            // becomes "[1, 2, 3]". Commas inside nested strings get a blank too.
            for (size_t at = text.find(','); at != std::string::npos; at = text.find(',', at + 2)) text.insert(at + 1, " ");
        }
        out << name << ": " << text << "\n";
    });
}

std::string UtcDate(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // gmtime_r fills the local `tm` rather than a shared static buffer; 1766000000 gives
    // "2025-12-17 19:33:20 UTC".
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return text;
}

}  // namespace

DebuggerMenuAccountPanelDataView::DebuggerMenuAccountPanelDataView(platform::ui::Node& parent, float left, float top,
                                                                   float right, float bottom) {
    auto& view = parent.Add<platform::ui::ScrollView>("DebugDataView");
    view.Stretch(left, top, right, bottom);
    view.clipChildren = true;
    view.raycastTarget = true;
    view.Content().expandCross = true;
    textComponent = &view.Content().Add<platform::ui::Text>("DebugDataText", "", 15);
    textComponent->wrap = true;
    textComponent->richText = false;
}

int64_t DebuggerMenuAccountPanelDataView::SecondsToReward(int64_t now) {
    // The absolute value hides the direction: 60 can mean a minute to wait or a minute overdue.
    return std::llabs(static_cast<int64_t>(DataManager::HourlyBonusClaimTime()) - now);
}

std::string DebuggerMenuAccountPanelDataView::Describe(const GameInfo* data, int64_t now, const std::string& deviceId) {
    if (!data) return "Data object is null.";
    std::ostringstream out;
    const UserData& user = data->backend.userData;
    AppendFields(out, user);
    AppendFields(out, user.gameStats);
    AppendFields(out, user.review);
    out << "---------\n";
    AppendFields(out, data->backend.appData);
    out << "---------\n";
    AppendFields(out, data->backend.adPresentation);
    out << "Remote Control: ---------\n";
    AppendFields(out, data->remoteConfigData);
    out << "Local Settings: ---------\n";
    AppendFields(out, data->localSettings);
    out << "---------\n";
    const int64_t rewardTime = data->backend.adPresentation.LastRewardTime;
    out << "Free bonus time: " << rewardTime << "\n";
    out << "Free bonus time: " << UtcDate(rewardTime) << "\n";
    // This value comes from DataManager, not from the `data` passed in.
    out << "Seconds to free bonus: " << SecondsToReward(now) << "\n";
    out << "Device: " << deviceId << "\n";
    return out.str();
}

void DebuggerMenuAccountPanelDataView::Setup() {
    textComponent->SetText("");
    const GameInfo* data = DataManager::HasInstance() ? &DataManager::Instance().Data : nullptr;
    textComponent->SetText(Describe(data, platform::Clock::NowUnixSeconds(), deviceId));
}

}  // namespace orv
