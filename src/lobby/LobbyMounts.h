#pragma once

namespace orv::LobbyMounts {

// The slots the lobby publishes (MainMenuSceneController::mounts) for other folders' widgets.
// The row of buttons above the page dots, left to right: the calendar button, the bonus
// button, the winners ticker stretching to the video button at the right end, and over the
// ticker's start a button shown only at times (the epic jackpot's).
inline constexpr const char* kCalendar = "BottomRowCalendar";
inline constexpr const char* kBonus = "BottomRowBonus";
inline constexpr const char* kTicker = "BottomRowTicker";
inline constexpr const char* kTickerStart = "BottomRowTickerStart";
inline constexpr const char* kVideo = "BottomRowVideo";
// A badge at the right end of the top bar's store button.
inline constexpr const char* kStoreBadge = "StoreButtonBadge";
// Right of the "CHOOSE YOUR GAME" heading over the tiles.
inline constexpr const char* kHeadingEnd = "HeadingEnd";

}  // namespace orv::LobbyMounts
