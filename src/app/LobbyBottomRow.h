#pragma once

namespace orv::LobbyBottomRow {

// The lobby's row of buttons above the page dots, in the menu's safe area (reference units,
// offsets from its bottom edge): the calendar button, the bonus button, the winners ticker
// stretching to the video button at the right end.
inline constexpr float kBottom = -54;
inline constexpr float kHeight = 46;
inline constexpr float kGap = 14;
inline constexpr float kCalendarWidth = 160;
inline constexpr float kBonusLeft = kCalendarWidth + kGap;
inline constexpr float kBonusWidth = 196;
inline constexpr float kVideoWidth = 230;
inline constexpr float kTickerLeft = kBonusLeft + kBonusWidth + kGap;
inline constexpr float kTickerRight = kVideoWidth + kGap;

}  // namespace orv::LobbyBottomRow
