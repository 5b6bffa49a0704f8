/*
 * Checks both delivery paths by comparing the exact commands a recording runner collected and the
 * reminders handed to the display callback. The wall clock stands still at kNow while
 * Runtime::Advance moves the in-game timers, so delays are exact. Programs and canned results have
 * to be set before Start, since the constructor probes at once, and recorded commands are read
 * only after the service is destroyed.
 */
#include "platform/sdk/DesktopLocalNotifications.h"

#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "platform/native/RecordingProcessRunner.h"
#include "platform/time/Clock.h"
#include "testing/LogCapture.h"

namespace orv::platform {
namespace {

using Command = std::vector<std::string>;

constexpr int64_t kNow = 1798243200;  // 2026-12-26 00:00:00 UTC

// The fire time counts from the fixed clock, so Schedule computes exactly `delay` again; a
// negative one makes an overdue reminder.
LocalNotification Reminder(const std::string& title, const std::string& text, int64_t delay) {
    return {title, text, "icon_small", "icon_large", kNow + delay, 1, "channel_id"};
}

// The fixed time is set on the process-wide Clock, so the destructor has to give the system time
// back to the tests that follow.
class DesktopLocalNotificationsTest : public ::testing::Test {
protected:
    DesktopLocalNotificationsTest() {
        Clock::SetFixed(kNow);
        runner.installed = {"systemctl", "systemd-run", "notify-send"};
    }
    ~DesktopLocalNotificationsTest() override { Clock::UseSystemTime(); }

    void Start(bool withRunner = true) {
        // emplace destroys a service left from before, then builds the new one in place.
        service.emplace(runtime, withRunner ? &runner : nullptr, [this](const LocalNotification& shown) { displayed.push_back(shown); });
    }
    // Destroying the service waits for its queued helper commands.
    std::vector<Command> CommandsWhenDone() {
        service.reset();
        // Until the reset above returns, the worker thread may still be adding to this list.
        return runner.ran;
    }

    Runtime runtime;
    RecordingProcessRunner runner;
    std::vector<LocalNotification> displayed;
    orv::testing::LogCapture log;
    // Declared last and so destroyed first, while the runtime, runner and list it refers to still
    // exist.
    std::optional<DesktopLocalNotifications> service;
};

const Command kProbe{"systemctl", "--user", "show-environment"};

// `when` is the whole timer option. Title and text are expected as they stand in the command, with
// "$" already doubled.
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
    // The text starts with a dash and holds shell characters and a percent sign; of all this only
    // the "$" in the title may change.
    service->Schedule(Reminder("🏆 $12k EPIC JACKPOTS LIVE! 🏆", "-starts now; rm -rf ~ `x` %h", 2));
    service->Schedule(Reminder("🗓️DAILY BONUS READY!🗓️", "Collect", 86400));
    // 59 and 60 lie on either side of kRelativeTimerBelowSeconds.
    service->Schedule(Reminder("Soon", "in 59 s", 59));
    service->Schedule(Reminder("Later", "in 60 s", 60));
    // A refresh stops every reminder unit and numbers the new ones from 1 again.
    service->CancelAll();
    service->Schedule(Reminder("Again", "body", 120));
    // Goes past the 2, 59, 60 and 120 second delays, so a reminder wrongly kept in the game as
    // well would show up in `displayed`.
    runtime.Advance(200);

    const std::vector<Command> expected{
        kProbe,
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
    // Set before Schedule, because from then on the worker thread may look up the result.
    runner.results["systemd-run"] = {1, "Unit orvanta-reminder-1.timer already exists."};
    service->Schedule(Reminder("T", "B", 300));
    // Called for its wait: the warning comes from the worker, so it is certain to be in the log
    // only once the service is gone.
    CommandsWhenDone();
    EXPECT_TRUE(log.Contains("systemd-run failed (1): Unit orvanta-reminder-1.timer already exists."));
}

TEST_F(DesktopLocalNotificationsTest, WithoutAUserManagerDueRemindersShowInTheGame) {
    // No user manager, no notify-send, or no helper programs at all (headless).
    const struct {
        const char* name;
        std::set<std::string> installed;
        bool managerAnswers;
        bool withRunner;
    } cases[] = {{"no user manager", {"systemctl", "systemd-run", "notify-send"}, false, true},
                 {"no notify-send", {"systemctl", "systemd-run"}, true, true},
                 {"no runner", {}, true, false}};
    // The fixture is shared by the cases, so each one resets the runner, log and list first. The
    // previous service is already destroyed by then, at the end of its own round.
    for (const auto& [name, installed, managerAnswers, withRunner] : cases) {
        SCOPED_TRACE(name);
        runner.ran.clear();
        runner.installed = installed;
        runner.results.clear();
        // The programs are found but the probe exits with 1, which is how a session without a user
        // manager looks to the constructor.
        if (!managerAnswers) runner.results["systemctl"] = {1, "Failed to connect to bus: No medium found"};
        log.Clear();
        displayed.clear();
        Start(withRunner);
        EXPECT_FALSE(service->ClosedGameReminders());
        ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains("closed-game reminders are unavailable"));

        service->Schedule(Reminder("First", "one", 10));
        service->Schedule(Reminder("Second", "two", 100));
        service->Schedule(Reminder("Late", "already due", -5));
        // At 11 seconds "Late" (delay raised to 0) and "First" (10) are due, but "Second" (100) is
        // not. They show in order of due time, not in the order scheduled.
        runtime.Advance(11);
        ASSERT_EQ(displayed.size(), 2u);
        EXPECT_EQ(displayed[0].title, "Late");
        EXPECT_EQ(displayed[1], Reminder("First", "one", 10));
        EXPECT_TRUE(log.Contains("[LocalNotifications] Reminder: First - one"));

        // Cancelled reminders never show.
        service->CancelAll();
        service->Schedule(Reminder("Third", "three", 50));
        // Brings the total to 111 seconds. "Third", scheduled at 11, comes due at 61; "Second"
        // would have come due at 100 had it not been cancelled.
        runtime.Advance(100);
        ASSERT_EQ(displayed.size(), 3u);
        EXPECT_EQ(displayed[2].title, "Third");
        // Still the constructor's single warning: showing reminders in the game adds none.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

        // No program ran but the question to the user manager, when there was one to ask.
        EXPECT_EQ(CommandsWhenDone(), managerAnswers ? std::vector<Command>{} : std::vector<Command>{kProbe});
    }
}

}  // namespace
}  // namespace orv::platform
