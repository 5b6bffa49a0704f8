/*
 * Adds the calendar and jackpot screens to the lobby and table scenes by extending those scenes
 * when they are set up. Install registers one builder per scene name, and each builder adds its
 * popups and buttons to the scene and returns a shared holder with raw pointers to them. Two
 * objects outside the holders, the popup helper and the table's UI manager, are also handed some
 * of those popups. The holders' destructors take these pointers back, so a holder has to be
 * released while the UI manager it points to still exists.
 */
#include "app/CalendarJackpotScreens.h"

#include "app/LobbyBottomRow.h"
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

void CalendarJackpotScreens::Install(AppServices& services) {
    CalendarPictures::Register(services.pictures, services.renderer);
    // The picture registry is captured by reference, so it has to outlive the registered
    // extension.
    services.scenes.Extend(MenuScene::kName, [&pictures = services.pictures](Scene& scene) -> std::shared_ptr<void> {
        return BuildLobby(scene, pictures);
    });
    services.scenes.Extend(GamePlayScene::kName, [](Scene& scene) -> std::shared_ptr<void> { return BuildTable(scene); });
}

std::shared_ptr<CalendarJackpotScreens::Table> CalendarJackpotScreens::BuildTable(Scene& scene) {
    // A scene of another type gets no holder and is left unchanged.
    auto* tableScene = dynamic_cast<GamePlayScene*>(&scene);
    if (!tableScene) return nullptr;
    auto parts = std::make_shared<Table>();
    GamePlaySceneUIManager& table = tableScene->Table();
    parts->table = &table;
    parts->winPopUp = &table.canvas->Add<JackpotWinPopUp>();
    table.jackpotWinPopUp = parts->winPopUp;
    // A table without an info band still gets its win popup, just no banner. The plain tag and
    // label are switched off rather than removed, so code that holds them keeps valid nodes.
    if (Node* band = table.canvas->Find("InfoBand")) {
        for (const char* plain : {"JackpotTag", "JackpotLabel"}) {
            if (Node* node = band->Find(plain)) node->active = false;
        }
        // At this scale the banner is 84 x 0.42, about 35 units high, which leaves roughly 8 of
        // the band's 43 units free.
        constexpr float kBannerScale = 0.42f;  // 84 banner units in the 43-unit band, 1000 across 420
        parts->banner = std::make_shared<GamePlayLiveJackpotScreen>(*band, kBannerScale);
        parts->banner->Start();
    }
    return parts;
}

// Clears the manager's pointer only while it still names this holder's popup, so one set later by
// someone else survives.
CalendarJackpotScreens::Table::~Table() {
    if (table && table->jackpotWinPopUp == winPopUp) table->jackpotWinPopUp = nullptr;
}

std::shared_ptr<CalendarJackpotScreens::Lobby> CalendarJackpotScreens::BuildLobby(Scene& scene, PictureRegistry& pictures) {
    JackpotWinnersScroller::RegisterSprites(pictures);
    auto lobby = std::make_shared<Lobby>();
    Canvas& popUps = scene.AddCanvas(kLobbyCanvas, kLobbySortOrder);
    popUps.referenceSize = {1280, 720};
    popUps.expand = true;
    lobby->jackpotAnouncment = &popUps.Add<JackpotAnouncmentPopUp>();
    lobby->calendarAnnouncment = &popUps.Add<CalendarAnnouncmentPopUp>();
    lobby->epicAnouncment = &popUps.Add<EpicJackpotAnouncmentPopUp>();
    lobby->winnersList = &popUps.Add<JackpotWinnersListPopUp>();
    // The reopen-safe raw pointer keeps the popup's callback from sharing ownership of the holder.
    // The callback reads calendarButton when it runs, not now, which is why the button can be
    // created further down; it stays null when the menu has no safe area.
    Lobby* self = lobby.get();
    lobby->calendar = &popUps.Add<CalendarRewardPopUpView>([] { return ConnectivityManager::CheckInternetConnectionManualy(); },
                                                           [self] {
                                                               if (self->calendarButton) self->calendarButton->Setup();
                                                           });
    // Without the menu canvas or its safe area there are no buttons or ticker, but the popups
    // exist and the helper's slots are still filled.
    if (Canvas* menu = scene.FindCanvas(MainMenuSceneController::kCanvas)) {
        if (Node* safeArea = menu->Find("MenuSafeArea")) {
            // The lobby's bottom row: the calendar button at the left, the ticker between the
            // bonus and video buttons; a tap on the ticker opens the winners list. During the
            // epic window the epic button covers the ticker's start.
            namespace row = LobbyBottomRow;
            constexpr float kEpicWidth = 170;
            CalendarOpenButton& button = safeArea->Add<CalendarOpenButton>();
            button.Place({0, 1}, {0, 1}, {0, row::kBottom}, {row::kCalendarWidth, row::kHeight});
            button.calendarRewardPopUp = lobby->calendar;
            lobby->calendarButton = &button;

            Button& strip = safeArea->Add<Button>(kWinnersButton, "ProgressBar_Back");
            strip.type = Image::Type::Sliced;
            strip.borderScale = 0.5f;
            strip.SetAnchors({0, 1}, {1, 1});
            strip.pivot = {0.5f, 1};
            // Anchored to both side edges, the strip stretches with the safe area's width. The
            // 3-unit inset at top and bottom makes it kHeight - 6 units high.
            strip.SetOffsets({row::kTickerLeft, row::kBottom - row::kHeight + 3}, {-row::kTickerRight, row::kBottom - 3});
            strip.Add<JackpotWinnersScroller>().Stretch(12, 0, 12, 0);
            JackpotWinnersListPopUp* list = lobby->winnersList;
            strip.AddClickHandler([list] { list->Show(true); });

            EpicJackpotOpenButton& epic = safeArea->Add<EpicJackpotOpenButton>();
            // Starts at the same left offset as the ticker strip, so it lies over the strip's
            // first 170 units.
            epic.Place({0, 1}, {0, 1}, {row::kTickerLeft, row::kBottom}, {kEpicWidth, row::kHeight});
            epic.popUp = lobby->epicAnouncment;
        }
    }
    // Runs last because it copies the popup pointers, which must all be set by now.
    lobby->FillPopUpSlots();
    return lobby;
}

// Overwrites whatever the slots held before, so the lobby built last owns them.
void CalendarJackpotScreens::Lobby::FillPopUpSlots() const {
    PopUpsHelper* helper = PopUpsHelper::Instance;
    if (!helper) return;
    helper->calendarRewardPopUp = calendar;
    helper->calendarAnnouncmentPopUp = calendarAnnouncment;
    helper->newLayoutAndJackpotAnouncmentPopUp = jackpotAnouncment;
    helper->epicJackpotAnouncment = epicAnouncment;
}

// Each slot is compared before it is cleared. If a new lobby fills the slots before the old holder
// goes, the comparisons fail and the new lobby's popups stay in place.
CalendarJackpotScreens::Lobby::~Lobby() {
    PopUpsHelper* helper = PopUpsHelper::Instance;
    if (!helper) return;
    if (helper->calendarRewardPopUp == calendar) helper->calendarRewardPopUp = nullptr;
    if (helper->calendarAnnouncmentPopUp == calendarAnnouncment) helper->calendarAnnouncmentPopUp = nullptr;
    if (helper->newLayoutAndJackpotAnouncmentPopUp == jackpotAnouncment) helper->newLayoutAndJackpotAnouncmentPopUp = nullptr;
    if (helper->epicJackpotAnouncment == epicAnouncment) helper->epicJackpotAnouncment = nullptr;
}

}  // namespace orv
