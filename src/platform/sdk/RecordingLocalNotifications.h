#pragma once
#include <vector>

#include "platform/sdk/LocalNotifications.h"

namespace orv::platform {

// Keeps what a notification service would hold: the channels and the pending schedule.
class RecordingLocalNotifications : public LocalNotifications {
public:
    void RegisterChannel(const NotificationChannel& channel) override {
        for (const NotificationChannel& known : channels)
            if (known.id == channel.id) return;
        channels.push_back(channel);
    }
    void Schedule(const LocalNotification& notification) override {
        for (const NotificationChannel& known : channels)
            if (known.id == notification.channelId) {
                pending.push_back(notification);
                return;
            }
        unroutable.push_back(notification);
    }
    void CancelAll() override {
        pending.clear();
        ++cancelAllCalls;
    }
    void RequestPermission() override { ++permissionRequests; }

    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> pending;
    // Notifications sent on a channel that was never registered.
    std::vector<LocalNotification> unroutable;
    int cancelAllCalls = 0;
    int permissionRequests = 0;
};

}  // namespace orv::platform
