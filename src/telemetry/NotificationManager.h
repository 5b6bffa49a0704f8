#pragma once
#include <cstdint>
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/sdk/LocalNotifications.h"
#include "playerdata/EventSubscription.h"
#include "playerdata/INotificationScheduler.h"

namespace orv {

// The reminder schedule. Every refresh cancels all of the app's notifications and lays the
// whole schedule again from now; the service holds it between refreshes. Main thread only.
class NotificationManager : public INotificationScheduler {
public:
    static constexpr int64_t ONE_DAY = 86400;
    static constexpr const char* kChannelId = "channel_id";
    static constexpr double kLoginDelaySeconds = 5.0;

    // Subscribes to the login-data-loaded event and asks for the notification permission.
    explicit NotificationManager(platform::LocalNotifications& service);

    // Cancels everything, then (notifications switched on) schedules every reminder whose
    // condition holds, numbered 1, 2, 3 ... in schedule order.
    void SetupLocalNotifications() override;
    void ClearNotifications() override;
    // Formats `messageTemplate` with the product name as {0}, sends it with the current
    // `badgeNumber` and increments it.
    void ScheduleNotification(int64_t delaySeconds, const std::string& messageTemplate, int& badgeNumber,
                              const std::string& title);
    // A negative delay becomes 2 seconds.
    void SetupAndroidNotification(int64_t delaySeconds, int badgeNumber, const std::string& alertBody,
                                  const std::string& title);

private:
    platform::LocalNotifications& service_;
    EventSubscription loginDataLoaded_;
    platform::Runtime::Registration loginDelay_;
};

}  // namespace orv
