#pragma once
#include "platform/runtime/Runtime.h"

namespace orv::platform {

namespace ui {
class Button;
class Canvas;
class Image;
class Stage;
class Text;
}  // namespace ui

class SandboxAdNetwork;

// The sandbox ad network's full-screen ad, drawn over everything of the game but native
// alerts: a "SANDBOX AD" card naming the ad's kind and unit, a countdown with its bar, and
// the close button once the countdown has run out. A rewarded video also offers "SKIP"
// during its countdown, which ends it unpaid. While shown the screen takes every tap and
// key (Escape presses close, or skip); a tap on the card is the ad's click.
//
// Node names: "SandboxAdCanvas", "SandboxAdCard", "SandboxAdKind", "SandboxAdUnit",
// "SandboxAdCountdown", "SandboxAdClose", "SandboxAdSkip". Main thread only.
class SandboxAdScreen {
public:
    static constexpr const char* kCanvas = "SandboxAdCanvas";
    static constexpr int kSortOrder = 900;

    // Becomes the network's screen until destroyed.
    SandboxAdScreen(ui::Stage& stage, SandboxAdNetwork& network);
    ~SandboxAdScreen();
    SandboxAdScreen(const SandboxAdScreen&) = delete;
    SandboxAdScreen& operator=(const SandboxAdScreen&) = delete;

    bool Shown() const;

private:
    void Present(bool shown);
    void Refresh();

    ui::Stage& stage_;
    SandboxAdNetwork& network_;
    ui::Canvas* canvas_;
    ui::Text* kind_;
    ui::Text* unit_;
    ui::Text* countdown_;
    ui::Image* bar_;
    ui::Button* close_;
    ui::Button* skip_;
    uint64_t escape_ = 0;
    Runtime::Registration update_;
};

}  // namespace orv::platform
