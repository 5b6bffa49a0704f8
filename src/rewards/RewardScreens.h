#pragma once
namespace orv {

namespace platform::ui {
class SceneManager;
}

// Puts the hourly bonus, the one-off grants, the lobby's popup sequences and the in-game
// banner into the running game, as extensions of the scenes that show them:
// - the lobby ("MenuScene"): the bonus button "LobbyBonus" in the bottom row's bonus slot; the grant
//   popups and the offerwall reward popup on "RewardPopUpsCanvas"; the offline popup on
//   "LobbyOfflineCanvas", following the connection; the banner on "BannerCanvas"; the
//   PopUpManager that registers every open popup of the run; and the PopUpsHelper, which
//   runs the start-up chain once per lobby build, the return sequence each time the
//   lobby's canvas shows again after a table, and the resume sequence;
// - the table ("GamePlayScene"): the bonus button "TableBonus" in the bar slot beside Home and the
//   collect reminder BonusReadyPopUp.
//
// Filling the popup sequences' other steps (store, calendar and jackpot screens): install
// RewardScreens before your own lobby extension; in it, set your slots of
// PopUpsHelper::Instance (salePopUp and isStoreVisible; calendarRewardPopUp,
// epicJackpotAnouncment and the announcements). The helper exists from the lobby's build
// and starts its start-up chain on the first frame after it, when every extension has
// run. The interstitial request that ends the return sequence goes to the ads manager's
// collaborator slot (Collaborators::OrvAdsManager); nothing to plug for it.
class RewardScreens {
public:
    static constexpr const char* kPopUpCanvas = "RewardPopUpsCanvas";
    static constexpr const char* kOfflineCanvas = "LobbyOfflineCanvas";
    static constexpr const char* kBannerCanvas = "BannerCanvas";
    static constexpr const char* kLobbyBonus = "LobbyBonus";
    static constexpr const char* kTableBonus = "TableBonus";

    // Registers the extensions of the lobby and table scenes.
    static void Install(platform::ui::SceneManager& scenes);
};

}  // namespace orv
