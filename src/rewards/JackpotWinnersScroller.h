#pragma once
#include <string>
#include <vector>

#include "platform/ui/Node.h"
#include "playerdata/EventSubscription.h"
#include "playerdata/JackpotWinEvent.h"
#include "rewards/UiVisibility.h"

namespace orv::platform::ui {
class PictureRegistry;
class Text;
}  // namespace orv::platform::ui

namespace orv {

// The scrolling ticker of recent jackpot winners: one line over the winners list (newest
// first) and the "MEGA JACKPOT WINNERS" header, twice, moving left at a steady speed and
// starting again once one line and header have passed. Rebuilt when the winners change,
// whenever it comes on screen empty while there are winners, and as soon as winners come
// after it was built without any. Main thread only.
//
// Stable node names: "JackpotWinnersTicker"; its texts "JackpotWinnersTickerLine" (the
// winners) and "JackpotWinnersTickerHeader", then their copies.
class JackpotWinnersScroller : public platform::ui::Node {
public:
    static constexpr const char* kName = "JackpotWinnersTicker";
    static constexpr const char* kLine = "JackpotWinnersTickerLine";
    static constexpr const char* kHeader = "JackpotWinnersTickerHeader";
    // The winners' one name: the ticker's header and the winners list's title.
    static constexpr const char* kTitle = "MEGA JACKPOT WINNERS";
    // Inline pictures on the sheet: the stock icons (0 the coin), the banner titles' icons
    // (7 the jackpot's gem, 8 the bonus coin, 18 the calendar's heart, 19 the epic star), the
    // ticker's five decorations, then the variants' card fans by GameMode value.
    static constexpr int kDecorationSprites = 20;
    static constexpr int kVariantSprites = kDecorationSprites + 5;

    explicit JackpotWinnersScroller(std::string name = kName);
    ~JackpotWinnersScroller() override;

    // Puts the game's inline pictures on the sheet (the stock icons first).
    static void RegisterSprites(platform::ui::PictureRegistry& pictures);
    // The winners line for `winners`.
    static std::string LineText(const std::vector<JackpotWinEvent>& winners);

    // Rebuilds the content from the winners list, only while on screen.
    void Rebuild();
    void AutoScroll(float deltaTime);
    void Update(float deltaTime, float unscaledDeltaTime) override;

    float scrollSpeedPixelsPerSecond = 100;
    int fontSize = 20;
    bool useFullAlpha = true;
    // Content offset from its start (0 or less).
    float contentX = 0;
    // Width of one line and header, measured at layout.
    float width = 0;

protected:
    void ArrangeChildren(platform::ui::UiContext& ctx) override;

private:
    platform::ui::Text& AddText(const std::string& name, const std::string& text);

    EventSubscription winnersChanged_;
    UiVisibility visibility_;
    bool pending_ = true;
    bool measured_ = false;
    bool builtWithoutWinners_ = false;
};

}  // namespace orv
