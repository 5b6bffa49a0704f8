#pragma once
// The sort order of every canvas of the game, bottom to top. Canvases of equal order are
// drawn in the order they were added. The platform's own sheets (the sandbox store sheet, ad
// screen and mediation debugger) lie between kDebugMenu and kAlert.

namespace orv::LayerOrder {

// Start-up and update screens.
inline constexpr int kSplash = 0;
inline constexpr int kSplashOffline = 100;

// The table and the lobby under everything they open.
inline constexpr int kTable = 0;
inline constexpr int kLobby = 10;

// Screens over the lobby and the table.
inline constexpr int kCalendarJackpot = 200;
inline constexpr int kTraining = 300;
inline constexpr int kRewardPopUps = 400;
inline constexpr int kRewardedVideoPopUp = 400;
inline constexpr int kSettings = 400;
inline constexpr int kStorePopUps = 420;
inline constexpr int kOffline = 450;
inline constexpr int kRateMe = 450;
inline constexpr int kSettingsPopUp = 450;
inline constexpr int kFlyingCoins = 500;
inline constexpr int kBanner = 600;
inline constexpr int kPurchaseOverlay = 800;
inline constexpr int kDebugMenu = 850;

// The game's own alerts and the disk-fault notice over everything.
inline constexpr int kAlert = 1000;
inline constexpr int kDiskFault = 1100;

}  // namespace orv::LayerOrder
