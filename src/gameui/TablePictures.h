#pragma once

namespace orv {

namespace platform::ui {
class PictureRegistry;
class Renderer;
}  // namespace platform::ui

// The table's own pictures, drawn at start-up: the paytable frame,
// its amber bar buttons, the gold action button, the red double-up button, the gold look of
// the jackpot denominations, the popup panel and the ring that marks a current choice.
class TablePictures {
public:
    static constexpr const char* kPayPanel = "Table_PayPanel";
    static constexpr const char* kButton = "Table_Button";
    static constexpr const char* kActionButton = "Table_ButtonAction";
    static constexpr const char* kDoubleButton = "Table_ButtonDouble";
    static constexpr const char* kDisabledButton = "Table_ButtonOff";
    static constexpr const char* kGoldButton = "Button_Gold";
    static constexpr const char* kPopUpPanel = "Table_PopUp";
    static constexpr const char* kLcd = "Table_Lcd";
    // A bright ring laid over the current choice of a picker.
    static constexpr const char* kSelectedRing = "Table_SelectedRing";

    // Paints and registers the pictures that are not registered yet.
    static void Register(platform::ui::PictureRegistry& pictures, platform::ui::Renderer& renderer);
};

}  // namespace orv
