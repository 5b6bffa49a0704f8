#pragma once
#include <optional>
#include <string>
#include <vector>

namespace orv {

class AppCore;
class GameAlert;

namespace platform::ui {
class Node;
}

// Plays a script against the running game, one command a line ('#' starts a comment):
//   wait SECONDS        runs the game for that long (frames of 1/60 s)
//   realtime SECONDS    the same at the wall clock's pace (for answers of a remote server)
//   click NAME          taps the centre of the named visible node
//   key KEY             presses a key by SDL's name (Space, Return, Escape, Left, 1, ...)
//   alert BUTTON        waits up to 60 s of game time for a native alert and presses the
//                       button with that label
//   screenshot FILE     writes what the screen shows as a PNG
//   print NAME          writes "PRINT UNIXTIME NAME: TEXT" on standard output (a text node,
//                       or the first text among the node's children)
//   debug WHAT ...      the testers' menu, where it is enabled (see README)
//   ready               waits, the game's clock standing still, until the coach's hold values
//                       and strategy charts (built on a worker) are ready
//   quit                ends the run
// Errors name the line: "line 3: no visible node \"Foo\"".
class ScriptRunner {
public:
    struct Command {
        int line = 0;
        std::string verb;
        std::string argument;
    };

    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr double kAlertTimeout = 60;

    // nullopt with `error` for an unknown command or a missing or bad argument.
    static std::optional<std::vector<Command>> Parse(const std::string& text, std::string& error);

    ScriptRunner(AppCore& core, GameAlert* alerts) : core_(core), alerts_(alerts) {}
    // Runs until the last command or quit; false with `error` at the first failing command.
    bool Run(const std::vector<Command>& commands, std::string& error);

    // The fixed Unix clock moves with the frames (a whole second every 60 frames).
    bool moveUnixClock = false;

private:
    void Frames(long long count);
    void Frame();
    void RealTimeFrames(double seconds);
    // The node of that name that can be seen, else the first of that name.
    platform::ui::Node* Named(const std::string& name) const;
    bool Print(const std::string& name, std::string& reason);
    bool Click(const std::string& name, std::string& reason);
    bool Key(const std::string& name, std::string& reason);
    bool Alert(const std::string& label, std::string& reason);
    bool Screenshot(const std::string& file, std::string& reason);
    bool Debug(const std::string& argument, std::string& reason);

    AppCore& core_;
    GameAlert* alerts_;
    long long frames_ = 0;
};

}  // namespace orv
