#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "gameui/BasePopUp.h"
#include "rules/GameMode.h"

namespace orv {

namespace platform::ui {
class ScrollView;
class Text;
}  // namespace platform::ui

struct GameModePayout;
class HoldCoach;

// The training screen, over the lobby or the table: on the left the strategy chart of a
// variant and paytable at a bet level (built on a worker; "building" until it is ready),
// on the right the lifetime record (accuracy and coins given away per variant, the rules
// most often missed in this variant) and the last mistakes from the hand history.
// Both columns scroll ("TrainingChart", "TrainingStats"); "TrainingClose" closes it.
class TrainingScreen : public BasePopUp {
public:
    static constexpr const char* kName = "TrainingScreen";
    static constexpr const char* kClose = "TrainingClose";
    static constexpr const char* kChart = "TrainingChart";
    static constexpr const char* kStats = "TrainingStats";
    static constexpr size_t kMistakes = 100;
    static constexpr size_t kMostMissed = 10;

    TrainingScreen();
    ~TrainingScreen() override;

    // Opens on `mode` with `table` at `betLevel` (1 to 5).
    void Open(GameMode mode, const GameModePayout& table, int32_t betLevel);
    // The chart is on the screen (not still building).
    bool ChartShown() const { return chartShown_; }

    void Update(float deltaTime, float unscaledDeltaTime) override;

    platform::ui::Text* title = nullptr;
    platform::ui::ScrollView* chartView = nullptr;
    platform::ui::ScrollView* statsView = nullptr;

private:
    void FillChart();
    void FillStats();

    GameMode mode_ = GameMode::JacksOrBetter;
    int32_t betLevel_ = 5;
    std::shared_ptr<const HoldCoach> coach_;
    bool chartShown_ = false;
};

}  // namespace orv
