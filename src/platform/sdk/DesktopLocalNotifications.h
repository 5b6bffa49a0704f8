#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cloud/CloudWorker.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/native/ProcessRunner.h"

namespace orv::platform {

// Local notifications on a Linux desktop.
//
// With a user service manager (systemd --user) and notify-send, each notification becomes a
// transient user timer "orvanta-reminder-N" whose service runs notify-send, so it shows while
// the game is closed; CancelAll stops every such timer, those of earlier runs included. The
// helper programs run in order on a worker thread, so the frame loop never waits for them.
//
// Without them, notifications are kept in the game: each one is handed to `display` on the
// main thread when it comes due while the game runs, and the log says once that reminders
// cannot arrive while the game is closed.
//
// A desktop has no channels, badges or notification permission: those calls change nothing.
class DesktopLocalNotifications : public LocalNotifications {
public:
    using Display = std::function<void(const LocalNotification&)>;

    static constexpr const char* kUnitPrefix = "orvanta-reminder-";
    // Shorter delays use a relative timer: a calendar time could already have passed when
    // the timer is created.
    static constexpr int64_t kRelativeTimerBelowSeconds = 60;

    // Looks with `runner` for systemctl, systemd-run and notify-send, and asks the user
    // service manager whether it runs; no runner keeps reminders in the game. `runner`
    // outlives this object.
    DesktopLocalNotifications(Runtime& runtime, ProcessRunner* runner, Display display);
    // Lets the helper commands already queued finish.
    ~DesktopLocalNotifications() override;

    // True when notifications reach the desktop while the game is closed.
    bool ClosedGameReminders() const { return systemd_; }

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const LocalNotification& notification) override;
    void CancelAll() override;
    void RequestPermission() override;

private:
    void RunInBackground(std::vector<std::string> command);

    Runtime& runtime_;
    ProcessRunner* runner_;
    Display display_;
    bool systemd_ = false;
    int nextUnit_ = 1;
    std::vector<Runtime::Registration> inGame_;
    // Last: destroyed first, so queued commands finish while the members above still exist.
    std::unique_ptr<CloudWorker> worker_;
};

}  // namespace orv::platform
