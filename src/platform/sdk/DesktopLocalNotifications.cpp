/*
 * Turns a reminder either into a systemd-run command line or into a timer inside the game; the
 * constructor probes once and that choice holds for the object's lifetime. On the systemd path,
 * Schedule and CancelAll only build and queue commands, and the worker runs them in that order, so
 * a cancel takes effect before the timers scheduled after it. On the other path the registrations
 * in inGame_ keep reminders alive until CancelAll drops them.
 */
#include "platform/sdk/DesktopLocalNotifications.h"

#include <cstdio>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace orv::platform {
namespace {

constexpr const char* kTag = "[LocalNotifications] ";

// systemd expands $VAR in a service's command line when it runs it; "$$" is a literal "$".
std::string LiteralForSystemd(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // "$12k" becomes "$$12k"; other characters pass through unchanged.
        escaped += c;
        if (c == '$') escaped += '$';
    }
    return escaped;
}

// The explicit UTC suffix keeps systemd from reading the time in the local zone. A result such as
// "2026-12-26 00:01:00 UTC" takes 23 characters, which fits the buffer with its terminator.
std::string CalendarTime(int64_t unixSeconds) {
    const DateTime utc = Clock::ToUtc(unixSeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", utc.year, utc.month, utc.day, utc.hour,
                  utc.minute, utc.second);
    return text;
}

// The program first, then its arguments.
using Command = std::vector<std::string>;

Command TimerCommand(const std::string& unit, const LocalNotification& notification, int64_t delaySeconds) {
    Command command{"systemd-run", "--user", "--quiet", "--collect", "--unit=" + unit,
                    "--description=Orvanta reminder"};
    // A delay of 59 gives "--on-active=59s", while 60 already gives a calendar time. Zero and
    // negative delays are raised to 1, so an overdue reminder fires almost at once.
    if (delaySeconds < DesktopLocalNotifications::kRelativeTimerBelowSeconds)
        command.push_back("--on-active=" + std::to_string(delaySeconds < 1 ? 1 : delaySeconds) + "s");
    else
        command.push_back("--on-calendar=" + CalendarTime(notification.fireTime));
    // The options before notify-send belong to systemd-run, those after it to notify-send.
    // AccuracySec narrows systemd's default window of one minute, and RemainAfterElapse=no unloads
    // a timer that has fired, which frees its unit name. The "--" makes a title or text that
    // starts with "-" count as text, not as an option.
    command.insert(command.end(), {"--timer-property=AccuracySec=1s", "--timer-property=RemainAfterElapse=no",
                                   "notify-send", "--app-name=Orvanta", "--", LiteralForSystemd(notification.title),
                                   LiteralForSystemd(notification.text)});
    return command;
}

// The patterns reach systemctl unexpanded, and it matches them against the loaded units itself.
Command CancelCommand() {
    const std::string units = DesktopLocalNotifications::kUnitPrefix;
    return {"systemctl", "--user", "--quiet", "stop", units + "*.timer", units + "*.service"};
}

// Looks for the programs first, then asks the manager for its environment: that call succeeds only
// if the manager is running, not merely installed. It runs on the constructing thread and waits
// for the answer.
bool HasUserServiceManager(ProcessRunner& runner) {
    for (const char* program : {"systemctl", "systemd-run", "notify-send"}) {
        if (!runner.Exists(program)) {
            Log::Line(kTag + std::string(program) + " not found");
            return false;
        }
    }
    const ProcessResult answer = runner.Run({"systemctl", "--user", "show-environment"});
    if (!answer.Succeeded()) Log::Line(kTag + std::string("No user service manager: ") + answer.output);
    return answer.Succeeded();
}

}  // namespace

DesktopLocalNotifications::DesktopLocalNotifications(Runtime& runtime, ProcessRunner* runner, Display display)
    : runtime_(runtime), runner_(runner), display_(std::move(display)) {
    // A null runner skips the probe. systemd_ therefore implies both a runner and, from the next
    // lines on, a worker, and RunInBackground dereferences both without checking.
    systemd_ = runner_ && HasUserServiceManager(*runner_);
    if (systemd_) {
        worker_ = std::make_unique<CloudWorker>();
        Log::Line(std::string(kTag) + "Reminders are desktop notifications from user timers " + kUnitPrefix + "N");
    } else {
        Log::Warning(std::string(kTag) +
                     "No user service manager with notify-send: closed-game reminders are unavailable; "
                     "reminders show only while the game runs");
    }
}

DesktopLocalNotifications::~DesktopLocalNotifications() = default;

void DesktopLocalNotifications::RegisterChannel(const NotificationChannel&) {}

void DesktopLocalNotifications::RequestPermission() {}

void DesktopLocalNotifications::Schedule(const LocalNotification& notification) {
    const int64_t delay = notification.fireTime - Clock::NowUnixSeconds();
    if (systemd_) {
        RunInBackground(TimerCommand(kUnitPrefix + std::to_string(nextUnit_++), notification, delay));
        return;
    }
    // The registration must be kept, because dropping it cancels the reminder. It also ties the
    // callback, which captures this, to the object's lifetime. An overdue reminder gets a delay of
    // 0.
    inGame_.push_back(runtime_.After(
        static_cast<double>(delay > 0 ? delay : 0),
        [this, notification] {
            Log::Line(kTag + std::string("Reminder: ") + notification.title + " - " + notification.text);
            if (display_) display_(notification);
        },
        TimeMode::Realtime));
}

void DesktopLocalNotifications::CancelAll() {
    if (systemd_) {
        // Numbers can start again because the stop command is queued ahead of later timers. A new
        // object also counts from 1, so CancelAll belongs before the first Schedule if timers of
        // an earlier run may still be loaded.
        nextUnit_ = 1;
        RunInBackground(CancelCommand());
        return;
    }
    inGame_.clear();
}

void DesktopLocalNotifications::RunInBackground(std::vector<std::string> command) {
    // Captures the runner and the command but not this, so the job uses no other member from the
    // worker thread.
    worker_->Enqueue([&runner = *runner_, command = std::move(command)] {
        const ProcessResult result = runner.Run(command);
        // Schedule and CancelAll have long returned by now, so a failure can only be logged.
        if (!result.Succeeded())
            Log::Warning(kTag + command.front() + " failed (" + std::to_string(result.exitCode) + "): " + result.output);
    });
}

}  // namespace orv::platform
