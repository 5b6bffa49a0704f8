#include "app/RewardScreens.h"

#include "app/LobbyBottomRow.h"
#include "app/SceneExtension.h"
#include "lobby/MainMenuSceneController.h"
#include "lobby/MenuScene.h"
#include "gameui/PopUpManager.h"
#include "online/OfflinePopUp.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SceneManager.h"
#include "rewards/AdjoeRewardClaimPopUp.h"
#include "rewards/BonusButton.h"
#include "rewards/BonusReadyPopUp.h"
#include "rewards/LapsedPlayerPopUp.h"
#include "rewards/OrvInnerNotificationPopUp.h"
#include "rewards/PopUpsHelper.h"
#include "rewards/SecondDayPopUp.h"
#include "rewards/WelcomePopUp.h"
#include "table/CashLabelAnimator.h"
#include "table/GamePlayScene.h"
#include "table/GamePlaySceneUIManager.h"
#include "gameui/TablePictures.h"

namespace orv {

using namespace platform::ui;

namespace {

// Fits between Home and the bar's buttons down to a 4:3 screen.
constexpr float kTableBonusWidth = 104;

Canvas& AddCanvas(Scene& scene, const char* name, int sortOrder) {
    Canvas& canvas = scene.AddCanvas(name, sortOrder);
    canvas.referenceSize = {1280, 720};
    canvas.expand = true;
    return canvas;
}

// What the lobby's build gets: the popup sequences and the watch
// that follows the lobby's canvas, each new showing of it starting the return sequence.
struct LobbyRewards {
    ~LobbyRewards() {
        if (controller) controller->balanceCounting = {};
    }
    // The registry of open popups, the table's included; interstitials wait while any is up.
    PopUpManager registry;
    // The lobby's balance counts grants up (the welcome grant from 0) as the table's does.
    MainMenuSceneController* controller = nullptr;
    std::unique_ptr<CashLabelAnimator> balance;
    std::unique_ptr<PopUpsHelper> helper = std::make_unique<PopUpsHelper>();
    platform::Runtime::Registration lobbyWatch;
    bool lobbyShown = true;
};

std::shared_ptr<void> BuildLobby(MenuScene& lobby) {
    auto parts = std::make_shared<LobbyRewards>();
    MainMenuSceneController& controller = lobby.Controller();
    if (controller.menuCashLabel) {
        parts->controller = &controller;
        parts->balance = std::make_unique<CashLabelAnimator>(*controller.menuCashLabel, nullptr, nullptr);
        controller.balanceCounting = [balance = parts->balance.get()] {
            return balance->isAnimating || balance->showsStaticCount;
        };
    }

    // Next to the calendar button, above the bottom bar.
    if (Node* safeArea = controller.canvas->Find("MenuSafeArea")) {
        namespace row = LobbyBottomRow;
        BonusButton& bonus =
            BonusButton::AddTo(*safeArea, RewardScreens::kLobbyBonus, true, "Button_Green", "Button_Blue", row::kBonusWidth);
        bonus.Place({0, 1}, {0, 1}, {row::kBonusLeft, row::kBottom}, {row::kBonusWidth, row::kHeight});
        bonus.Start();
    }

    Canvas& popUps = AddCanvas(lobby, RewardScreens::kPopUpCanvas, RewardScreens::kPopUpSortOrder);
    PopUpsHelper& helper = *parts->helper;
    PopUpsHelper::Instance = &helper;
    helper.isMainMenu = true;
    helper.welcomePopUp = &popUps.Add<WelcomePopUp>();
    helper.secondDayPopUp = &popUps.Add<SecondDayPopUp>();
    helper.lapsedPlayerPopUp = &popUps.Add<LapsedPlayerPopUp>();
    helper.adjoeRewardClaimPopUp = &popUps.Add<AdjoeRewardClaimPopUp>();

    Canvas& offline = AddCanvas(lobby, RewardScreens::kOfflineCanvas, RewardScreens::kOfflineSortOrder);
    offline.Add<OfflinePopUp>().Start();

    AddCanvas(lobby, RewardScreens::kBannerCanvas, RewardScreens::kBannerSortOrder).Add<OrvInnerNotificationPopUp>();

    // The lobby's popups show and hide with the lobby's canvas, as if they were on it.
    Canvas* lobbyCanvas = controller.canvas;
    parts->lobbyShown = popUps.shown = offline.shown = lobbyCanvas->shown;
    if (platform::Runtime* runtime = platform::Runtime::Current()) {
        // The start-up chain waits for the first frame, when every part of the lobby is there.
        parts->lobbyWatch = runtime->OnUpdate([raw = parts.get(), lobbyCanvas, &popUps, &offline] {
            if (!raw->helper->startDone) raw->helper->Start();
            const bool shown = lobbyCanvas->shown;
            popUps.shown = offline.shown = shown;
            if (shown && !raw->lobbyShown) raw->helper->OnEnable();
            raw->lobbyShown = shown;
            raw->helper->OfferPolledSupportGrant(shown);
        });
    }
    return parts;
}

// The table's bonus button and its collect reminder; the reminder's slot is cleared first.
struct TableRewards {
    GamePlaySceneUIManager* table = nullptr;
    ~TableRewards() {
        if (table) table->bonusReady = nullptr;
    }
};

std::shared_ptr<void> BuildTable(GamePlayScene& scene) {
    auto parts = std::make_shared<TableRewards>();
    GamePlaySceneUIManager& table = scene.Table();
    parts->table = &table;
    if (Node* bar = table.canvas->Find("BottomBar")) {
        BonusButton& bonus = BonusButton::AddTo(*bar, RewardScreens::kTableBonus, false, "Button_Green",
                                                TablePictures::kDisabledButton, kTableBonusWidth);
        bonus.SetAnchors({0, 0}, {0, 1});
        bonus.pivot = {0, 0.5f};
        bonus.anchoredPosition = {122, 0};
        bonus.sizeDelta = {kTableBonusWidth, 0};
        bonus.Start();
    }
    table.bonusReady = &table.canvas->Add<BonusReadyPopUp>();
    return parts;
}

}  // namespace

void RewardScreens::Install(SceneManager& scenes) {
    ExtendScene<MenuScene>(scenes, MenuScene::kName, BuildLobby);
    ExtendScene<GamePlayScene>(scenes, GamePlayScene::kName, BuildTable);
}

}  // namespace orv
