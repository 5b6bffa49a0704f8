#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/runtime/Runtime.h"

namespace orv {

namespace platform::ui {
class Button;
class Canvas;
class Node;
class Text;
}  // namespace platform::ui

class DebuggerMenuAccountPannel;
class DebuggerMenuAdsPannel;
class DebuggerMenuCardsPannel;
class DebuggerMenuCoinPannel;
class DebuggerMenuLogsPannel;

// The testers' menu on its own canvas: a row of panel tabs, the time-scale slider and the
// five panels (cards, coins, ads, account, logs). It starts hidden on the cards panel and
// reopens on the panel last shown. The newest menu is `Instance`.
class DebuggerMenu {
public:
    static constexpr const char* kCanvas = "DebuggerMenu";
    // The slider's stops; its value is the runtime's time scale.
    static constexpr std::array<double, 8> kTimeScales{0, 0.25, 0.5, 1, 2, 4, 8, 16};

    enum class Panel { Cards, Coins, Ads, Account, Logs };

    // Builds the menu in `canvas` (made modal while the menu shows); `deviceId` is shown
    // in the account panel.
    DebuggerMenu(platform::Runtime& runtime, platform::ui::Canvas& canvas, std::string deviceId);
    ~DebuggerMenu();
    DebuggerMenu(const DebuggerMenu&) = delete;
    DebuggerMenu& operator=(const DebuggerMenu&) = delete;

    inline static DebuggerMenu* Instance = nullptr;

    void ToggleVisibility();
    bool Visible() const;
    void ShowCardsPanel() { Show(Panel::Cards); }
    void ShowCoinsPanel() { Show(Panel::Coins); }
    void ShowAdsPanel() { Show(Panel::Ads); }
    void ShowAccountPanel() { Show(Panel::Account); }
    void ShowLogsPanel() { Show(Panel::Logs); }
    void HideAll();
    void ExitDebugger();
    // The panel shown last (the one the menu reopens on).
    Panel LastShown() const { return last_; }
    // Moves the slider to the stop nearest `scale` and sets the runtime's time scale.
    void SetTimeScale(double scale);

    DebuggerMenuCardsPannel& cards() { return *cards_; }
    DebuggerMenuCoinPannel& coins() { return *coins_; }
    DebuggerMenuAdsPannel& ads() { return *ads_; }
    DebuggerMenuAccountPannel& account() { return *account_; }
    DebuggerMenuLogsPannel& logs() { return *logs_; }

private:
    void Show(Panel panel);
    void BuildTimeSlider(platform::ui::Node& parent);

    platform::Runtime& runtime_;
    platform::ui::Canvas& canvas_;
    platform::ui::Node* root_ = nullptr;
    std::array<platform::ui::Node*, 5> panels_{};
    std::array<platform::ui::Button*, 5> tabs_{};
    std::array<platform::ui::Button*, kTimeScales.size()> stops_{};
    platform::ui::Text* timeLabel_ = nullptr;
    Panel last_ = Panel::Cards;
    std::unique_ptr<DebuggerMenuCardsPannel> cards_;
    std::unique_ptr<DebuggerMenuCoinPannel> coins_;
    std::unique_ptr<DebuggerMenuAdsPannel> ads_;
    std::unique_ptr<DebuggerMenuAccountPannel> account_;
    std::unique_ptr<DebuggerMenuLogsPannel> logs_;
};

}  // namespace orv
