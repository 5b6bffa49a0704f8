/*
 * Reads Unix time from the system clock or from a fixed value, and converts between seconds and
 * calendar fields. The fixed value and its flag are shared by the whole process, so a caller that
 * fixes the clock changes it for everyone until UseSystemTime. UTC conversion is integer
 * arithmetic on years that start in March, grouped in eras of 400; local time goes through the C
 * library instead.
 */
#include "platform/time/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace orv::platform {

namespace {
std::atomic<bool> g_fixed{false};
std::atomic<int64_t> g_fixedSeconds{0};

// Rounds down where C++ division truncates toward zero: FloorDiv(-1, 86400) is -1, so a second
// before 1970 belongs to the previous day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

int64_t Clock::NowUnixSeconds() {
    if (g_fixed.load()) return g_fixedSeconds.load();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int32_t Clock::CurrentUnixTime() { return static_cast<int32_t>(NowUnixSeconds()); }

void Clock::SetFixed(int64_t unixSeconds) {
    // The value goes in before the flag, so a reader that sees the flag does not get the initial
    // 0.
    g_fixedSeconds = unixSeconds;
    g_fixed = true;
}

void Clock::Advance(int64_t seconds) {
    if (!g_fixed.load()) SetFixed(NowUnixSeconds());
    g_fixedSeconds += seconds;
}

void Clock::UseSystemTime() { g_fixed = false; }

int64_t Clock::DaysFromCivil(int32_t year, int32_t month, int32_t day) {
    // January and February count with the year before, which puts the leap day at the end of the
    // year.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t mp = (month + 9) % 12;
    // Days before the month, with March as 0: April gives 155 / 5 = 31, May 308 / 5 = 61.
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

DateTime Clock::ToUtc(int64_t unixSeconds) {
    const int64_t days = FloorDiv(unixSeconds, 86400);
    const int64_t secs = unixSeconds - days * 86400;
    const int64_t z = days + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing; the last day of an era, 146096, gives 145999 / 365
    // = 399 and not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    DateTime dt;
    dt.day = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
    dt.month = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    dt.year = static_cast<int32_t>(yoe + era * 400 + (dt.month <= 2 ? 1 : 0));
    dt.hour = static_cast<int32_t>(secs / 3600);
    dt.minute = static_cast<int32_t>((secs % 3600) / 60);
    dt.second = static_cast<int32_t>(secs % 60);
    // The remainder is negative for early dates: day -5 gives -1, which becomes 6, a Saturday.
    const int64_t wd = (days + 4) % 7;
    dt.dayOfWeek = static_cast<int32_t>(wd < 0 ? wd + 7 : wd);
    return dt;
}

int64_t Clock::FromUtc(const DateTime& utc) {
    return DaysFromCivil(utc.year, utc.month, utc.day) * 86400 + utc.hour * 3600 + utc.minute * 60 + utc.second;
}

DateTime Clock::ToLocal(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    DateTime dt;
    dt.year = tm.tm_year + 1900;
    dt.month = tm.tm_mon + 1;
    dt.day = tm.tm_mday;
    dt.hour = tm.tm_hour;
    dt.minute = tm.tm_min;
    dt.second = tm.tm_sec;
    dt.dayOfWeek = tm.tm_wday;
    return dt;
}

}  // namespace orv::platform
