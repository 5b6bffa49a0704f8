#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gameui/MountPoints.h"
#include "gameui/PageIndicator.h"
#include "gameui/UILayoutConstraintMiddle.h"
#include "gameui/UISafeAreaPaddingAdjuster.h"
#include "lobby/HaloVFXController.h"
#include "lobby/IStoreView.h"
#include "lobby/LobbyServices.h"
#include "lobby/MainMenuUIController.h"
#include "lobby/MenuGameModeGridController.h"
#include "platform/runtime/Runtime.h"
#include "playerdata/EventSubscription.h"
#include "playerdata/ILobbyScreen.h"
#include "rules/GameMode.h"
#include "strategy/VariantReturns.h"

namespace orv {

namespace platform::ui {
class Button;
class Canvas;
class Node;
class ScrollView;
class Text;
}  // namespace platform::ui

// The lobby: the paged grid of the variants (4 columns x 2 rows a page in landscape, 2 x 4
// in portrait), the balance, the store and settings buttons, laid out for the screen's
// aspect and safe area (the bars and the bottom row keep out of a notch and a home
// indicator). It registers as the lobby
// screen and switches its canvas for navigation (Display); it counts lobby visits.
//
// Stable node names (scripts click them): "MenuCashLabel", "StoreButton",
// "SettingsButton", "GameMode_<variant member name>" (e.g. "GameMode_DeucesWild"),
// "PageLeft", "PageRight", "PageDot0", "PageDot1"; each tile's "TileReturn" shows the
// variant's return with perfect play once computed (off the main thread, then cached in
// the data folder). Desktop keys while shown: Left and
// Right turn the page.
class MainMenuSceneController : public ILobbyScreen {
public:
    static constexpr const char* kCanvas = "MenuCanvas";
    static constexpr const char* kMainMenuContainer = "MainMenuContainer";
    static constexpr const char* kCashLabel = "MenuCashLabel";
    static constexpr const char* kStoreButton = "StoreButton";
    static constexpr const char* kSettingsButton = "SettingsButton";
    static constexpr const char* kScroll = "GameModesScroll";
    static constexpr const char* kPageLeft = "PageLeft";
    static constexpr const char* kPageRight = "PageRight";
    static constexpr int kPages = 2;

    // Builds into `canvas`; shown (the lobby state).
    MainMenuSceneController(LobbyServices services, platform::ui::Canvas& canvas);
    ~MainMenuSceneController() override;
    MainMenuSceneController(const MainMenuSceneController&) = delete;
    MainMenuSceneController& operator=(const MainMenuSceneController&) = delete;

    // Node name of a variant's tile.
    static std::string TileName(GameMode mode);

    void Display(bool showShopEntry, bool showMainMenu) override;
    void HandleStoreBackButtonAction();
    // The store button: the store slides in over the lobby (nothing without a store view).
    void OpenStore();
    // Escape in the lobby: the top popup's close, else the settings panel out, else the
    // store's back button.
    void OnEscape();
    // The store view the canvas hosts; enables the store button (nullptr disables it).
    void SetStoreView(IStoreView* view);
    // Slides the settings panel in or out.
    static void ToggleSettingsVisability();
    // The balance display that coin flights aim at.
    platform::ui::Node* coinABAnimatorDestination() const;
    // Top and bottom spacing of the middle area, blended by the aspect factor.
    void SetupPaddings();
    // Side paddings from the saved safe area.
    void AdjustPadding();

    // The page the grid shows or glides to; ShowPage glides there.
    int TargetPage() const { return targetPage_; }
    void ShowPage(int page);
    // Whether the lobby state is on (canvas and main content, no store over them).
    bool Shown() const;
    // The returns the tiles show.
    const VariantReturns& Returns() const { return *returns_; }

    inline static MainMenuSceneController* instance = nullptr;

    LobbyServices services;
    platform::ui::Canvas* canvas;
    platform::ui::Node* mainMenuContainer = nullptr;
    platform::ui::Text* menuCashLabel = nullptr;
    // While this holds, the balance label belongs to a count-up (or a count about to start
    // from a set value) and is not refreshed from the balance.
    std::function<bool()> balanceCounting;
    platform::ui::Text* storeCashLabel = nullptr;  // the store's, when it exists
    IStoreView* storeVisibilityController = nullptr;
    platform::ui::Text* jackpotLabel = nullptr;  // the running jackpot amount
    platform::ui::Button* storeButton = nullptr;
    // The slots of LobbyMounts, where other folders' widgets go.
    MountPoints mounts;
    platform::ui::Button* settingsButton = nullptr;
    bool isShowingStore = false;
    bool shouldReturnTOGameFromStore = false;
    platform::ui::Vec2 phoneTopDownPadding{60, 56};
    platform::ui::Vec2 padTopDownPadding{170, 176};
    // Top and bottom spacing of the middle area on a portrait screen.
    platform::ui::Vec2 portraitTopDownPadding{44, 124};

    UILayoutConstraintMiddle uILayoutConstraintMiddle;
    MenuGameModeGridController gridController;
    UISafeAreaPaddingAdjuster safeAreaPaddingAdjuster;
    MainMenuUIController uiController;
    PageIndicator pageIndicator;
    HaloVFXController haloController;

private:
    void Build();
    void BuildTopBar(platform::ui::Node& parent);
    void BuildGrid(platform::ui::Node& parent);
    // The grid's columns of tiles for the current orientation (replacing any built before).
    void BuildColumns();
    void BuildBottomBar(platform::ui::Node& parent);
    void PublishMounts();
    // Places the bars, the bottom row's slots and the grid for the screen's orientation.
    void ApplyOrientation(bool portrait);
    void PlaceTopBar();
    void PlaceBottomRow();
    // Keeps the bars and the bottom row out of the safe area's top and bottom insets.
    void ApplyVerticalSafeArea();
    int ColumnsPerPage() const { return portrait_ ? 2 : 4; }
    void Tick();
    void Glide();
    void RefreshBalance();

    platform::ui::Node* safeArea_ = nullptr;
    std::shared_ptr<void> jackpot_;
    bool portrait_ = false;
    platform::ui::Node* topBar_ = nullptr;
    platform::ui::Node* logoGlow_ = nullptr;
    platform::ui::Node* logo_ = nullptr;
    platform::ui::Node* logoSubtitle_ = nullptr;
    platform::ui::Text* jackpotTag_ = nullptr;
    platform::ui::Node* balanceBox_ = nullptr;
    platform::ui::Node* returnNote_ = nullptr;
    // Holders of the bottom row's slots, placed per orientation.
    platform::ui::Node* calendarSlot_ = nullptr;
    platform::ui::Node* bonusSlot_ = nullptr;
    platform::ui::Node* tickerSlot_ = nullptr;
    platform::ui::Node* tickerStartSlot_ = nullptr;
    platform::ui::Node* videoSlot_ = nullptr;
    platform::ui::Node* bottomBar_ = nullptr;
    platform::ui::Node* middle_ = nullptr;
    platform::ui::Node* heading_ = nullptr;
    platform::ui::ScrollView* scroll_ = nullptr;
    platform::ui::Node* pageLeft_ = nullptr;
    platform::ui::Node* pageRight_ = nullptr;
    std::vector<platform::ui::Node*> columns_;
    std::vector<platform::ui::Node*> fans_;
    std::vector<platform::ui::Text*> names_;
    float sideInset_ = 0;  // the safe area's larger side inset, in canvas units
    std::shared_ptr<const VariantReturns> returns_;
    std::vector<std::pair<GameMode, platform::ui::Text*>> returnLabels_;  // until filled
    int targetPage_ = 0;
    bool gliding_ = false;
    uint64_t shownCoins_ = UINT64_MAX;
    platform::Runtime::Registration tick_;
    EventSubscription coinsChanged_;
    std::vector<uint64_t> keys_;
};

}  // namespace orv
