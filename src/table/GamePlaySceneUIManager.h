#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "gameui/MountPoints.h"
#include "platform/runtime/Runtime.h"
#include "playerdata/ITableScreen.h"
#include "table/TableServices.h"

namespace orv {

namespace platform::ui {
class Button;
class Canvas;
class Image;
class Node;
class Text;
}  // namespace platform::ui

class CardAssetManager;
class CardHandler;
class CashLabelAnimator;
class CoachDrawPopUp;
class CoinDenominationPopUp;
class GamePlayAnimationLayerController;
class GamePlayBotBarController;
class GamePlayManager;
class GamePlayMessageUI;
class GamePlayTopBarController;
class HandsPanel;
class ICollectReminder;
class IJackpotWinPopUp;
class NotEnoughCoinsPopUp;
class TableCoach;
class TableInfoLayout;
class TableLayout;

// The game table screen: paytable, result texts, the five cards, balance, bet and win
// labels, the bottom bar, the fireworks layer and the table's popups. It registers as the
// table screen and is shown and hidden as a whole through Display.
//
// Desktop keys while shown and no modal popup is up: 1-5 hold, Space/Return deal or draw,
// Up/Down bet, M max bet, D double-up, Escape back to the lobby (or closes the out-of-coins
// or denomination popup).
class GamePlaySceneUIManager : public ITableScreen {
public:
    static constexpr const char* kCanvas = "GamePlayCanvas";
    static constexpr const char* kHome = "Home";
    static constexpr const char* kMiddleLabel = "MiddleLabel";
    static constexpr const char* kVariantLabel = "VariantLabel";
    static constexpr const char* kCashLabel = "CashLabel";
    static constexpr const char* kCreditLabel = "CreditLabel";
    static constexpr const char* kWinLabel = "WinLabel";
    static constexpr const char* kBetLabel = "BetLabel";
    // The lobby's backdrop fading in over the table before the store opens.
    static constexpr const char* kFakeBackground = "FakeBackground";
    static constexpr const char* kFadeInToBackground = "FadeInTOBG";
    static constexpr float kFadeInToBackgroundSeconds = 0.3f;
    // The slots in `mounts`: at the start of the bottom bar's buttons, right of Home; beside
    // the coach's mode button.
    static constexpr const char* kBarSlot = "BottomBarSlot";
    static constexpr const char* kCoachSideSlot = "CoachSideSlot";

    // Builds into `canvas` (which its owner removes after the manager is gone); starts hidden.
    GamePlaySceneUIManager(TableServices services, platform::ui::Canvas& canvas);
    ~GamePlaySceneUIManager() override;
    GamePlaySceneUIManager(const GamePlaySceneUIManager&) = delete;
    GamePlaySceneUIManager& operator=(const GamePlaySceneUIManager&) = delete;

    // Shown: the round controller's start-up and OnStart run and the variant's name shows.
    void Display(bool show) override;
    // Fades the lobby's backdrop in over the table (its taps held), then opens the lobby on
    // the store.
    void ShowGameStore() override;
    // The end of that fade.
    void BGFadeInAnimFInished();
    bool Shown() const;
    void HideWinnings();

    inline static GamePlaySceneUIManager* Instance = nullptr;

    TableServices services;
    platform::ui::Canvas* canvas;
    // The slots other folders' widgets go in.
    MountPoints mounts;
    std::unique_ptr<CardAssetManager> cardAssets;
    std::unique_ptr<CardHandler> cardHandler;
    std::unique_ptr<GamePlayManager> gamePlayManager;
    std::unique_ptr<GamePlayAnimationLayerController> animationLayer;
    std::unique_ptr<CashLabelAnimator> coinLabel;
    std::unique_ptr<GamePlayBotBarController> botBarController;
    std::unique_ptr<GamePlayTopBarController> topBarController;
    std::unique_ptr<GamePlayMessageUI> messageUI;
    NotEnoughCoinsPopUp* outOfCoins = nullptr;
    CoinDenominationPopUp* denominationPopUp = nullptr;
    CoachDrawPopUp* coachPopUp = nullptr;
    std::unique_ptr<TableCoach> coach;
    std::unique_ptr<HandsPanel> handsPanel;
    // Filled by the parts that own them; empty slots are skipped.
    IJackpotWinPopUp* jackpotWinPopUp = nullptr;
    ICollectReminder* bonusReady = nullptr;
    platform::ui::Text* midleLabel = nullptr;
    platform::ui::Text* leftLabel = nullptr;
    platform::ui::Text* jackpotLabel = nullptr;  // the running jackpot amount
    platform::ui::Text* betLabel = nullptr;
    // "DEALER" over the first card during a double-up.
    platform::ui::Text* dealerLabel = nullptr;
    platform::ui::Button* topHomeButton = nullptr;

private:
    bool JackpotWinShowing() const;
    // A modal popup is up (opening, shown or closing): the keys wait.
    bool PopUpUp() const;
    void Build();
    void BindKeys();
    void Hold(size_t slot);

    platform::ui::Node* safeArea_ = nullptr;
    platform::ui::Node* fakeBackground_ = nullptr;
    platform::ui::Text* winLabel_ = nullptr;
    std::shared_ptr<void> jackpot_;
    std::shared_ptr<void> denominationJackpot_;
    std::vector<uint64_t> keys_;
    std::unique_ptr<TableLayout> layout_;
    std::unique_ptr<TableInfoLayout> infoLayout_;
    platform::Runtime::Registration frame_;
    // A round saved by an earlier run has been looked at (once the lobby is there).
    bool savedRoundChecked_ = false;
};

}  // namespace orv
