/*
 * Shows the logger's console text and offers to clear, copy or archive it. The text is a snapshot,
 * taken on showing, on REFRESH and on copying, so later log lines need a refresh. Archiving runs
 * as a task and adds its result to the view when it ends.
 */
#include "debug/DebuggerMenuLogsPannel.h"

#include "debug/DebugWidgets.h"
#include "platform/log/Log.h"
#include "platform/native/Clipboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "telemetry/OrvLogger.h"

namespace orv {

using platform::Log;

namespace {
constexpr const char* kTag = "[DebuggerMenuLogsPannel] ";

// Uses `view` and the logger again after the wait, so both must live until the archive is done.
platform::Task<void> Archive(platform::ui::Text* view) {
    OrvLogger* logger = OrvLogger::Instance();
    if (!logger) {
        Log::Error(std::string(kTag) + "No logger, so no log archive");
        co_return;
    }
    auto archive = logger->ArchiveLogsAsync();
    const bool built = (co_await std::move(archive)).has_value();
    const std::string line = built ? "Log archive: " + logger->zipLocation().string() : "The log archive could not be built";
    Log::Line(kTag + line);
    // Reads the view's text only now, so a refresh or clear made during the archiving is kept
    // below the result line.
    view->SetText(line + "\n" + view->GetText());
}

// Without a logger the text is empty, which callers show or copy like any other.
std::string ConsoleText() {
    const OrvLogger* logger = OrvLogger::Instance();
    return logger ? logger->logString() : "";
}
}  // namespace

DebuggerMenuLogsPannel::DebuggerMenuLogsPannel(platform::ui::Node& panel) {
    DebugWidgets::AddButton(panel, "DebugClearLogs", "CLEAR", {0, 0}, {240, 48}, [this] { ClearLogs(); }, "Button_Grey");
    DebugWidgets::AddButton(panel, "DebugShareLogs", "COPY LOGS", {250, 0}, {240, 48}, [this] { Share(); });
    DebugWidgets::AddButton(panel, "DebugArchiveLogs", "ARCHIVE LOGS", {500, 0}, {240, 48}, [this] { ShareFull(); });
    DebugWidgets::AddButton(panel, "DebugRefreshLogs", "REFRESH", {750, 0}, {240, 48}, [this] { OnEnable(); });
    auto& scroll = panel.Add<platform::ui::ScrollView>("DebugLogView");
    // Starts at 60, below the buttons of height 48; clipping keeps scrolled text from covering
    // them.
    scroll.Stretch(0, 60, 0, 0);
    scroll.clipChildren = true;
    scroll.raycastTarget = true;
    view_ = &scroll.Content().Add<platform::ui::Text>("DebugLogText", "", 15);
    view_->wrap = true;
}

void DebuggerMenuLogsPannel::OnEnable() { view_->SetText(ConsoleText()); }

void DebuggerMenuLogsPannel::ClearLogs() {
    if (OrvLogger* logger = OrvLogger::Instance()) logger->ClearLogString();
    view_->SetText("");
}

void DebuggerMenuLogsPannel::Share() {
    // Read once, before the result is logged: the clipboard and the panel get the same text,
    // without this copy's own result line.
    const std::string text = ConsoleText();
    const bool copied = platform::Clipboard::Shared().SetText(text);
    Log::Line(std::string("Share Sheet was closed. Result code: ") + (copied ? "Shared" : "NotShared"));
    const std::string line = copied ? "Console text copied to the clipboard (" + std::to_string(text.size()) + " characters)"
                                    : "The console text could not be copied to the clipboard";
    view_->SetText(line + "\n" + text);
}

void DebuggerMenuLogsPannel::ShareFull() { tasks_.Start(Archive(view_), "DebuggerMenu.ShareFull"); }

}  // namespace orv
