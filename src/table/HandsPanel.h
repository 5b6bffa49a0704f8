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
// played, the extra hands in small cards, each with its win: beside a narrower paytable, or
// stacked under it at the full width (Place). Before the draw an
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

    // Where the panel goes in `top`, in fractions of its height: the paytable's band, and
    // whether the extra hands sit beside the paytable or stacked in a band of their own.
    struct Placement {
        float payTop = 0.012f;
        float payBottom = 0.40f;
        bool stacked = false;
        float handsTop = 0;
        float handsBottom = 0;
        bool operator==(const Placement&) const = default;
    };
    void Place(const Placement& placement);
    // The hands the panel is laid out for.
    int32_t LaidOutHands() const { return laidOut_; }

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
    platform::ui::Node* choiceColumn_;
    Placement placement_;
    int32_t laidOut_ = 1;
    size_t lit_ = 0;  // hands whose win shows
    platform::TaskScope tasks_;
};

}  // namespace orv
