#pragma once
#include "platform/ui/Bitmap.h"

namespace orv {

// The application icon (menu, window list, package managers): a gold-rimmed felt tile with a
// playing card showing a heart and a coin at its corner. Drawn at any size, transparent outside.
class AppIcon {
public:
    static platform::ui::Bitmap Draw(int size);
};

}  // namespace orv
