#pragma once
#include <memory>

#include "app/AppCore.h"

namespace orv {

namespace platform::ui {
class Scene;
}

class CalendarAnnouncmentPopUp;
class CalendarOpenButton;
class CalendarRewardPopUpView;
class GamePlayLiveJackpotScreen;
class JackpotAnouncmentPopUp;

// The calendar and jackpot screens in the running game. In the lobby: the calendar button
// (bottom left), the calendar popup and the two announcements on a popup canvas over the
// lobby, handed to the popup helper's slots. At the table: the live jackpot banner in place
// of the plain jackpot amount (which keeps running, hidden). Installed once from the
// game's scene setup.
class CalendarJackpotScreens {
public:
    static constexpr const char* kLobbyCanvas = "CalendarJackpotCanvas";
    static constexpr int kLobbySortOrder = 200;

    static void Install(AppServices& services);

    // What one lobby build holds; it goes with the lobby scene.
    struct Lobby {
        ~Lobby();
        CalendarRewardPopUpView* calendar = nullptr;
        CalendarOpenButton* calendarButton = nullptr;
        CalendarAnnouncmentPopUp* calendarAnnouncment = nullptr;
        JackpotAnouncmentPopUp* jackpotAnouncment = nullptr;
        // Fills the popup helper's slots (when a helper exists).
        void FillPopUpSlots() const;
    };

    static std::shared_ptr<Lobby> BuildLobby(platform::ui::Scene& scene);
    static std::shared_ptr<GamePlayLiveJackpotScreen> BuildTable(platform::ui::Scene& scene);
};

}  // namespace orv
