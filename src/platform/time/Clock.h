#pragma once
#include <cstdint>

namespace orv::platform {

// A calendar date and time of day (no zone attached).
struct DateTime {
    int32_t year = 1970;
    int32_t month = 1;  // 1..12
    int32_t day = 1;    // 1..31
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t dayOfWeek = 4;  // 0 = Sunday; 1970-01-01 was a Thursday

    bool operator==(const DateTime&) const = default;
};

// Wall-clock Unix time for the player record. Tests fix or move it.
class Clock {
public:
    // Whole seconds since 1970-01-01 00:00 UTC.
    static int64_t NowUnixSeconds();
    // The same, as the 32-bit count the player record stores.
    static int32_t CurrentUnixTime();

    // Fixes the clock at `unixSeconds` until UseSystemTime(); Advance moves a fixed clock.
    static void SetFixed(int64_t unixSeconds);
    static void Advance(int64_t seconds);
    static void UseSystemTime();

    static DateTime ToUtc(int64_t unixSeconds);
    static int64_t FromUtc(const DateTime& utc);
    // Local time of the device's zone (the TZ environment applies).
    static DateTime ToLocal(int64_t unixSeconds);
    // Days since 1970-01-01 for a civil date (proleptic Gregorian).
    static int64_t DaysFromCivil(int32_t year, int32_t month, int32_t day);
};

}  // namespace orv::platform
