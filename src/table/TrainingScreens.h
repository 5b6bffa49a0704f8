#pragma once

namespace orv {

namespace platform::ui {
class SceneManager;
}

// Puts the training screen into the lobby and the table: a "TrainingButton" in each (the
// lobby's at its heading's end, the table's beside the coach's mode button)
// opens the screen on the current variant, its paytable and bet level.
class TrainingScreens {
public:
    static constexpr const char* kButton = "TrainingButton";
    static constexpr const char* kCanvas = "TrainingCanvas";

    static void Install(platform::ui::SceneManager& scenes);
};

}  // namespace orv
