#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/runtime/Task.h"
#include "platform/runtime/TaskScope.h"
#include "round/GameState.h"

namespace orv {

namespace platform::ui {
class Button;
class Image;
class Node;
class Text;
}  // namespace platform::ui

class RoundCards;
class TableRound;

// The table's multi-hand play: the hands choice right of the paytable (buttons "Hands1",
// "Hands3", "Hands5", "Hands10", live in CAN_DEAL) and, while more than one hand is chosen or
// played, the extra hands in small cards beside a narrower paytable, each with its win. Before the draw an
// extra hand shows the held cards and backs, after it its final cards; the wins light up
// hand by hand.
class HandsPanel {
public:
    static constexpr double kWinStep = 0.15;  // seconds between two hands' wins lighting up

    // Beside `payPanel` in `top`, which it narrows; `cards` is the main hand.
    HandsPanel(TableRound& round, const RoundCards& cards, platform::ui::Node& top, platform::ui::Node& payPanel);
    ~HandsPanel();
    HandsPanel(const HandsPanel&) = delete;
    HandsPanel& operator=(const HandsPanel&) = delete;

    // Follows the round: its state, the hands chosen or played, the cards.
    void Refresh();
    // After a result: the hands' wins, one after the other.
    void ShowWins();

    std::array<platform::ui::Button*, 4> choice{};

private:
    struct Row {
        platform::ui::Node* node = nullptr;
        platform::ui::Image* background = nullptr;
        std::array<platform::ui::Image*, 5> cards{};
        platform::ui::Text* win = nullptr;
    };
    // The hands shown: the round's while one is out, else the choice.
    int32_t ShownHands() const;
    void Layout(int32_t hands);
    static platform::Task<> WinsRoutine(HandsPanel* self);

    TableRound* round_;
    const RoundCards* cards_;
    platform::ui::Node* payPanel_;
    platform::ui::Node* area_;
    platform::ui::Text* caption_;
    platform::ui::Text* doubleUpNote_;
    std::vector<Row> rows_;
    int32_t laidOut_ = 1;
    size_t lit_ = 0;  // hands whose win shows
    platform::TaskScope tasks_;
};

}  // namespace orv
