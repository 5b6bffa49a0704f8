#pragma once
#include <cstdint>

#include "platform/runtime/Runtime.h"

namespace orv {

namespace platform::ui {
class Node;
class Text;
}  // namespace platform::ui

// The coins panel: the balance, refreshed every frame, and buttons that add coins or take
// the whole balance through the coin ledger ("DEBUG_MENU", forced saving).
class DebuggerMenuCoinPannel {
public:
    DebuggerMenuCoinPannel(platform::Runtime& runtime, platform::ui::Node& panel);

    void Add(uint64_t amount);
    void RemoveAll();

private:
    platform::ui::Text* balance_;
    platform::Runtime::Registration frame_;
};

}  // namespace orv
