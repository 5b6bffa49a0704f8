#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "app/AppCore.h"
#include "app/GameAlert.h"
#include "platform/sdl/SdlBitmaps.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace orv {

using platform::ui::Node;
using platform::ui::Vec2;

namespace {

constexpr double kMaxWait = 24 * 3600;

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Text before a '#' that starts the line or follows a blank.
std::string StripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    }
    return line;
}

bool ParseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0 && out <= kMaxWait;
}

bool Contains(const Node* ancestor, const Node* node) {
    for (const Node* n = node; n; n = n->Parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

// Why `node` cannot be seen at its centre; empty when it can.
std::string Hidden(const Node& node) {
    if (!node.ActiveInHierarchy()) return "is not active";
    const Node* root = &node;
    while (root->Parent()) root = root->Parent();
    auto* canvas = dynamic_cast<const platform::ui::Canvas*>(root);
    if (canvas && !canvas->shown) return "is on a hidden canvas";
    if (node.InheritedColor().a <= 0) return "is transparent";
    Vec2 c = node.WorldCenter();
    for (const Node* n = node.Parent(); n; n = n->Parent()) {
        if (n->clipChildren && !n->WorldBounds().Contains(c)) return "is scrolled out of view";
    }
    if (c.x < 0 || c.y < 0 || c.x >= platform::ui::Screen::Width() || c.y >= platform::ui::Screen::Height()) {
        return "is off the screen";
    }
    return {};
}

}  // namespace

std::optional<std::vector<ScriptRunner::Command>> ScriptRunner::Parse(const std::string& text, std::string& error) {
    std::vector<Command> commands;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        std::string line = Trim(StripComment(raw));
        if (line.empty()) continue;
        size_t space = line.find_first_of(" \t");
        Command c{lineNumber, line.substr(0, space), space == std::string::npos ? "" : Trim(line.substr(space))};
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        if (c.verb == "quit") {
            if (!c.argument.empty()) return fail("quit takes no argument");
        } else if (c.verb == "wait") {
            double seconds = 0;
            if (!ParseSeconds(c.argument, seconds)) return fail("wait wants a number of seconds, got \"" + c.argument + "\"");
        } else if (c.verb == "click" || c.verb == "key" || c.verb == "alert" || c.verb == "screenshot") {
            if (c.argument.empty()) return fail(c.verb + " needs an argument");
            if (c.verb == "key" && platform::sdl::SdlKeys::FromName(c.argument) < 0) {
                return fail("unknown key \"" + c.argument + "\"");
            }
        } else {
            return fail("unknown command \"" + c.verb + "\"");
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

bool ScriptRunner::Run(const std::vector<Command>& commands, std::string& error) {
    for (const Command& c : commands) {
        std::string reason;
        bool ok = true;
        if (c.verb == "quit") return true;
        if (c.verb == "wait") {
            double seconds = 0;
            ParseSeconds(c.argument, seconds);
            Frames(std::llround(seconds / kFrameSeconds));
        } else if (c.verb == "click") {
            ok = Click(c.argument, reason);
        } else if (c.verb == "key") {
            ok = Key(c.argument, reason);
        } else if (c.verb == "alert") {
            ok = Alert(c.argument, reason);
        } else if (c.verb == "screenshot") {
            ok = Screenshot(c.argument, reason);
        }
        if (!ok) {
            error = "line " + std::to_string(c.line) + ": " + reason;
            return false;
        }
    }
    return true;
}

void ScriptRunner::Frames(long long count) {
    for (long long i = 0; i < count; ++i) Frame();
}

void ScriptRunner::Frame() {
    core_.Advance(kFrameSeconds);
    if (moveUnixClock && ++frames_ % 60 == 0) platform::Clock::Advance(1);
}

bool ScriptRunner::Click(const std::string& name, std::string& reason) {
    Node* node = core_.Stage().Find(name);
    if (!node) {
        reason = "no visible node \"" + name + "\" (there is none of that name)";
        return false;
    }
    if (std::string why = Hidden(*node); !why.empty()) {
        reason = "no visible node \"" + name + "\" (it " + why + ")";
        return false;
    }
    Vec2 c = node->WorldCenter();
    Node* hit = core_.Stage().HitTest(c);
    if (hit && !Contains(node, hit) && !Contains(hit, node)) {
        reason = "\"" + name + "\" is covered by \"" + hit->Name() + "\"";
        return false;
    }
    core_.Stage().PointerDown(c);
    core_.Stage().PointerUp(c);
    return true;
}

bool ScriptRunner::Key(const std::string& name, std::string& reason) {
    int key = platform::sdl::SdlKeys::FromName(name);
    if (key < 0) {
        reason = "unknown key \"" + name + "\"";
        return false;
    }
    core_.Stage().KeyDown(key);
    return true;
}

bool ScriptRunner::Alert(const std::string& label, std::string& reason) {
    const auto maxFrames = std::llround(kAlertTimeout / kFrameSeconds);
    for (long long i = 0; alerts_ && !alerts_->Current() && i < maxFrames; ++i) Frame();
    const platform::AlertRequest* current = alerts_ ? alerts_->Current() : nullptr;
    if (!current) {
        reason = "no alert came within 60 seconds";
        return false;
    }
    if (!alerts_->Press(label)) {
        reason = "the alert \"" + current->title + "\" has no button \"" + label + "\" (it has \"" + current->okLabel + "\"" +
                 (current->cancelLabel.empty() ? "" : " and \"" + current->cancelLabel + "\"") + ")";
        return false;
    }
    return true;
}

bool ScriptRunner::Screenshot(const std::string& file, std::string& reason) {
    core_.Redraw();
    platform::ui::Bitmap pixels = core_.Renderer().ReadPixels();
    if (pixels.Empty() || !platform::sdl::SavePng(pixels, file)) {
        reason = "could not write the screenshot " + file;
        return false;
    }
    return true;
}

}  // namespace orv
