#include "platform/sdk/DesktopLocalNotifications.h"

#include <optional>

#include <gtest/gtest.h>

#include "platform/sdk/RecordingProcessRunner.h"
#include "platform/time/Clock.h"
#include "testing/LogCapture.h"

namespace orv::platform {
namespace {

using Command = RecordingProcessRunner::CommandLine;

constexpr int64_t kNow = 1798243200;  // 2026-12-26 00:00:00 UTC

LocalNotification Reminder(const std::string& title, const std::string& text, int64_t delay) {
    return {title, text, "icon_small", "icon_large", kNow + delay, 1, "channel_id"};
}

class DesktopLocalNotificationsTest : public ::testing::Test {
protected:
    DesktopLocalNotificationsTest() { Clock::SetFixed(kNow); }
    ~DesktopLocalNotificationsTest() override { Clock::UseSystemTime(); }

    void Start(bool withRunner = true) {
        service.emplace(runtime, withRunner ? &runner : nullptr, [this](const LocalNotification& shown) { displayed.push_back(shown); });
    }
    // Destroying the service waits for its queued helper commands.
    std::vector<Command> CommandsWhenDone() {
        service.reset();
        return runner.Commands();
    }

    Runtime runtime;
    RecordingProcessRunner runner;
    std::vector<LocalNotification> displayed;
    orv::testing::LogCapture log;
    std::optional<DesktopLocalNotifications> service;
};

const Command kProbe[] = {
    {"systemctl", "--user", "show-environment"}, {"systemd-run", "--version"}, {"notify-send", "--version"}};

Command Timer(const std::string& unit, const std::string& when, const std::string& title, const std::string& text) {
    return {"systemd-run", "--user", "--quiet", "--collect", "--unit=" + unit, "--description=Orvanta reminder", when,
            "--timer-property=AccuracySec=1s", "--timer-property=RemainAfterElapse=no", "notify-send",
            "--app-name=Orvanta", "--", title, text};
}

const Command kCancel{"systemctl", "--user", "--quiet", "stop", "orvanta-reminder-*.timer",
                      "orvanta-reminder-*.service"};

TEST_F(DesktopLocalNotificationsTest, WithAUserManagerEachReminderIsATransientTimer) {
    Start();
    ASSERT_TRUE(service->ClosedGameReminders());
    service->CancelAll();
    service->Schedule(Reminder("🏆 $12k EPIC JACKPOTS LIVE! 🏆", "-starts now; rm -rf ~ `x` %h", 2));
    service->Schedule(Reminder("🗓️DAILY BONUS READY!🗓️", "Collect", 86400));
    service->Schedule(Reminder("Soon", "in 59 s", 59));
    service->Schedule(Reminder("Later", "in 60 s", 60));
    // A refresh stops every reminder unit and numbers the new ones from 1 again.
    service->CancelAll();
    service->Schedule(Reminder("Again", "body", 120));
    runtime.Advance(200);

    const std::vector<Command> expected{
        kProbe[0],
        kProbe[1],
        kProbe[2],
        kCancel,
        Timer("orvanta-reminder-1", "--on-active=2s", "🏆 $$12k EPIC JACKPOTS LIVE! 🏆", "-starts now; rm -rf ~ `x` %h"),
        Timer("orvanta-reminder-2", "--on-calendar=2026-12-27 00:00:00 UTC", "🗓️DAILY BONUS READY!🗓️", "Collect"),
        Timer("orvanta-reminder-3", "--on-active=59s", "Soon", "in 59 s"),
        Timer("orvanta-reminder-4", "--on-calendar=2026-12-26 00:01:00 UTC", "Later", "in 60 s"),
        kCancel,
        Timer("orvanta-reminder-1", "--on-calendar=2026-12-26 00:02:00 UTC", "Again", "body"),
    };
    EXPECT_EQ(CommandsWhenDone(), expected);
    EXPECT_TRUE(displayed.empty());
    EXPECT_FALSE(log.Contains("unavailable"));
}

TEST_F(DesktopLocalNotificationsTest, AFailingTimerCommandIsLogged) {
    Start();
    runner.results["systemd-run"] = {1, "Unit orvanta-reminder-1.timer already exists."};
    service->Schedule(Reminder("T", "B", 300));
    CommandsWhenDone();
    EXPECT_TRUE(log.Contains("systemd-run failed (1): Unit orvanta-reminder-1.timer already exists."));
}

TEST_F(DesktopLocalNotificationsTest, WithoutAUserManagerDueRemindersShowInTheGame) {
    // No user manager, one without notify-send, or no helper programs at all (headless).
    const struct {
        const char* missing;  // nullptr: no runner
        size_t probes;        // the probe stops at the first program that fails
    } cases[] = {{"systemctl", 1}, {"notify-send", 3}, {nullptr, 0}};
    for (const auto& [missing, probes] : cases) {
        SCOPED_TRACE(missing ? missing : "no runner");
        runner.Clear();
        runner.results.clear();
        if (missing) runner.results[missing] = {1, "Failed to connect to bus: No medium found"};
        log.Clear();
        displayed.clear();
        Start(missing != nullptr);
        EXPECT_FALSE(service->ClosedGameReminders());
        ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains("closed-game reminders are unavailable"));

        service->Schedule(Reminder("First", "one", 10));
        service->Schedule(Reminder("Second", "two", 100));
        service->Schedule(Reminder("Late", "already due", -5));
        runtime.Advance(11);
        ASSERT_EQ(displayed.size(), 2u);
        EXPECT_EQ(displayed[0].title, "Late");
        EXPECT_EQ(displayed[1], Reminder("First", "one", 10));
        EXPECT_TRUE(log.Contains("[LocalNotifications] Reminder: First - one"));

        // Cancelled reminders never show.
        service->CancelAll();
        service->Schedule(Reminder("Third", "three", 50));
        runtime.Advance(100);
        ASSERT_EQ(displayed.size(), 3u);
        EXPECT_EQ(displayed[2].title, "Third");
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

        // No program ran but the probe.
        EXPECT_EQ(CommandsWhenDone(), std::vector<Command>(kProbe, kProbe + probes));
    }
}

}  // namespace
}  // namespace orv::platform
