#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Color.h"
#include "platform/ui/Vec2.h"
#include "rules/Hand.h"
#include "table/GamePlayLabelColumn.h"
#include "table/PayTableColorLines.h"

namespace orv {

namespace platform::ui {
class Node;
class UiContext;
}

struct GameModePayout;

// The paytable display: the hand names, one value column per bet level (the current
// level's column lit), the stripes and the highlighted line. Nodes: "PayNames",
// "PayColumn1".."PayColumn5" (tap: bet level).
class GamePlayTopBarController {
public:
    // Colours of the value columns' backgrounds.
    static constexpr platform::ui::Color GamePlayToBarBGColor{0, 0, 0, 0};
    static constexpr platform::ui::Color GamePlayToBarBGSelectedColor{0.72f, 0.12f, 0.15f, 1};

    // Builds inside `panel`: the names column takes `namesShare` of its width.
    explicit GamePlayTopBarController(platform::ui::Node& panel, float namesShare = 0.34f);

    void SetupTable(const GameModePayout& payout);
    // NONE clears the line; another hand lights the first row whose text is its description.
    void SetSelectedHand(Hand hand);
    void SetButtonInteractivity(bool allow);
    // Sets the bet level to column + 1.
    void OnClick(int column);
    // The current bet level's column is lit.
    void Update();
    // One font size for the whole table, the largest at which every row text fits its row
    // (long hand names and tall tables get a smaller one); worked out anew when the table or
    // its size changes.
    void FitText(platform::ui::UiContext& ctx);
    // Lets the font grow up to `factor` times the columns' own size where the rows have
    // room (a tall table); fitted anew at the next FitText.
    void SetGrowth(float factor);

    std::unique_ptr<GamePlayLabelColumn> names;
    std::array<std::unique_ptr<GamePlayLabelColumn>, 5> scores;
    std::unique_ptr<PayTableColorLines> lines;
    int selectedLine = -1;
    std::vector<std::string> handNames;
    platform::ui::Color textColor{0.9686275f, 0.9098039f, 0.5843138f, 1};

private:
    void SetLines();

    platform::ui::Vec2 fittedSize_{-1, -1};
    float growth_ = 1;
    platform::Runtime::Registration frame_;
};

}  // namespace orv
