#pragma once
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/Task.h"
#include "platform/runtime/TaskScope.h"
#include "platform/ui/Vec2.h"

namespace orv {

namespace platform::ui {
class Image;
class Text;
class UiContext;
}  // namespace platform::ui

// The rolling message strip: the variant's name, "play 5 credits", "good luck", one a second.
class GamePlayMessageUI {
public:
    // `context` measures the text for the background's size.
    GamePlayMessageUI(platform::ui::Image& background, platform::ui::Text& text, platform::ui::UiContext& context);

    // After initalDelay, cycles gameName and the two fixed texts until Hide.
    void Show(const std::string& gameName);
    void Hide();
    // Sizes the background to the shown text; a text wider than maxWidth (padding
    // included) gets a smaller font.
    void FitToWidth();

    platform::ui::Text* title;
    platform::ui::Image* bgImageRect;
    std::vector<std::string> Messages;
    size_t currentIndex = 0;
    bool isHidden = true;
    platform::ui::Vec2 padding{12, 12};
    double animationCycleDuration = 1;
    double initalDelay = 1;
    float maxWidth = std::numeric_limits<float>::infinity();

private:
    static platform::Task<> Cycle(GamePlayMessageUI* self, std::vector<std::string> texts);
    void ShowNext();

    platform::ui::UiContext* context_;
    int fontSize_;
    platform::TaskScope tasks_;
};

}  // namespace orv
