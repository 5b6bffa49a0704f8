#pragma once
#include "platform/ui/Rect.h"

namespace orv::platform::ui {

// The drawing surface as layout sees it: its size in pixels and its safe area (the part
// not covered by a notch or rounded corners). On the desktop the safe area is the whole
// window; notch emulation insets it the way a phone with a notch and a home indicator
// does, so layouts can be tried without a phone.
class Screen {
public:
    static float Width();
    static float Height();
    static void SetSize(float width, float height);
    static Rect SafeArea();
    static void SetNotchEmulation(bool enabled);
    static bool NotchEmulation();

    // 1 on a 4:3 (or narrower) screen, 0 on 16:9 or wider, linear in between; used to
    // blend phone and tablet layout values.
    static float AspectFactor();
    static float AspectFactor(float width, float height);
};

}  // namespace orv::platform::ui
