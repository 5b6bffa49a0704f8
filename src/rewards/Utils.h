#pragma once
// Time helpers of the bonus countdown, the calendar, the jackpots and the timed offers, and
// the one-line form of a jackpot winner's name.
#include <cstdint>
#include <string>

#include "platform/time/Clock.h"

namespace orv::Utils {

// Whole seconds since 1970-01-01 00:00 UTC, as the 32-bit value the record compares.
int32_t CurrentUnixTime();
// 0 when the hourly bonus can be claimed, else the seconds until it can.
int64_t hourlyBonusTimeRemaining();
// Empty when the hourly bonus can be claimed, else "Bonus in\n{h}h {m}m" (hours 0..23).
std::string hourlyBonusButtonTimerString();
// The distance between now and `endTime` (either way): "{d}d {h}h" from one day on,
// "{h}h {m}m" below; components truncated.
std::string FormatTimer(int32_t endTime);
std::string FormatTimer(const platform::DateTime& endTime);
// Seconds between 1970-01-01 00:00 and the date-time, read as a zone-less value.
int32_t ConvertToUnixTime(const platform::DateTime& dateTime);
// The instant `unixSeconds` in the device's local time.
platform::DateTime UnixTimeStampToDateTime(int64_t unixSeconds);
// A winner's name on one line: control characters (line breaks, tabs, ESC) become blanks.
std::string WinnerNameLine(std::string name);

}  // namespace orv::Utils
