#pragma once
#include <deque>
#include <string>

#include "platform/native/NativeAlert.h"

namespace orv {

namespace platform::ui {
class Canvas;
class Stage;
class Text;
class Button;
}  // namespace platform::ui

// Native alerts drawn by the game (headless runs): a modal dialog on its own canvas that
// waits for its button to be pressed, as a dialog waits for a player. Dialogs asked for
// while one is up wait their turn. Node names: "AlertTitle", "AlertMessage", "AlertOk",
// "AlertCancel".
class GameAlert : public platform::NativeAlert {
public:
    static constexpr const char* kCanvas = "AlertCanvas";

    explicit GameAlert(platform::ui::Stage& stage);
    ~GameAlert() override;
    GameAlert(const GameAlert&) = delete;
    GameAlert& operator=(const GameAlert&) = delete;

    void Show(const platform::AlertRequest& request, ResultHandler onResult) override;

    // The dialog up now, if any.
    const platform::AlertRequest* Current() const;
    // Presses the button of the dialog up now whose label is `label`; false when no
    // dialog is up or it has no such button.
    bool Press(const std::string& label);

private:
    struct Pending {
        platform::AlertRequest request;
        ResultHandler onResult;
    };
    void ShowFront();
    void Answer(platform::AlertButton button);

    platform::ui::Stage& stage_;
    platform::ui::Canvas* canvas_;
    platform::ui::Text* title_;
    platform::ui::Text* message_;
    platform::ui::Button* ok_;
    platform::ui::Button* cancel_;
    platform::ui::Text* okLabel_;
    platform::ui::Text* cancelLabel_;
    std::deque<Pending> pending_;
};

}  // namespace orv
