#pragma once
#include <cstdint>
#include <string>

namespace orv {

namespace platform::ui {
class Node;
class Text;
}  // namespace platform::ui

struct GameInfo;

// A scrolling text with every field of the player record, the hourly bonus's time and the
// device's identifier.
class DebuggerMenuAccountPanelDataView {
public:
    // Builds the scroll view stretched over `parent` inside the given margins.
    DebuggerMenuAccountPanelDataView(platform::ui::Node& parent, float left, float top, float right, float bottom);

    // The text for `data` ("Data object is null." without one).
    static std::string Describe(const GameInfo* data, int64_t now, const std::string& deviceId);
    // Seconds between `now` and the moment the hourly bonus becomes claimable, either way.
    static int64_t SecondsToReward(int64_t now);
    void Setup();

    platform::ui::Text* textComponent;
    std::string deviceId;
};

}  // namespace orv
