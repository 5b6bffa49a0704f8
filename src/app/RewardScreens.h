#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace orv {

namespace platform::ui {
class SceneManager;
}

class MenuScene;
class PopUpsHelper;

// Puts the hourly bonus, the one-off grants, the lobby's popup sequences and the in-game
// banner into the running game, as extensions of the scenes that show them:
// - the lobby ("MenuScene"): the bonus button "LobbyBonus" in the bottom bar; the grant
//   popups and the offerwall reward popup on "RewardPopUpsCanvas"; the offline popup on
//   "LobbyOfflineCanvas", following the connection; the banner on "BannerCanvas"; and the
//   PopUpsHelper, which runs the start-up chain once per lobby build, the return sequence
//   each time the lobby's canvas shows again after a table, and the resume sequence;
// - the table ("GamePlayScene"): the bonus button "TableBonus" beside Home and the
//   collect reminder BonusReadyPopUp.
//
// Plugging into the popup sequences (store, calendar and jackpot screens): call
// PlugIntoPopUps from the game's constructor, before the lobby loads. Each plug runs on
// every lobby build, after the reward popups exist and before the start-up chain starts;
// it fills its slots of the helper (salePopUp and isStoreVisible; calendarRewardPopUp,
// epicJackpotAnouncment and the announcement steps) and returns a handle that lives as
// long as the lobby (released before the helper). The interstitial request that ends
// the return sequence goes to the ads manager's collaborator slot; nothing to plug.
class RewardScreens {
public:
    using Plug = std::function<std::shared_ptr<void>(PopUpsHelper&, MenuScene&)>;

    static constexpr const char* kPopUpCanvas = "RewardPopUpsCanvas";
    static constexpr int kPopUpSortOrder = 400;
    static constexpr const char* kOfflineCanvas = "LobbyOfflineCanvas";
    static constexpr int kOfflineSortOrder = 450;
    static constexpr const char* kBannerCanvas = "BannerCanvas";
    static constexpr int kBannerSortOrder = 600;
    static constexpr const char* kLobbyBonus = "LobbyBonus";
    static constexpr const char* kTableBonus = "TableBonus";

    // Registers the extensions of the lobby and table scenes.
    explicit RewardScreens(platform::ui::SceneManager& scenes);

    void PlugIntoPopUps(Plug plug);

private:
    std::shared_ptr<std::vector<Plug>> plugs_;
};

}  // namespace orv
