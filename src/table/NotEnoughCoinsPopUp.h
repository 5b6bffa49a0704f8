#pragma once
#include <functional>
#include <string>


namespace orv {

namespace platform::ui {
class Canvas;
class Text;
}  // namespace platform::ui

// The out-of-coins popup: how many coins the current bet lacks, with "OutOfCoinsStore"
// (opens the store) and "OutOfCoinsClose".
class NotEnoughCoinsPopUp {
public:
    explicit NotEnoughCoinsPopUp(platform::ui::Canvas& canvas);

    // Opens with the shortfall of the current bet.
    void Show();
    void Close(std::function<void()> closeAction = {});
    bool IsShowing() const;
    // Closes, then opens the game store.
    void OnOpenStoreClick();
    // Asks for an interstitial and closes.
    void OnCloseClick();
    // "Get <sprite=0> <color=#FBCB45>200</color> more Coins ..." for the current bet.
    static std::string Description();

    platform::ui::Text* description = nullptr;

private:
    platform::ui::Canvas* canvas_;
};

}  // namespace orv
