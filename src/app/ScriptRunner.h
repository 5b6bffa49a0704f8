#pragma once
#include <functional>
#include <iostream>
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
//   waitready [SECONDS] waits (30 s at most by default) until the start has come to rest:
//                       the game ready, or waiting behind a notice or on the update screen
//   wait SECONDS        runs the game for that long (frames of 1/60 s)
//   realtime SECONDS    the same at the wall clock's pace (for answers of a remote server)
//   click NAME          taps the centre of the named visible node
//   key KEY             presses a key by SDL's name (Space, Return, Escape, Left, 1, ...)
//   alert BUTTON        waits up to 60 s of game time for a native alert and presses the
//                       button with that label
//   screenshot FILE     writes what the screen shows as a PNG
//   print NAME          writes "PRINT UNIXTIME NAME: TEXT" on the output (a text node, the
//                       first text among the node's children, or an image's fill as 0..1)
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
    static constexpr double kStartTimeout = 30;

    // A script without waitready begins once the start has come to rest; one with it at the
    // game's first frame.
    static bool WaitsItself(const std::vector<Command>& commands);

    // nullopt with `error` for an unknown command or a missing or bad argument.
    static std::optional<std::vector<Command>> Parse(const std::string& text, std::string& error);

    ScriptRunner(AppCore& core, GameAlert* alerts) : core_(core), alerts_(alerts) {}
    // Runs until the last command or quit; false with `error` at the first failing command.
    bool Run(const std::vector<Command>& commands, std::string& error);
    // Runs frames until `started` holds, within `seconds` of real time; the game's clock stands
    // still for the first five seconds (the cloud answers in real time on its own thread).
    bool WaitReady(double seconds);

    // The fixed Unix clock moves with the frames (a whole second every 60 frames).
    bool moveUnixClock = false;
    // Whether the start has come to rest; unset: from the first frame.
    std::function<bool()> started;
    // Where print writes.
    std::ostream* out = &std::cout;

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
