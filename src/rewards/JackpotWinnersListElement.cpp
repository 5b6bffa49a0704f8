/*
 * Lays out one winners row as four text columns, each placed by a share of the row's width, and
 * fills it from a win event. The constructor makes the nodes, and Setup writes the texts and
 * switches the YOU tag on or off. ArrangeChildren then reads that switch at layout to decide how
 * much width the name gets.
 */
#include "rewards/JackpotWinnersListElement.h"

#include "gameui/Utils.h"
#include "platform/ui/Text.h"
#include "rewards/Utils.h"
#include "rules/EnumExtensions.h"
#include "rules/GameMode.h"

namespace orv {

using namespace platform::ui;

namespace {

constexpr int kNameSize = 20;
constexpr float kColumnPadding = 16;
constexpr Vec2 kYouSize{56, 26};
constexpr float kYouMargin = 10;

// The from and to values are shares of the row's width, and 16 units come off the result. In a row
// 800 wide, 0.27 to 0.55 gives 224, less 16, so 208.
Text& Column(Node& row, const std::string& name, float from, float to, int size, Text::HAlign align, Color color) {
    Text& t = row.Add<Text>(name, "", size);
    t.bold = true;
    t.richText = false;
    t.hAlign = align;
    t.vAlign = Text::VAlign::Middle;
    t.color = color;
    t.SetAnchors({from, 0}, {to, 1});
    t.sizeDelta = {-16, 0};
    return t;
}

}  // namespace

JackpotWinnersListElement::JackpotWinnersListElement(std::string name) : Node(std::move(name)) {
    const std::string& n = Name();
    background = &Add<Image>(n + "Background");
    background->Stretch();
    amount = &Column(*this, n + "Amount", 0, 0.27f, 22, Text::HAlign::Right, Color::FromBytes(251, 203, 69));
    displayName = &Column(*this, n + "Name", 0.27f, 0.55f, kNameSize, Text::HAlign::Left, Color::White());
    displayName->richText = false;  // a winner's name is shown as written
    variant = &Column(*this, n + "Variant", 0.55f, 0.84f, 17, Text::HAlign::Left, Color::White().WithAlpha(0.8f));
    time = &Column(*this, n + "Time", 0.84f, 1, 17, Text::HAlign::Right, Color::White().WithAlpha(0.8f));
    Image& you = Add<Image>(n + "You", "Button_Green");
    you.type = Image::Type::Sliced;
    you.borderScale = 0.3f;
    // Hung by its right edge from the end of the name column, so its left anchor must match that
    // column's 0.55.
    you.Place({0.55f, 0.5f}, {1, 0.5f}, {-kYouMargin, 0}, kYouSize);
    AddCenteredLabel(you, n + "YouLabel", "YOU", 15);
    youTag = &you;
}

void JackpotWinnersListElement::Setup(const JackpotWinEvent& e, bool isYou, bool isEverySecond) {
    amount->SetText(Utils::FormatAsUSCurrency(e.winAmount, true, true, true));
    displayName->SetText(Utils::WinnerNameLine(e.displayName));
    // The mode arrives as a plain number; one outside the enum leaves the variant blank instead of
    // being cast.
    const bool known = e.gameMode >= 0 && e.gameMode < GameModeCount;
    variant->SetText(known ? EnumExtensions::GetDescription(static_cast<GameMode>(e.gameMode)) : "");
    time->SetText(Utils::FormatTimer(e.timestamp));
    youTag->active = isYou;
    background->color = isYou ? colorYou : isEverySecond ? color0 : color1;
}

void JackpotWinnersListElement::ArrangeChildren(UiContext& ctx) {
    // With the tag on, 56 + 10 = 66 units are taken from the name. Moving it left by half of that
    // makes up for the lost width, so the left edge stays and the right one gives way.
    const float tag = youTag->active ? kYouSize.x + kYouMargin : 0;
    displayName->sizeDelta.x = -kColumnPadding - tag;
    displayName->anchoredPosition.x = -tag / 2;
    // In a row 800 wide with the tag on, 224 - 16 - 66 leaves 142 for the name.
    const float room = (displayName->anchorMax.x - displayName->anchorMin.x) * Size().x + displayName->sizeDelta.x;
    displayName->FitWidth(ctx, kNameSize, room, 12);
}

}  // namespace orv
