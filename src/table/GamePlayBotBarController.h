#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Color.h"

namespace orv {

namespace platform::ui {
class Button;
class Node;
class Stack;
class Text;
class UiContext;
}  // namespace platform::ui

class DenominationButtonController;
class GamePlayManager;
class GamePlaySpeedButton;

// The bottom bar: "BetOne", "MaxBet", "Denomination", "Speed", "DoubleUp" and the action
// button "Deal" (reads DEAL or DRAW), with the "BET n" label.
class GamePlayBotBarController {
public:
    // Builds the bar's buttons inside `bar`.
    GamePlayBotBarController(platform::ui::Node& bar, GamePlayManager& manager);
    ~GamePlayBotBarController();

    // Every bar button but the speed button (and the action button unless included).
    void SetInteractivityAllButActionButton(bool interactive, bool includeActionButton);
    void SetDoubleUpButtonInteractability(bool interactive);
    // The action button's only handler becomes OnDraw or OnDeal, with its label.
    void SetActionMode(bool isDraw);
    void OnDouble();
    // Back to the lobby.
    void ExitGame();
    // All buttons live, the double-up off.
    void StartUp();
    // The bet label follows the bet level.
    void Update();
    // Narrows the buttons, and the fonts of labels that no longer fit, when the bar has less
    // than `width` for them at their own widths; they get those back when there is room, and
    // up to `maxGrow` times them where the room is wider. With two rows, "DoubleUp" and "Deal"
    // fill the lower row from `rowStart` (in the buttons' space; the bar's left edge when
    // the buttons start right of Home) and the others stack in the upper one.
    void FitTo(float width, platform::ui::UiContext& ctx);
    void SetRows(bool two, float rowStart);

    float maxGrow = 1;
    static constexpr float kUpperRow = 0.48f;  // the upper row's share of the bar's height with two rows

    GamePlayManager* manager;
    platform::ui::Stack* container = nullptr;
    platform::ui::Button* actionButton = nullptr;
    platform::ui::Button* speedButton = nullptr;
    platform::ui::Button* DoubleUpButton = nullptr;
    platform::ui::Button* betOneButton = nullptr;
    platform::ui::Button* maxBetButton = nullptr;
    platform::ui::Button* denominationButton = nullptr;
    platform::ui::Text* currentBetLabel = nullptr;
    platform::ui::Text* actionButtonLabel = nullptr;
    std::unique_ptr<GamePlaySpeedButton> speed;
    std::unique_ptr<DenominationButtonController> denomination;
    platform::ui::Color enabledTextColor = platform::ui::Color::FromBytes(60, 30, 0);
    platform::ui::Color disabledTextColor = platform::ui::Color::FromBytes(120, 96, 60);
    platform::ui::Color enabledDoubleUpTextColor = platform::ui::Color::FromBytes(255, 236, 120);
    platform::ui::Color disabledDoubleUpTextColor = platform::ui::Color::FromBytes(150, 120, 110);

private:
    platform::ui::Button& AddButton(const std::string& name, const std::string& picture, const std::string& text,
                                    float width);
    platform::ui::Text* LabelOf(const platform::ui::Button& button) const;

    struct Labelled {
        platform::ui::Button* button;
        platform::ui::Text* label;
        float width;         // the button's own width
        int fontSize = 0;    // the label's own size, taken at the first fit
        std::string fittedText;
        float fittedWidth = -1;
    };
    bool InLowerRow(const Labelled& b) const;
    void FitLabel(Labelled& b, float width, platform::ui::UiContext& ctx);

    std::vector<Labelled> buttons_;
    bool twoRows_ = false;
    float rowStart_ = 0;
    platform::Runtime::Registration frame_;
};

}  // namespace orv
