#include "app/CalendarJackpotScreens.h"

#include "lobby/MenuScene.h"
#include "online/ConnectivityManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SceneManager.h"
#include "rewards/CalendarAnnouncmentPopUp.h"
#include "rewards/CalendarOpenButton.h"
#include "rewards/CalendarRewardPopUpView.h"
#include "rewards/GamePlayLiveJackpotScreen.h"
#include "rewards/JackpotAnouncmentPopUp.h"
#include "rewards/PopUpsHelper.h"
#include "table/GamePlayScene.h"
#include "table/GamePlaySceneUIManager.h"

namespace orv {

using namespace platform::ui;

void CalendarJackpotScreens::Install(AppServices& services) {
    services.scenes.Extend(MenuScene::kName, [](Scene& scene) -> std::shared_ptr<void> { return BuildLobby(scene); });
    services.scenes.Extend(GamePlayScene::kName, [](Scene& scene) -> std::shared_ptr<void> { return BuildTable(scene); });
}

std::shared_ptr<GamePlayLiveJackpotScreen> CalendarJackpotScreens::BuildTable(Scene& scene) {
    Canvas* canvas = scene.FindCanvas(GamePlaySceneUIManager::kCanvas);
    Node* band = canvas ? canvas->Find("InfoBand") : nullptr;
    if (!band) return nullptr;
    for (const char* plain : {"JackpotTag", "JackpotLabel"}) {
        if (Node* node = band->Find(plain)) node->active = false;
    }
    constexpr float kBannerScale = 0.42f;  // 84 banner units in the 43-unit band, 1000 across 420
    auto banner = std::make_shared<GamePlayLiveJackpotScreen>(*band, kBannerScale);
    banner->Start();
    return banner;
}

std::shared_ptr<CalendarJackpotScreens::Lobby> CalendarJackpotScreens::BuildLobby(Scene& scene) {
    auto lobby = std::make_shared<Lobby>();
    Canvas& popUps = scene.AddCanvas(kLobbyCanvas, kLobbySortOrder);
    popUps.referenceSize = {1280, 720};
    popUps.expand = true;
    lobby->jackpotAnouncment = &popUps.Add<JackpotAnouncmentPopUp>();
    lobby->calendarAnnouncment = &popUps.Add<CalendarAnnouncmentPopUp>();
    Lobby* self = lobby.get();
    lobby->calendar = &popUps.Add<CalendarRewardPopUpView>([] { return ConnectivityManager::CheckInternetConnectionManualy(); },
                                                           [self] {
                                                               if (self->calendarButton) self->calendarButton->Setup();
                                                           });
    if (Canvas* menu = scene.FindCanvas(MainMenuSceneController::kCanvas)) {
        if (Node* safeArea = menu->Find("MenuSafeArea")) {
            CalendarOpenButton& button = safeArea->Add<CalendarOpenButton>();
            button.Place({0, 1}, {0, 1}, {0, -54}, {160, 46});
            button.calendarRewardPopUp = lobby->calendar;
            lobby->calendarButton = &button;
        }
    }
    lobby->FillPopUpSlots();
    return lobby;
}

void CalendarJackpotScreens::Lobby::FillPopUpSlots() const {
    PopUpsHelper* helper = PopUpsHelper::Instance;
    if (!helper) return;
    helper->calendarRewardPopUp = calendar;
    helper->calendarAnnouncmentPopUp = calendarAnnouncment;
    helper->newLayoutAndJackpotAnouncmentPopUp = jackpotAnouncment;
}

CalendarJackpotScreens::Lobby::~Lobby() {
    PopUpsHelper* helper = PopUpsHelper::Instance;
    if (!helper) return;
    if (helper->calendarRewardPopUp == calendar) helper->calendarRewardPopUp = nullptr;
    if (helper->calendarAnnouncmentPopUp == calendarAnnouncment) helper->calendarAnnouncmentPopUp = nullptr;
    if (helper->newLayoutAndJackpotAnouncmentPopUp == jackpotAnouncment) helper->newLayoutAndJackpotAnouncmentPopUp = nullptr;
}

}  // namespace orv
