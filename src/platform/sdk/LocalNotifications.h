#pragma once
#include <cstdint>
#include <string>

namespace orv::platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 0;  // Android scale: 4 is high

    bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    int64_t fireTime = 0;  // Unix seconds
    int number = 0;        // badge count shown with it
    std::string channelId;

    bool operator==(const LocalNotification&) const = default;
};

// The device's local-notification service.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    // Registering an existing channel again changes nothing.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Schedule(const LocalNotification& notification) = 0;
    // Removes the app's notifications on screen and every scheduled one.
    virtual void CancelAll() = 0;
    // Asks for the permission to show notifications if not granted; the answer is not reported.
    virtual void RequestPermission() = 0;
};

}  // namespace orv::platform
