#pragma once

namespace orv {

namespace platform::ui {
class PictureRegistry;
class Renderer;
}  // namespace platform::ui

// The calendar's own pictures, drawn once: the monthly gift box in its three looks (a wrapped
// box with a padlock while locked, a bright red box with a gold bow when ready, the opened grey
// box once claimed) and the gold face of the strip's last card.
class CalendarPictures {
public:
    static constexpr const char* kGiftLocked = "Calendar_GiftLocked";
    static constexpr const char* kGiftReady = "Calendar_GiftReady";
    static constexpr const char* kGiftClaimed = "Calendar_GiftClaimed";
    static constexpr const char* kLastCard = "Calendar_LastCard";

    // Paints and registers the pictures unless they are registered already.
    static void Register(platform::ui::PictureRegistry& pictures, platform::ui::Renderer& renderer);
};

}  // namespace orv
