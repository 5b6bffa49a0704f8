/*
 * Turns unix seconds into the texts of the hourly bonus button and the timers, reading the
 * platform clock afresh on each call. HoursMinutes leaves out whole days, so FormatTimer writes
 * spans of a day or more itself.
 */
#include "rewards/Utils.h"

#include <cstdlib>

#include "playerdata/DataManager.h"

namespace orv::Utils {

namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;

// Hours (0..23) and minutes of a span, as "{h}h {m}m".
std::string HoursMinutes(int64_t seconds) {
    // 5459 seconds give 5459 % 86400 / 3600 = 1 and 5459 % 3600 / 60 = 30, so "1h 30m".
    return std::to_string(seconds % kDay / kHour) + "h " + std::to_string(seconds % kHour / kMinute) + "m";
}

}  // namespace

int32_t CurrentUnixTime() { return platform::Clock::CurrentUnixTime(); }

int64_t hourlyBonusTimeRemaining() {
    if (DataManager::CanClaimHourlyBonus()) return 0;
    // This can be 0 in the very second of the claim time, while the bonus is not claimable yet;
    // ask CanClaimHourlyBonus instead of testing for 0.
    return std::llabs(static_cast<int64_t>(DataManager::HourlyBonusClaimTime()) - CurrentUnixTime());
}

std::string hourlyBonusButtonTimerString() {
    if (DataManager::CanClaimHourlyBonus()) return {};
    return "Bonus in\n" + HoursMinutes(hourlyBonusTimeRemaining());
}

std::string FormatTimer(int32_t endTime) {
    const int64_t span = std::llabs(static_cast<int64_t>(endTime) - CurrentUnixTime());
    if (span / kDay > 0) return std::to_string(span / kDay) + "d " + std::to_string(span % kDay / kHour) + "h";
    return HoursMinutes(span);
}

std::string FormatTimer(const platform::DateTime& endTime) { return FormatTimer(ConvertToUnixTime(endTime)); }

int32_t ConvertToUnixTime(const platform::DateTime& dateTime) {
    return static_cast<int32_t>(platform::Clock::FromUtc(dateTime));
}

platform::DateTime UnixTimeStampToDateTime(int64_t unixSeconds) { return platform::Clock::ToLocal(unixSeconds); }

std::string WinnerNameLine(std::string name) {
    for (char& c : name) {
        // Without the cast, a signed char would make the bytes of UTF-8 letters negative, below
        // 0x20, and blank them.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    return name;
}

}  // namespace orv::Utils
