#pragma once
#include "gameui/UISafeAreaPaddingAdjuster.h"
#include "playerdata/IDisplaySettings.h"

namespace orv {

// The lobby's side paddings: the larger of the safe area's left and right insets (65
// units when the safe area has no left inset), in canvas units, on both sides of the
// variant grid and the store grid.
class MainMenuUIController {
public:
    UISafeAreaPaddingAdjuster* gameModesGrid = nullptr;
    UISafeAreaPaddingAdjuster* iap = nullptr;
    float leftPadding = 0;
    float rightPadding = 0;
    float leftPaddingThenNoSafeArea = 65;

    // `safeArea` in screen pixels; `canvasScale` pixels per canvas unit.
    void AdjustPadding(const ScreenRect& safeArea, float screenWidth, float canvasScale);
};

}  // namespace orv
