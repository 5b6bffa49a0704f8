#pragma once
#include <cstdint>

#include "platform/runtime/Runtime.h"

namespace orv::platform {

namespace ui {
class Canvas;
class Stage;
class Text;
}  // namespace ui

class SandboxAdNetwork;

// The sandbox ad network's own debugging screen: its state, the fill settings and every ad
// unit with its load, refreshed each frame while shown; CLOSE or Escape hides it. It lies
// over the game and the testers' menu, under the ads themselves.
//
// Node names: "SandboxDebuggerCanvas", "SandboxDebuggerText", "SandboxDebuggerClose".
// Main thread only.
class SandboxMediationDebugger {
public:
    static constexpr const char* kCanvas = "SandboxDebuggerCanvas";
    static constexpr int kSortOrder = 880;

    // Becomes the network's debugging screen until destroyed.
    SandboxMediationDebugger(ui::Stage& stage, SandboxAdNetwork& network);
    ~SandboxMediationDebugger();
    SandboxMediationDebugger(const SandboxMediationDebugger&) = delete;
    SandboxMediationDebugger& operator=(const SandboxMediationDebugger&) = delete;

    bool Shown() const;
    void Show();
    void Hide();

private:
    void Refresh();

    ui::Stage& stage_;
    SandboxAdNetwork& network_;
    ui::Canvas* canvas_;
    ui::Text* text_;
    uint64_t escape_ = 0;
    Runtime::Registration update_;
};

}  // namespace orv::platform
