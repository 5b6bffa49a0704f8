/*
 * Runs the winners ticker: a text line and a header, laid out twice end to end and moved left
 * every Update. A change event just sets pending_, and Update calls Rebuild, which makes the four
 * texts anew. ArrangeChildren then places them from contentX and measures one pair, and AutoScroll
 * uses that width to know when to start over. The sprite numbers written by LineText depend on the
 * sheet order set in RegisterSprites.
 */
#include "rewards/JackpotWinnersScroller.h"

#include "gameui/Theme.h"
#include "gameui/Utils.h"
#include "lobby/LobbyPictures.h"
#include "platform/ui/PictureRegistry.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "rewards/Utils.h"
#include "rules/EnumExtensions.h"
#include "rules/GameMode.h"

namespace orv {

using namespace platform::ui;

namespace {

// The trailing spaces are the gap before the text that follows.
const std::string kHeaderText = std::string("<sprite=0> ") + JackpotWinnersScroller::kTitle + " <sprite=0>           ";
constexpr const char* kDecorations[] = {"Icon_Star", "Icon_Gem", "Icon_Heart", "Icon_Coin", "Icon_Star"};

// Replaces the first match and nothing more; a text without the key comes back unchanged.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
    const size_t at = text.find(key);
    return at == std::string::npos ? text : text.replace(at, key.size(), value);
}


}  // namespace

JackpotWinnersScroller::JackpotWinnersScroller(std::string name) : Node(std::move(name)) {
    clipChildren = true;
    // Setting a flag instead of rebuilding lets several events before one Update cost a single
    // rebuild.
    winnersChanged_ = EventManager::OnJackpotWinnersChanged.Subscribe(this, [this] { pending_ = true; });
}

JackpotWinnersScroller::~JackpotWinnersScroller() = default;

// Position on the sheet is the sprite number: 0 to 19 the icons, 20 to 24 the decorations, from 25
// the card fans in GameMode order. Adding or removing a decoration shifts the fans, so
// kVariantSprites and the "i % 5" in LineText must change with it.
void JackpotWinnersScroller::RegisterSprites(PictureRegistry& pictures) {
    std::vector<std::string> sheet(kDecorationSprites, "Icon_Coin");  // unused places show the coin
    sheet[1] = "Icon_Star";
    sheet[2] = "Icon_Heart";
    sheet[3] = "Icon_Gem";
    sheet[7] = "Icon_Gem";
    sheet[18] = "Icon_Heart";
    sheet[19] = "Icon_Star";
    for (const char* decoration : kDecorations) sheet.emplace_back(decoration);
    for (int mode = 0; mode < GameModeCount; ++mode)
        sheet.push_back(LobbyPictures::FanPicture(EnumExtensions::GetName(static_cast<GameMode>(mode))));
    pictures.SetSpriteSheet(std::move(sheet));
}

// The winner at index 6 gets decoration 20 + 6 % 5 = 21, and a game mode of 3 gets fan 25 + 3 =
// 28. No winners give an empty line.
std::string JackpotWinnersScroller::LineText(const std::vector<JackpotWinEvent>& winners) {
    static const std::string kFormat = "<sprite={0}>{1} won <color=#FBCB45>{2}</color> on<sprite={3}> ({4})           ";
    std::string line;
    for (size_t i = 0; i < winners.size(); ++i) {
        const JackpotWinEvent& w = winners[i];
        std::string entry = kFormat;
        entry = Replace(entry, "{0}", std::to_string(kDecorationSprites + static_cast<int>(i % 5)));
        entry = Replace(entry, "{2}", Utils::FormatAsUSCurrency(w.winAmount, true, true, true));
        entry = Replace(entry, "{3}", std::to_string(kVariantSprites + w.gameMode));
        entry = Replace(entry, "{4}", Utils::FormatTimer(w.timestamp));
        // Last, as the name may hold "{2}"; any markup in it shows as written.
        entry = Replace(entry, "{1}", RichText::Escape(Utils::WinnerNameLine(w.displayName)));
        line += entry;
    }
    return line;
}

// Anchored and pivoted at the left, so that anchoredPosition.x is the text's left edge, which
// ArrangeChildren counts on when it sets the texts end to end.
Text& JackpotWinnersScroller::AddText(const std::string& name, const std::string& text) {
    Text& t = Add<Text>(name, text, fontSize);
    t.bold = true;
    t.vAlign = Text::VAlign::Middle;
    t.color = useFullAlpha ? Color::White() : Color::White().WithAlpha(0.85f);
    t.SetAnchors({0, 0}, {0, 1});
    t.pivot = {0, 0.5f};
    return t;
}

void JackpotWinnersScroller::Rebuild() {
    // Leaves before pending_ is cleared, so a rebuild asked for off screen is still due once the
    // ticker is shown.
    if (!UiVisibility::IsShown(*this)) return;
    pending_ = false;
    for (const auto& child : Children()) child->Destroy();
    const std::vector<JackpotWinEvent> none;
    const std::vector<JackpotWinEvent>& winners = DataManager::HasInstance() ? DataManager::Instance().jackpotWinEvents : none;
    // An empty list still builds the headers; this flag lets Update rebuild when winners turn up
    // later.
    builtWithoutWinners_ = winners.empty();
    const std::string line = LineText(winners);
    for (int copy = 0; copy < 2; ++copy) {
        const std::string suffix = copy == 0 ? "" : "Copy";
        AddText(kLine + suffix, line);
        AddText(kHeader + suffix, kHeaderText).color = Theme::kGold;
    }
    contentX = 0;
    // The old width no longer fits the new texts, so AutoScroll must not wrap until layout has
    // measured them.
    measured_ = false;
}

void JackpotWinnersScroller::AutoScroll(float deltaTime) {
    contentX -= scrollSpeedPixelsPerSecond * deltaTime;
    // The second line and header are a copy of the first: starting again once one pair has
    // passed keeps the ticker seamless.
    if (measured_ && contentX <= -width) contentX = 0;
}

void JackpotWinnersScroller::Update(float deltaTime, float unscaledDeltaTime) {
    Node::Update(deltaTime, unscaledDeltaTime);
    // Called outside the condition below, so that it runs on every Update and not just when the
    // other tests let it.
    const bool appeared = visibility_.Appeared(*this);
    const bool hasWinners = DataManager::HasInstance() && !DataManager::Instance().jackpotWinEvents.empty();
    // The first winners after an empty list come without a change event.
    if (pending_ || (hasWinners && (builtWithoutWinners_ || (appeared && Children().empty())))) Rebuild();
    AutoScroll(deltaTime);
}

// Texts 700 and 200 wide make a pair of 900: the copy starts 900 after the first line, and at
// contentX -900 it stands where the first one began.
void JackpotWinnersScroller::ArrangeChildren(UiContext& ctx) {
    float x = contentX;
    float pair = 0;
    size_t index = 0;
    for (const auto& child : Children()) {
        // Texts destroyed by Rebuild may still be among the children; counting them would spoil
        // both the positions and the pair width.
        if (child->Destroyed()) continue;
        const float w = child->PreferredWidth(ctx);
        child->anchoredPosition = {x, 0};
        child->sizeDelta = {w, 0};
        x += w;
        if (index++ < 2) pair += w;
    }
    width = pair;
    measured_ = pair > 0;
}

}  // namespace orv
