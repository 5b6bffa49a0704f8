/*
 * Plays text scripts against the running game. Parse checks the whole text and turns it into
 * commands; Run carries them out in order and stops at the first that fails, with its line number
 * in the error. Run reads the arguments again without checking them, so its commands have to come
 * from Parse. Game time moves in the commands that play frames, such as `wait`, while a click or
 * key acts on the stage at once. Nodes are found by name, and a click is refused where the node
 * could not be seen or is covered.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <iostream>
#include <thread>
#include <cmath>
#include <sstream>

#include "app/AppCore.h"
#include "app/DebugTools.h"
#include "app/GameAlert.h"
#include "debug/DebuggerMenu.h"
#include "debug/DebuggerMenuCardsPannel.h"
#include "debug/DebuggerMenuCoinPannel.h"
#include "platform/log/TextEscape.h"
#include "platform/sdl/SdlBitmaps.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "strategy/CardText.h"
#include "strategy/HoldCoach.h"

namespace orv {

using platform::ui::Node;
using platform::ui::Vec2;

namespace {

// A day, in seconds. ParseSeconds applies it to every number it reads, so it also bounds the
// frames a single wait can ask for and the value of `debug timescale`.
constexpr double kMaxWait = 24 * 3600;
// Real time after which a start that waits on game time (the legacy migration's two seconds
// after sign-in) gets it.
constexpr auto kStillStart = std::chrono::seconds(5);

// Also takes off the carriage return that getline leaves at the end of a line with Windows line
// ends. Text of blanks alone becomes empty.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Text before a '#' that starts the line or follows a blank.
std::string StripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        // A '#' inside a word is kept: `click A#1` stays whole, while `click A #1` becomes `click
        // A ` and Parse trims the blank.
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    }
    return line;
}

// The whole text has to be one number: `1.5s` fails because reading stops at the `s`, and empty
// text fails too. from_chars accepts `inf` and `nan`, which is why isfinite is asked. `out` may
// have been changed even when the result is false.
bool ParseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0 && out <= kMaxWait;
}

// Walks up from `node`, so a node contains itself, and a null `node` is in nothing.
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
    // The root is taken as the canvas; a tree with another kind of root skips this check.
    auto* canvas = dynamic_cast<const platform::ui::Canvas*>(root);
    if (canvas && !canvas->shown) return "is on a hidden canvas";
    // An invisible tap target shows what its parent shows.
    const Node& seen = node.hitWhenClear && node.Parent() ? *node.Parent() : node;
    if (seen.InheritedColor().a <= 0) return "is transparent";
    Vec2 c = node.WorldCenter();
    // Every clipping ancestor has to show the centre, as with a list inside a list. The node's own
    // clipping does not matter.
    for (const Node* n = node.Parent(); n; n = n->Parent()) {
        if (n->clipChildren && !n->WorldBounds().Contains(c)) return "is scrolled out of view";
    }
    // The right and bottom edges are outside: on a screen 1280 wide, x = 1279.5 is on it and x =
    // 1280 is off.
    if (c.x < 0 || c.y < 0 || c.x >= platform::ui::Screen::Width() || c.y >= platform::ui::Screen::Height()) {
        return "is off the screen";
    }
    return {};
}

// A `debug` command's words: what to do and its cards or number.
struct DebugCommand {
    std::string what;
    std::vector<Card> cards;
    // Used by `coins` alone, as `number` is by `timescale` and `cards` by `stack` and `double`;
    // the fields a command does not use keep their defaults.
    uint64_t coins = 0;
    double number = 0;
};

// Called twice for each command: by Parse to refuse a bad script early, and by Debug to get the
// values.
std::optional<DebugCommand> ParseDebug(const std::string& argument, std::string& why) {
    std::istringstream words(argument);
    DebugCommand c;
    words >> c.what;
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    // Returns nullopt so that a refusal is one statement, `return fail(...)`, which converts to
    // the empty optional.
    auto fail = [&why](std::string reason) {
        why = std::move(reason);
        return std::nullopt;
    };
    if (c.what == "royal" || c.what == "doublewin") {
        if (!rest.empty()) return fail("debug " + c.what + " takes no argument");
        return c;
    }
    if (c.what == "stack" || c.what == "double") {
        for (const std::string& w : rest) {
            auto card = CardText::Parse(w);
            if (!card) return fail("\"" + w + "\" is no card (Ah, Td, X for a joker)");
            // Only jokers may repeat: `stack X X` passes and `stack Ah Ah` is refused.
            if (card->CardNumber != Card::Joker().CardNumber &&
                std::find(c.cards.begin(), c.cards.end(), *card) != c.cards.end())
                return fail("the card " + w + " is named twice");
            c.cards.push_back(*card);
        }
        if (c.what == "stack" && c.cards.empty()) return fail("debug stack needs cards");
        if (c.what == "double" && c.cards.size() != 5) return fail("debug double needs five cards, the dealer's first");
        return c;
    }
    if (c.what == "coins") {
        // Reading into an unsigned number refuses a minus sign, and a number too large for 64 bits
        // comes back as an error. `1e3` fails because reading stops at the `e`.
        bool whole = rest.size() == 1;
        if (whole) {
            const char* end = rest[0].data() + rest[0].size();
            auto [ptr, ec] = std::from_chars(rest[0].data(), end, c.coins);
            whole = ec == std::errc() && ptr == end;
        }
        if (!whole) return fail("debug coins needs a whole number of coins");
        return c;
    }
    if (c.what == "timescale") {
        // The limits are those of a wait, so 0 is accepted and a negative number is not.
        if (rest.size() != 1 || !ParseSeconds(rest[0], c.number)) return fail("debug timescale needs a number");
        return c;
    }
    return fail("unknown debug command \"" + c.what + "\" (stack, royal, double, doublewin, coins, timescale)");
}

}  // namespace

// All or nothing: the first bad line gives an error and no commands, so a typing mistake at the
// end is found before anything is played.
std::optional<std::vector<ScriptRunner::Command>> ScriptRunner::Parse(const std::string& text, std::string& error) {
    std::vector<Command> commands;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        // Counts blank and comment lines too, so the number in an error is the line's place in the
        // text.
        ++lineNumber;
        std::string line = Trim(StripComment(raw));
        if (line.empty()) continue;
        size_t space = line.find_first_of(" \t");
        // For `wait  0.5 # pause` the comment is already gone, `space` is 4, the verb is `wait`
        // and the argument is trimmed to `0.5`. Without a blank, `substr(0, npos)` takes the whole
        // line as the verb.
        Command c{lineNumber, line.substr(0, space), space == std::string::npos ? "" : Trim(line.substr(space))};
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        if (c.verb == "quit" || c.verb == "ready") {
            if (!c.argument.empty()) return fail(c.verb + " takes no argument");
        } else if (c.verb == "waitready") {
            double seconds = 0;
            // The number may be left out; Run then uses kStartTimeout.
            if (!c.argument.empty() && !ParseSeconds(c.argument, seconds))
                return fail("waitready wants a number of seconds or nothing, got \"" + c.argument + "\"");
        } else if (c.verb == "wait") {
            double seconds = 0;
            if (!ParseSeconds(c.argument, seconds)) return fail("wait wants a number of seconds, got \"" + c.argument + "\"");
        } else if (c.verb == "realtime") {
            double seconds = 0;
            if (!ParseSeconds(c.argument, seconds)) return fail("realtime wants a number of seconds, got \"" + c.argument + "\"");
        } else if (c.verb == "click" || c.verb == "clickif" || c.verb == "key" || c.verb == "alert" || c.verb == "screenshot" || c.verb == "print") {
            if (c.argument.empty()) return fail(c.verb + " needs an argument");
            if (c.verb == "key" && platform::sdl::SdlKeys::FromName(c.argument) < 0) {
                return fail("unknown key \"" + c.argument + "\"");
            }
        } else if (c.verb == "debug") {
            if (!DebugTools::Enabled()) return fail("debug commands need the debug menu (ORVANTA_DEBUG_MENU=1)");
            std::string why;
            if (!ParseDebug(c.argument, why)) return fail(why);
        } else {
            return fail("unknown command \"" + c.verb + "\"");
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

// True for a `waitready` anywhere in the script, not just at its beginning; `ready` does not
// count.
bool ScriptRunner::WaitsItself(const std::vector<Command>& commands) {
    return std::any_of(commands.begin(), commands.end(), [](const Command& c) { return c.verb == "waitready"; });
}

bool ScriptRunner::Run(const std::vector<Command>& commands, std::string& error) {
    for (const Command& c : commands) {
        std::string reason;
        bool ok = true;
        // Ends the script as a success; the lines after it were checked by Parse but are not
        // played.
        if (c.verb == "quit") return true;
        if (c.verb == "ready") HoldCoach::WaitForLatest();
        if (c.verb == "waitready") {
            double seconds = kStartTimeout;
            if (!c.argument.empty()) ParseSeconds(c.argument, seconds);
            ok = WaitReady(seconds);
            if (!ok) {
                std::ostringstream limit;
                limit << seconds;
                reason = "the game did not start within " + limit.str() + " seconds";
            }
        } else if (c.verb == "wait") {
            double seconds = 0;
            ParseSeconds(c.argument, seconds);
            // Rounded to the nearest whole frame, so a wait shorter than half a frame plays none.
            Frames(std::llround(seconds / kFrameSeconds));
        } else if (c.verb == "realtime") {
            double seconds = 0;
            ParseSeconds(c.argument, seconds);
            RealTimeFrames(seconds);
        } else if (c.verb == "print") {
            ok = Print(c.argument, reason);
        } else if (c.verb == "click") {
            ok = Click(c.argument, reason);
        } else if (c.verb == "clickif") {
            // `ok` stays true whatever the cause, so a node that is hidden or covered is passed
            // over as well.
            Click(c.argument, reason);  // a popup that is not up is no error
        } else if (c.verb == "key") {
            ok = Key(c.argument, reason);
        } else if (c.verb == "alert") {
            ok = Alert(c.argument, reason);
        } else if (c.verb == "screenshot") {
            ok = Screenshot(c.argument, reason);
        } else if (c.verb == "debug") {
            ok = Debug(c.argument, reason);
        }
        if (!ok) {
            error = "line " + std::to_string(c.line) + ": " + reason;
            return false;
        }
    }
    return true;
}

// `seconds` is real time. Without a `started` function there is nothing to wait for, and only the
// two settling frames are played.
bool ScriptRunner::WaitReady(double seconds) {
    const auto begin = std::chrono::steady_clock::now();
    const auto limit = std::chrono::duration<double>(seconds);
    while (started && !started()) {
        const auto now = std::chrono::steady_clock::now();
        if (now > begin + limit) return false;
        // For the first 5 real seconds the frames carry no game time, so slow loading does not
        // move the game's timers. After that each frame carries kFrameSeconds. With `waitready 3`
        // the limit comes first, and game time never moves during the wait.
        core_.Frame(now > begin + kStillStart ? kFrameSeconds : 0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Two frames so that content-sized elements settle.
    core_.Frame(kFrameSeconds);
    core_.Frame(kFrameSeconds);
    return true;
}

void ScriptRunner::Frames(long long count) {
    for (long long i = 0; i < count; ++i) Frame();
}

void ScriptRunner::Frame() {
    core_.Advance(kFrameSeconds);
    // The count runs on across commands: two waits of 30 frames together move the clock by one
    // second. Frames are counted only while moveUnixClock is set, and those of WaitReady, which go
    // straight to the core, are left out.
    if (moveUnixClock && ++frames_ % 60 == 0) platform::Clock::Advance(1);
}

void ScriptRunner::RealTimeFrames(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    const auto frame = std::chrono::duration<double>(kFrameSeconds);
    const auto count = std::llround(seconds / kFrameSeconds);
    for (long long i = 0; i < count; ++i) {
        Frame();
        // Each frame waits for its own moment counted from `start`, not for a fixed pause after
        // the last one. Small delays therefore do not add up, and the frames after a slow one
        // catch up.
        std::this_thread::sleep_until(start + (i + 1) * std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame));
    }
}

Node* ScriptRunner::Named(const std::string& name) const {
    // Where screens of two scenes share a name (the lobby's and the table's), the one seen.
    const std::vector<Node*> all = core_.Stage().FindAll(name);
    for (Node* node : all) {
        if (Hidden(*node).empty()) return node;
    }
    // With none of them in view the first is returned, so that Click can say why it is hidden and
    // Print can still read it. Null means that no node has the name.
    return all.empty() ? nullptr : all.front();
}

bool ScriptRunner::Print(const std::string& name, std::string& reason) {
    Node* node = Named(name);
    auto* text = dynamic_cast<platform::ui::Text*>(node);
    // For a node that is not itself a text, such as a button with a label, the first text among
    // its direct children is read. Deeper ones are not searched.
    if (!text && node) {
        for (const auto& child : node->Children()) {
            if ((text = dynamic_cast<platform::ui::Text*>(child.get()))) break;
        }
    }
    std::string shown;
    // A text wins over an image; an image without one prints its fill amount. A null node fails
    // both casts and ends at the error.
    if (text) {
        shown = platform::EscapeText(text->GetText());
    } else if (auto* image = dynamic_cast<platform::ui::Image*>(node)) {
        std::ostringstream fill;
        fill << image->fillAmount;
        shown = fill.str();
    } else {
        reason = "no text \"" + name + "\"";
        return false;
    }
    *out << "PRINT " << platform::Clock::NowUnixSeconds() << " " << name << ": " << shown << std::endl;
    return true;
}

bool ScriptRunner::Click(const std::string& name, std::string& reason) {
    Node* node = Named(name);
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
    // The hit may be a part of the node, such as its label, or a parent that takes taps for it;
    // both count as reaching it. Only an unrelated node covers it. No hit at all is not an error,
    // and the tap is still sent.
    if (hit && !Contains(node, hit) && !Contains(hit, node)) {
        reason = "\"" + name + "\" is covered by \"" + hit->Name() + "\"";
        return false;
    }
    core_.Stage().PointerDown(c);
    // Press and release are at the same point with no frame between them; what the click sets
    // going needs a later `wait` to play out.
    core_.Stage().PointerUp(c);
    return true;
}

bool ScriptRunner::Key(const std::string& name, std::string& reason) {
    int key = platform::sdl::SdlKeys::FromName(name);
    if (key < 0) {
        reason = "unknown key \"" + name + "\"";
        return false;
    }
    // Only the press is sent; no release follows.
    core_.Stage().KeyDown(key);
    return true;
}

bool ScriptRunner::Alert(const std::string& label, std::string& reason) {
    const auto maxFrames = std::llround(kAlertTimeout / kFrameSeconds);
    // Plays frames until an alert is up, for at most kAlertTimeout of game time. An alert already
    // there is answered without a frame, and without an alert source the loop ends at once.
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

bool ScriptRunner::Debug(const std::string& argument, std::string& reason) {
    DebuggerMenu* menu = DebuggerMenu::Instance;
    if (!menu) {
        reason = "the debug menu is not loaded";
        return false;
    }
    // Dereferenced without a check, which relies on Parse having accepted the same argument.
    const DebugCommand c = *ParseDebug(argument, reason);
    DebuggerMenuCardsPannel& cards = menu->cards();
    bool ok = true;
    if (c.what == "stack" || c.what == "double") {
        // Chosen as a tester taps them: the stack's in reverse, so the first named is dealt first.
        cards.cardDeck.clear();
        cards.CleanLabels();
        if (c.what == "stack") {
            // For `debug stack Ah Td` the clicks are Td, then Ah.
            for (auto it = c.cards.rbegin(); it != c.cards.rend(); ++it) cards.OnCardClick(DebuggerMenuCardsPannel::IndexOf(*it));
            ok = cards.SetCards();
        } else {
            // Unlike the stack, these go in the order written, the dealer's card first.
            for (const Card& card : c.cards) cards.OnCardClick(DebuggerMenuCardsPannel::IndexOf(card));
            ok = cards.SetDoubleCards();
        }
    } else if (c.what == "royal") {
        ok = cards.SetStraightRoyalFlush();
    } else if (c.what == "doublewin") {
        ok = cards.SetupEasyDoubleDownWin();
    } else if (c.what == "coins") {
        // Coins and the time scale leave `ok` true: they do not depend on an open table.
        menu->coins().Add(c.coins);
    } else if (c.what == "timescale") {
        menu->SetTimeScale(c.number);
    }
    if (!ok) reason = "debug " + c.what + ": the table is not open";
    return ok;
}

bool ScriptRunner::Screenshot(const std::string& file, std::string& reason) {
    // Draws again first, so that the picture includes what clicks and keys have changed since the
    // last frame.
    core_.Redraw();
    platform::ui::Bitmap pixels = core_.Renderer().ReadPixels();
    if (pixels.Empty() || !platform::sdl::SavePng(pixels, file)) {
        reason = "could not write the screenshot " + file;
        return false;
    }
    return true;
}

}  // namespace orv
