#pragma once
#include <functional>
#include <ostream>
#include <string>

namespace orv {

namespace platform::ui {
class Stage;
}

// Writes what a player does as a play script (ScriptRunner's commands): a tap on a named
// button as `click NAME`, a key as `key NAME`, the time between them as `wait SECONDS`, and
// `waitready` where the start came to rest, so the script replays from the first frame.
// Each line is flushed as it is written: a run that ends badly keeps what came before.
class ScriptRecorder {
public:
    // `started`: whether the start has come to rest.
    ScriptRecorder(std::ostream& out, std::function<bool()> started);
    // Writes the wait from the last command to the last frame.
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // Records the stage's button clicks (after the handlers it already has).
    void Attach(platform::ui::Stage& stage);
    // `now`: seconds since the first frame.
    void Frame(double now);
    void Click(const std::string& name);
    // A key by SDL's name; one the runner cannot press is written as a comment.
    void Key(const std::string& name);

private:
    void Wait();
    void Write(const std::string& line);

    std::ostream& out_;
    std::function<bool()> started_;
    platform::ui::Stage* stage_ = nullptr;
    double now_ = 0;
    double last_ = 0;
    bool ready_ = false;
};

}  // namespace orv
