#include "rewards/RewardScreens.h"

#include "gameui/CoinAttractorPlayer.h"
#include "gameui/LayerOrder.h"
#include "gameui/PopUpLayer.h"
#include "gameui/PortraitPopUpFitter.h"
#include "gameui/PopUpManager.h"
#include "gameui/SceneExtension.h"
#include "gameui/TablePictures.h"
#include "lobby/LobbyMounts.h"
#include "lobby/MainMenuSceneController.h"
#include "lobby/MenuScene.h"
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

namespace orv {

using namespace platform::ui;

namespace {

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

    if (const MountPoints::Slot* slot = controller.mounts.Find(LobbyMounts::kBonus)) {
        BonusButton& bonus =
            BonusButton::AddTo(*slot->parent, RewardScreens::kLobbyBonus, true, "Button_Green", "Button_Blue", slot->sizeDelta.x);
        slot->Fit(bonus);
        // A claim's coins fly from the button's coin to the balance.
        auto& attractor = bonus.coinImage->Add<CoinAttractorPlayer>(std::string(RewardScreens::kLobbyBonus) + "Coins");
        attractor.Stretch();
        attractor.OnEnable();
        bonus.coinAttractorPlayer = &attractor;
        bonus.Start();
    }

    Canvas& popUps = PopUpLayer::Add(lobby, RewardScreens::kPopUpCanvas, LayerOrder::kRewardPopUps);
    PopUpsHelper& helper = *parts->helper;
    PopUpsHelper::Instance = &helper;
    helper.isMainMenu = true;
    helper.welcomePopUp = &popUps.Add<WelcomePopUp>();
    helper.secondDayPopUp = &popUps.Add<SecondDayPopUp>();
    helper.lapsedPlayerPopUp = &popUps.Add<LapsedPlayerPopUp>();
    helper.adjoeRewardClaimPopUp = &popUps.Add<AdjoeRewardClaimPopUp>();
    popUps.Add<PortraitPopUpFitter>();

    Canvas& offline = PopUpLayer::Add(lobby, RewardScreens::kOfflineCanvas, LayerOrder::kOffline);
    offline.Add<OfflinePopUp>().Start();

    PopUpLayer::Add(lobby, RewardScreens::kBannerCanvas, LayerOrder::kBanner).Add<OrvInnerNotificationPopUp>();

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
    if (const MountPoints::Slot* slot = table.mounts.Find(GamePlaySceneUIManager::kBarSlot)) {
        BonusButton& bonus = BonusButton::AddTo(*slot->parent, RewardScreens::kTableBonus, false, "Button_Green",
                                                TablePictures::kDisabledButton, slot->sizeDelta.x);
        slot->Fit(bonus);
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
