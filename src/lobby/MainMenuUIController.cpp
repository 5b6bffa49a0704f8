/*
 * Turns the safe area's pixel insets into one padding and applies it at once to whichever of the
 * two grids are set.
 */
#include "lobby/MainMenuUIController.h"

#include <algorithm>

namespace orv {

void MainMenuUIController::AdjustPadding(const ScreenRect& safeArea, float screenWidth, float canvasScale) {
    float left = safeArea.x;
    if (left == 0) left = leftPaddingThenNoSafeArea;
    // A zero width gives a right inset of 0 instead of the whole screen width.
    float right = safeArea.width == 0 ? 0 : screenWidth - (safeArea.x + safeArea.width);
    float p = std::max(left, right) / (canvasScale > 0 ? canvasScale : 1);
    leftPadding = rightPadding = p;
    if (iap) {
        iap->leftPadding = iap->rightPadding = p;
        iap->Apply();
    }
    if (gameModesGrid) {
        gameModesGrid->leftPadding = gameModesGrid->rightPadding = p;
        gameModesGrid->Apply();
    }
}

}  // namespace orv
