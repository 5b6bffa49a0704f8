#pragma once
#include <filesystem>
#include <functional>

#include "platform/runtime/Runtime.h"

namespace orv {

namespace platform::ui {
class Canvas;
class Stage;
class Text;
}  // namespace platform::ui

// Tells the player, in plain words, that the game cannot save: a modal notice over every
// screen, naming the folder and the reason, shown while writes to the device fail. Play
// under it is held; every few seconds it tries again (`retry`: the game's own save once the
// player's record is loaded, else a test write in the data folder) and goes away by itself
// once the write succeeds. Node names: "DiskFaultTitle", "DiskFaultMessage".
class DiskFaultNotice {
public:
    static constexpr const char* kCanvas = "DiskFaultCanvas";
    static constexpr double kRetrySeconds = 2;
    static constexpr double kCheckSeconds = 0.25;

    DiskFaultNotice(platform::Runtime& runtime, platform::ui::Stage& stage, std::filesystem::path dataFolder,
                    std::function<void()> retry);
    ~DiskFaultNotice();
    DiskFaultNotice(const DiskFaultNotice&) = delete;
    DiskFaultNotice& operator=(const DiskFaultNotice&) = delete;

    bool Shown() const;

private:
    void Check();

    std::filesystem::path dataFolder_;
    std::function<void()> retry_;
    platform::ui::Canvas* canvas_;
    platform::ui::Text* message_;
    double shownAt_ = 0;
    platform::Runtime& runtime_;
    platform::Runtime::Registration check_;
};

}  // namespace orv
