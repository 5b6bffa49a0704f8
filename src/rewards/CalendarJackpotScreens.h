#pragma once
#include <memory>

namespace orv {

namespace platform::ui {
class PictureRegistry;
class Renderer;
class Scene;
class SceneManager;
}  // namespace platform::ui

class CalendarAnnouncmentPopUp;
class CalendarOpenButton;
class CalendarRewardPopUpView;
class EpicJackpotAnouncmentPopUp;
class GamePlayLiveJackpotScreen;
class GamePlaySceneUIManager;
class JackpotAnouncmentPopUp;
class JackpotWinPopUp;
class JackpotWinnersListPopUp;

// The calendar and jackpot screens in the running game. In the lobby, along the bottom:
// the calendar button, the winners ticker (a tap opens the winners list) and over its
// start, during the epic window, the epic jackpot button; on a popup canvas over the lobby the calendar
// popup, the winners list and the three announcements (new layout and jackpot, calendar,
// epic jackpot), handed to the popup helper's slots. At the table: the live jackpot banner in place
// of the plain jackpot amount (which keeps running, hidden) and the jackpot win popup in the
// table's slot.
class CalendarJackpotScreens {
public:
    static constexpr const char* kLobbyCanvas = "CalendarJackpotCanvas";
    static constexpr const char* kWinnersButton = "JackpotWinnersButton";

    // Draws the calendar's pictures and registers the extensions of the lobby and table scenes.
    static void Install(platform::ui::SceneManager& scenes, platform::ui::PictureRegistry& pictures,
                        platform::ui::Renderer& renderer);

    // What one lobby build holds; it goes with the lobby scene.
    struct Lobby {
        ~Lobby();
        CalendarRewardPopUpView* calendar = nullptr;
        CalendarOpenButton* calendarButton = nullptr;
        CalendarAnnouncmentPopUp* calendarAnnouncment = nullptr;
        JackpotAnouncmentPopUp* jackpotAnouncment = nullptr;
        EpicJackpotAnouncmentPopUp* epicAnouncment = nullptr;
        JackpotWinnersListPopUp* winnersList = nullptr;
        // Fills the popup helper's slots (when a helper exists).
        void FillPopUpSlots() const;
    };

    static std::shared_ptr<Lobby> BuildLobby(platform::ui::Scene& scene, platform::ui::PictureRegistry& pictures);
    // What one table build holds; it goes with the table scene.
    struct Table {
        ~Table();
        std::shared_ptr<GamePlayLiveJackpotScreen> banner;
        JackpotWinPopUp* winPopUp = nullptr;
        GamePlaySceneUIManager* table = nullptr;
    };

    static std::shared_ptr<Table> BuildTable(platform::ui::Scene& scene);
};

}  // namespace orv
