/*
 * Builds four text lines as children of the node and rewrites two of them as ticks or crosses from
 * two flags. The constructor keeps pointers to its child texts and Setup writes through them, so
 * it can be called again whenever the flags change.
 */
#include "table/DenominationPopUpJackpotPart.h"

#include <string>

#include "gameui/Theme.h"
#include "platform/ui/Text.h"

namespace orv {

using namespace platform::ui;

namespace {

constexpr Color kTickOn = Color::FromBytes(120, 240, 110);
constexpr Color kTickOff = Color::FromBytes(170, 170, 190);
constexpr const char* kOn = "\xE2\x9C\x94 ";   // check mark
constexpr const char* kOff = "\xE2\x9C\x98 ";  // cross

// Anchors the line to the top centre of the parent, so position is an offset from there: the two
// ticks sit at x -210 and 210, side by side.
Text& Line(Node& parent, const char* name, int size, Color color, Vec2 position, Vec2 box) {
    Text& t = parent.Add<Text>(name, "", size);
    t.bold = true;
    t.hAlign = Text::HAlign::Center;
    t.vAlign = Text::VAlign::Middle;
    t.color = color;
    t.Place({0.5f, 0}, {0.5f, 0}, position, box);
    return t;
}

void SetTick(Text& tick, bool on, const char* what) {
    tick.SetText(std::string(on ? kOn : kOff) + what);
    tick.color = on ? kTickOn : kTickOff;
}

}  // namespace

DenominationPopUpJackpotPart::DenominationPopUpJackpotPart(std::string name) : Node(std::move(name)) {
    jackpotAmountLabel = &Line(*this, "JackpotAmountLabel", 26, Theme::kGold, {0, 0}, {600, 32});
    tick1 = &Line(*this, "JackpotDenominationTick", 20, kTickOff, {-210, 34}, {400, 28});
    tick2 = &Line(*this, "JackpotBetTick", 20, kTickOff, {210, 34}, {400, 28});
    notQualifiedLabel = &Line(*this, "JackpotNotQualifiedLabel", 17, Color::FromBytes(255, 120, 110), {0, 64}, {700, 24});
    notQualifiedLabel->SetText("NOT QUALIFIED FOR THE JACKPOT");
}

void DenominationPopUpJackpotPart::Setup(bool denomination, bool bet) {
    SetTick(*tick1, denomination, "JACKPOT: $1 OR MORE");
    SetTick(*tick2, bet, "JACKPOT: MAX BET");
    // One false flag is enough to show the line: denomination true with bet false gives !(false),
    // so it is active.
    notQualifiedLabel->active = !(denomination && bet);
}

}  // namespace orv
