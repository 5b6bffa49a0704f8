#include "app/ReminderNotifications.h"

#include "playerdata/Collaborators.h"
#include "playerdata/GameManager.h"

namespace orv {
namespace {

void ShowOnBanner(const platform::LocalNotification& reminder) {
    if (IInGameBanner* banner = Collaborators::Shared().OrvInnerNotificationPopUp)
        banner->NotifyReminder(reminder.title, reminder.text);
}

}  // namespace

ReminderNotifications::ReminderNotifications(platform::Runtime& runtime, GameManager& gameManager, bool headless)
    : service_(runtime, headless ? nullptr : &platform::ProcessRunner::Shared(), ShowOnBanner), manager_(service_) {
    gameManager.notificationManager = &manager_;
}

ReminderNotifications::~ReminderNotifications() {
    // The game manager may already be gone at shutdown.
    if (GameManager::instance && GameManager::instance->notificationManager == &manager_)
        GameManager::instance->notificationManager = nullptr;
}

}  // namespace orv
