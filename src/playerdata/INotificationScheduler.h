#pragma once

namespace orv {

// The local reminder notifications.
class INotificationScheduler {
public:
    virtual ~INotificationScheduler() = default;
    // Cancels every notification and lays the whole schedule again from now.
    virtual void SetupLocalNotifications() = 0;
    // Cancels every notification, scheduled or on screen.
    virtual void ClearNotifications() = 0;
};

}  // namespace orv
