/*
 * Turns the safe area's insets into panel anchors once, in Start, so a later change of screen size
 * needs another call.
 */
#include "gameui/SafeAreaResizer.h"

#include <algorithm>

#include "platform/ui/Screen.h"
#include "playerdata/GameManager.h"

namespace orv {

using platform::ui::Screen;

void SafeAreaResizer::Start() {
    if (!panel) return;
    ScreenRect safe = GameManager::savedSafeArea;
    // A rectangle without area counts as not saved yet.
    if (safe.width <= 0 || safe.height <= 0) {
        const platform::ui::Rect now = Screen::SafeArea();
        safe = {now.x, now.y, now.width, now.height};
    }
    const float width = Screen::Width(), height = Screen::Height();
    // A safe area saved for a smaller window than the current one insets nothing beyond it.
    const float side = std::max({0.0f, safe.x, width - (safe.x + safe.width)});
    const float top = std::max(0.0f, safe.y) * verticalSafeAreaMultiplier;
    const float bottom = std::max(0.0f, height - (safe.y + safe.height)) * verticalSafeAreaMultiplier;
    // Insets become fractions of the screen: a side inset of 120 on a width of 2400 gives anchors
    // 0.05 and 0.95.
    panel->anchorMin = {side / width, top / height};
    panel->anchorMax = {1 - side / width, 1 - bottom / height};
    panel->SetOffsets({0, 0}, {0, 0});
}

}  // namespace orv
