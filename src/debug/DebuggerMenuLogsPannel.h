#pragma once
#include <filesystem>

#include "platform/runtime/TaskScope.h"

namespace orv {

namespace platform::ui {
class Node;
class Text;
}  // namespace platform::ui

// The logs panel: the logger's console text, emptying it, sharing it, and the log archive.
// The desktop has no share sheet: the console text goes to the clipboard, the archive is
// built in the data folder and its path is shown.
class DebuggerMenuLogsPannel {
public:
    explicit DebuggerMenuLogsPannel(platform::ui::Node& panel);

    // When the panel is shown: the console text.
    void OnEnable();
    void ClearLogs();
    // Puts the console text on the device's clipboard and says on the panel whether it
    // did; logs "Share Sheet was closed. Result code: " with "Shared" or "NotShared".
    void Share();
    // Builds "ArchivedLogs.zip" on the logger's worker and leaves it in place.
    void ShareFull();

private:
    platform::ui::Text* view_;
    platform::TaskScope tasks_;
};

}  // namespace orv
