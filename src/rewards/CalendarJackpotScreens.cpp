/*
 * Adds the calendar and jackpot parts to the lobby and table scenes. Install registers one
 * extension per scene name, and each build returns a shared object that holds raw pointers to the
 * nodes it placed. Those pointers are also put in slots of longer-reaching objects, the
 * PopUpsHelper and the table manager, and the destructors of Lobby and Table take them out again.
 */
#include "rewards/CalendarJackpotScreens.h"

#include "gameui/LayerOrder.h"
#include "gameui/PopUpLayer.h"
#include "gameui/PortraitPopUpFitter.h"
#include "lobby/LobbyMounts.h"
#include "lobby/MenuScene.h"
#include "online/ConnectivityManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PictureRegistry.h"
#include "platform/ui/SceneManager.h"
#include "rewards/CalendarAnnouncmentPopUp.h"
#include "rewards/CalendarOpenButton.h"
#include "rewards/CalendarPictures.h"
#include "rewards/CalendarRewardPopUpView.h"
#include "rewards/EpicJackpotAnouncmentPopUp.h"
#include "rewards/EpicJackpotOpenButton.h"
#include "rewards/GamePlayLiveJackpotScreen.h"
#include "rewards/JackpotAnouncmentPopUp.h"
#include "rewards/JackpotWinPopUp.h"
#include "rewards/JackpotWinnersListPopUp.h"
#include "rewards/JackpotWinnersScroller.h"
#include "rewards/PopUpsHelper.h"
#include "table/GamePlayScene.h"
#include "table/GamePlaySceneUIManager.h"

namespace orv {

using namespace platform::ui;

void CalendarJackpotScreens::Install(SceneManager& scenes, PictureRegistry& pictures, Renderer& renderer) {
    CalendarPictures::Register(pictures, renderer);
    // The registry is captured by reference and used at every lobby build, so it must outlive the
    // scene extension.
    scenes.Extend(MenuScene::kName, [&pictures](Scene& scene) -> std::shared_ptr<void> { return BuildLobby(scene, pictures); });
    scenes.Extend(GamePlayScene::kName, [](Scene& scene) -> std::shared_ptr<void> { return BuildTable(scene); });
}

std::shared_ptr<CalendarJackpotScreens::Table> CalendarJackpotScreens::BuildTable(Scene& scene) {
    // Any other kind of scene gets no extension, and the null result says so.
    auto* tableScene = dynamic_cast<GamePlayScene*>(&scene);
    if (!tableScene) return nullptr;
    auto parts = std::make_shared<Table>();
    GamePlaySceneUIManager& table = tableScene->Table();
    parts->table = &table;
    parts->winPopUp = &table.canvas->Add<JackpotWinPopUp>();
    table.jackpotWinPopUp = parts->winPopUp;
    // The band is optional: without it the win popup is still installed, but no banner is made.
    if (Node* band = table.canvas->Find("InfoBand")) {
        for (const char* plain : {"JackpotTag", "JackpotLabel"}) {
            if (Node* node = band->Find(plain)) node->active = false;
        }
        constexpr float kBannerScale = 0.42f;  // 84 banner units in the 43-unit band, 1000 across 420
        parts->banner = std::make_shared<GamePlayLiveJackpotScreen>(*band, kBannerScale);
        parts->banner->Start();
    }
    return parts;
}

CalendarJackpotScreens::Table::~Table() {
    // The slot is cleared only while it still holds this build's popup, so a replacement set by
    // someone else survives. The table manager is read here, so it must still exist when this
    // object goes.
    if (table && table->jackpotWinPopUp == winPopUp) table->jackpotWinPopUp = nullptr;
}

std::shared_ptr<CalendarJackpotScreens::Lobby> CalendarJackpotScreens::BuildLobby(Scene& scene, PictureRegistry& pictures) {
    JackpotWinnersScroller::RegisterSprites(pictures);
    auto lobby = std::make_shared<Lobby>();
    Canvas& popUps = PopUpLayer::Add(scene, kLobbyCanvas, LayerOrder::kCalendarJackpot);
    lobby->jackpotAnouncment = &popUps.Add<JackpotAnouncmentPopUp>();
    lobby->calendarAnnouncment = &popUps.Add<CalendarAnnouncmentPopUp>();
    lobby->epicAnouncment = &popUps.Add<EpicJackpotAnouncmentPopUp>();
    lobby->winnersList = &popUps.Add<JackpotWinnersListPopUp>();
    popUps.Add<PortraitPopUpFitter>();
    // The callback gets a plain pointer: capturing the shared pointer would let the popup keep the
    // Lobby alive. The calendar button is created further down, hence the null check when the
    // callback runs.
    Lobby* self = lobby.get();
    lobby->calendar = &popUps.Add<CalendarRewardPopUpView>([] { return ConnectivityManager::CheckInternetConnectionManualy(); },
                                                           [self] {
                                                               if (self->calendarButton) self->calendarButton->Setup();
                                                           });
    // The popups above are built for any scene, but the buttons need the menu's mount points. Each
    // missing slot just leaves out its own control.
    if (auto* menu = dynamic_cast<MenuScene*>(&scene)) {
        // The lobby's bottom row: the calendar button at the left, the winners ticker in the
        // middle (a tap opens the winners list); during the epic window the epic button covers
        // the ticker's start.
        const MountPoints& mounts = menu->Controller().mounts;
        if (const MountPoints::Slot* slot = mounts.Find(LobbyMounts::kCalendar)) {
            CalendarOpenButton& button = slot->Add<CalendarOpenButton>();
            button.calendarRewardPopUp = lobby->calendar;
            lobby->calendarButton = &button;
        }
        if (const MountPoints::Slot* slot = mounts.Find(LobbyMounts::kTicker)) {
            Button& strip = slot->Add<Button>(kWinnersButton, "ProgressBar_Back");
            strip.type = Image::Type::Sliced;
            strip.borderScale = 0.5f;
            strip.Add<JackpotWinnersScroller>().Stretch(12, 0, 12, 0);
            // The handler copies the list pointer and so does not depend on the Lobby object.
            JackpotWinnersListPopUp* list = lobby->winnersList;
            strip.AddClickHandler([list] { list->Show(true); });
        }
        if (const MountPoints::Slot* slot = mounts.Find(LobbyMounts::kTickerStart))
            slot->Add<EpicJackpotOpenButton>().popUp = lobby->epicAnouncment;
    }
    // Has to follow the creation of the popups, because it copies their pointers into the helper.
    lobby->FillPopUpSlots();
    return lobby;
}

void CalendarJackpotScreens::Lobby::FillPopUpSlots() const {
    PopUpsHelper* helper = PopUpsHelper::Instance;
    if (!helper) return;
    helper->calendarRewardPopUp = calendar;
    helper->calendarAnnouncmentPopUp = calendarAnnouncment;
    helper->newLayoutAndJackpotAnouncmentPopUp = jackpotAnouncment;
    helper->epicJackpotAnouncment = epicAnouncment;
}

// A newer lobby may have filled the slots before this one is destroyed. Each slot is therefore
// compared first and set to null only if it still points to this lobby's popup.
CalendarJackpotScreens::Lobby::~Lobby() {
    PopUpsHelper* helper = PopUpsHelper::Instance;
    if (!helper) return;
    if (helper->calendarRewardPopUp == calendar) helper->calendarRewardPopUp = nullptr;
    if (helper->calendarAnnouncmentPopUp == calendarAnnouncment) helper->calendarAnnouncmentPopUp = nullptr;
    if (helper->newLayoutAndJackpotAnouncmentPopUp == jackpotAnouncment) helper->newLayoutAndJackpotAnouncmentPopUp = nullptr;
    if (helper->epicJackpotAnouncment == epicAnouncment) helper->epicJackpotAnouncment = nullptr;
}

}  // namespace orv
