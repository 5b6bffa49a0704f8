/*
 * Turns clicks and keys into script lines, with the time since the last line written before them
 * as a wait. Time comes only from Frame, so Frame has to run before the Click or Key it dates.
 */
#include "app/ScriptRecorder.h"

#include <cmath>
#include <sstream>

#include "app/ScriptRunner.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Stage.h"

namespace orv {

ScriptRecorder::ScriptRecorder(std::ostream& out, std::function<bool()> started)
    : out_(out), started_(std::move(started)) {}

ScriptRecorder::~ScriptRecorder() {
    // The handler set by Attach holds `this`, so it must not outlive the recorder; the stage must
    // still exist here.
    if (stage_) stage_->onButtonClick = nullptr;
    Wait();
    out_.flush();
}

void ScriptRecorder::Attach(platform::ui::Stage& stage) {
    stage_ = &stage;
    stage.onButtonClick = [this, before = std::move(stage.onButtonClick)](platform::ui::Button& button) {
        if (before) before(button);
        Click(button.Name());
    };
}

void ScriptRecorder::Frame(double now) {
    now_ = now;
    // Without a `started` function the first frame counts as the start.
    if (ready_ || (started_ && !started_())) return;
    ready_ = true;
    Write("waitready");
}

void ScriptRecorder::Click(const std::string& name) {
    Write(name.empty() ? "# a tap on a button without a name" : "click " + name);
}

void ScriptRecorder::Key(const std::string& name) {
    Write(platform::sdl::SdlKeys::FromName(name) < 0 ? "# the key " + name + ", which scripts cannot press" : "key " + name);
}

void ScriptRecorder::Wait() {
    // Whole frames, as the runner plays them.
    const long long frames = std::llround((now_ - last_) / ScriptRunner::kFrameSeconds);
    if (frames > 0) {
        std::ostringstream wait;
        wait << "wait " << std::round(frames * ScriptRunner::kFrameSeconds * 1000) / 1000;
        out_ << wait.str() << "\n";
    }
    // Moves on even when no wait was written, so a gap below half a frame is dropped, not carried
    // over.
    last_ = now_;
}

void ScriptRecorder::Write(const std::string& line) {
    if (line == "waitready") {
        last_ = now_;
    } else {
        Wait();
    }
    out_ << line << std::endl;
}

}  // namespace orv
