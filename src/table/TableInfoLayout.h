#pragma once
#include <string>

namespace orv {

namespace platform::ui {
class Node;
class Text;
class UiContext;
}  // namespace platform::ui

class GamePlayBotBarController;
class GamePlayMessageUI;

// Keeps the table's one-line texts in the gaps their bands leave, at any aspect: the result
// text between the variant name and the jackpot display (centred over the cards while it
// fits there), the coach's record against the jackpot display, and the message strip
// between the coach's buttons and the bet box. A text wider or taller than its gap gets a
// smaller font.
// The bottom bar's buttons keep right of what else sits in the bar (the home and bonus
// buttons), narrower when they must.
class TableInfoLayout {
public:
    TableInfoLayout(platform::ui::Text& result, platform::ui::Text& record, GamePlayMessageUI& strip,
                    platform::ui::Node& barButtons, GamePlayBotBarController& bar);

    // Run once a frame, after a layout (it reads the bands' last sizes).
    void Apply(platform::ui::UiContext& ctx);
    // With two lines the result text takes the band's lower line at its full width and the
    // other texts keep to the upper one (a tall, narrow band).
    void SetTwoLines(bool two);

    static constexpr float kUpperLine = 0.45f;
    static constexpr float kGap = 10;
    static constexpr float kBarGap = 12;
    static constexpr int kMinResultSize = 8;

private:
    void PlaceResult(platform::ui::UiContext& ctx, float left, float right, float centre);
    void PlaceRecord(platform::ui::UiContext& ctx, float right);
    void PlaceStrip(platform::ui::UiContext& ctx);
    void PlaceBar(platform::ui::UiContext& ctx);

    bool twoLines_ = false;
    platform::ui::Text* result_;
    platform::ui::Text* record_;
    GamePlayMessageUI* strip_;
    platform::ui::Node* barButtons_;
    GamePlayBotBarController* bar_;
    int resultSize_;
    int recordSize_;
    std::string resultText_;
    float resultWidth_ = -1;
    float resultHeight_ = -1;
};

}  // namespace orv
