#pragma once
#include <memory>
#include <string>

#include "platform/sdk/DesktopLocalNotifications.h"
#include "telemetry/NotificationManager.h"

namespace orv {

class GameManager;

// The reminder notifications of the running game: NotificationManager over the desktop's
// notification service, held in the game manager's `notificationManager` slot. From there
// the game manager refreshes the schedule on every resume, the bonus button after a claim
// and the settings' notifications switch (SetupLocalNotifications / ClearNotifications);
// the manager itself refreshes five seconds after LoginDataLoaded, so this must exist
// before sign-in. Reminders kept in the game (no user service manager, or headless) show on
// the in-game banner when one is up, and in the log.
class ReminderNotifications {
public:
    // Headless runs never touch the desktop: their reminders stay in the game.
    ReminderNotifications(platform::Runtime& runtime, GameManager& gameManager, bool headless);
    ~ReminderNotifications();
    ReminderNotifications(const ReminderNotifications&) = delete;
    ReminderNotifications& operator=(const ReminderNotifications&) = delete;

    NotificationManager& Manager() { return manager_; }

    // A reminder text as the banner draws it: the game's font has no emoji, so the coin and
    // the star become the banner's inline pictures and other emoji are left out.
    static std::string BannerText(const std::string& text);

private:
    platform::DesktopLocalNotifications service_;
    NotificationManager manager_;
};

}  // namespace orv
