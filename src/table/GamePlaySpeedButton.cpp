/*
 * Adds four star pips to a button and lights them up to the saved card-flip speed. A tap moves the
 * index on, recolours the pips and saves the index. The click handler captures this object, so it
 * has to outlive the button's taps.
 */
#include "table/GamePlaySpeedButton.h"

#include "platform/ui/Button.h"
#include "playerdata/DataManager.h"

namespace orv {

using namespace platform::ui;

GamePlaySpeedButton::GamePlaySpeedButton(Button& speedButton) : button(&speedButton) {
    constexpr int kCount = 4;
    for (int i = 0; i < kCount; ++i) {
        Image& pip = speedButton.Add<Image>("SpeedPip" + std::to_string(i + 1), "Icon_Star");
        // Each pip is 0.12 of the button wide in steps of 0.15, so the fourth (i = 3) spans 0.65
        // to 0.77.
        const float left = 0.2f + 0.15f * static_cast<float>(i);
        pip.SetAnchors({left, 0.62f}, {left + 0.12f, 0.86f});
        pip.sizeDelta = {0, 0};
        pip.preserveAspect = true;
        indicators.push_back(&pip);
    }
    currentSpeedIndex = DataManager::Instance().Data.localSettings.CardFlipSpeedGetter();
    speedButton.AddClickHandler([this] { ToggleSpeed(); });
    RefreshIndicators();
}

void GamePlaySpeedButton::RefreshIndicators() {
    for (size_t i = 0; i < indicators.size(); ++i) {
        // The comparison includes the index itself: speed 0 still lights one pip.
        indicators[i]->color = static_cast<int32_t>(i) <= currentSpeedIndex ? on : off;
    }
}

void GamePlaySpeedButton::ToggleSpeed() {
    ++currentSpeedIndex;
    if (currentSpeedIndex >= static_cast<int32_t>(indicators.size())) currentSpeedIndex = 0;
    RefreshIndicators();
    DataManager& data = DataManager::Instance();
    data.Data.localSettings.CardFlipSpeed = currentSpeedIndex;
    data.SaveGameInfo(false, true);
}

}  // namespace orv
