/*
 * Builds the whole table screen in code, wires its controllers together and switches it between
 * shown and hidden. Construction lays out the nodes first, then adds the popups, coach and layouts
 * that refer to them, and ends hidden. From then on a per-frame callback fits the layout to the
 * screen and may reopen a saved round, while key handlers press the same buttons a player would.
 * Display starts or finishes play, and leaving for the lobby goes through ShowGameStore, which
 * fades a backdrop in first when the table is visible.
 */
#include "table/GamePlaySceneUIManager.h"

#include <algorithm>
#include <array>

#include "gameui/BasePopUp.h"
#include "gameui/PopUpManager.h"
#include "gameui/TablePictures.h"
#include "gameui/Theme.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/GameManager.h"
#include "rules/EnumExtensions.h"
#include "table/CardAssetManager.h"
#include "table/CardHandler.h"
#include "table/CardUI.h"
#include "table/CashLabelAnimator.h"
#include "table/CoachDrawPopUp.h"
#include "table/CoinDenominationPopUp.h"
#include "table/DenominationPopUpJackpotPart.h"
#include "table/GamePlayAnimationLayerController.h"
#include "table/GamePlayBotBarController.h"
#include "table/GamePlayManager.h"
#include "table/GamePlayMessageUI.h"
#include "table/GamePlayTopBarController.h"
#include "table/HandsPanel.h"
#include "table/IJackpotWinPopUp.h"
#include "table/NotEnoughCoinsPopUp.h"
#include "table/TableCoach.h"
#include "table/TableInfoLayout.h"
#include "table/TableLayout.h"

namespace orv {

using namespace platform::ui;

namespace {

constexpr Color kGold = Theme::kGold;
constexpr Color kLcdRed = Color::FromBytes(255, 70, 60);
constexpr Color kLcdYellow = Color::FromBytes(255, 230, 90);
constexpr float kLeftPaddingThenNoSafeArea = 65;
// The bottom bar: Home at the left, then the bar's buttons; the bar slot at the buttons'
// start fits between Home and them down to a 4:3 screen.
constexpr float kHomeWidth = 110;
// Home's 110 units plus a gap of 12. The bar slot starts here too and ends at 226.
constexpr float kBarButtonsLeft = 122;
constexpr float kBarSlotWidth = 104;

Node& Band(Node& parent, const char* name, float top, float bottom) {
    Node& band = parent.Add<Node>(name);
    band.SetAnchors({0, top}, {1, bottom});
    band.sizeDelta = {0, 0};
    return band;
}

Text& Label(Node& parent, const char* name, const std::string& text, int size, Color color, Text::HAlign align) {
    Text& t = parent.Add<Text>(name, text, size);
    t.bold = true;
    t.color = color;
    t.hAlign = align;
    t.vAlign = Text::VAlign::Middle;
    t.Stretch();
    return t;
}

Image& Lcd(Node& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax) {
    Image& box = parent.Add<Image>(name, TablePictures::kLcd);
    box.type = Image::Type::Sliced;
    box.borderScale = 0.6f;
    box.SetAnchors(anchorMin, anchorMax);
    box.sizeDelta = {0, 0};
    return box;
}

}  // namespace

// The order of the steps matters. Build creates the labels, card handler, message strip and bottom
// bar that the coach and info layout take by reference, and the fake background is added last so
// that it lies over the table and its popups.
GamePlaySceneUIManager::GamePlaySceneUIManager(TableServices s, Canvas& c) : services(std::move(s)), canvas(&c) {
    Instance = this;
    if (services.renderer) TablePictures::Register(services.pictures, *services.renderer);
    cardAssets = std::make_unique<CardAssetManager>(&services.pictures);
    Build();
    outOfCoins = &canvas->Add<NotEnoughCoinsPopUp>();
    denominationPopUp = &canvas->Add<CoinDenominationPopUp>();
    if (services.runJackpotLabel) denominationJackpot_ = services.runJackpotLabel(*denominationPopUp->jackpotPart->jackpotAmountLabel);
    coachPopUp = &canvas->Add<CoachDrawPopUp>();
    // The bands are looked up by the names Build gave them and dereferenced unchecked, so renaming
    // one there means renaming it here.
    coach = std::make_unique<TableCoach>(*canvas->Find("LabelsBand"), *canvas->Find("InfoBand"),
                                         *canvas->Find("CardsBand"), *coachPopUp, *cardHandler);
    infoLayout_ = std::make_unique<TableInfoLayout>(*midleLabel, *coach->recordLabel, *messageUI,
                                                    *canvas->Find("BarButtons"), *botBarController);
    fakeBackground_ = &Theme::AddBackdrop(*canvas, kFakeBackground);
    // While active, the backdrop also takes the taps, so nothing under it can be pressed during
    // the fade.
    fakeBackground_->raycastTarget = true;
    fakeBackground_->active = false;
    AnimationClip fade;
    fade.name = kFadeInToBackground;
    fade.Animate(AnimatedProperty::Alpha, Curve::Line(0, 1, kFadeInToBackgroundSeconds));
    fakeBackground_->GetAnimator().AddClip(std::move(fade));
    BindKeys();
    Collaborators::Shared().GamePlaySceneUIManager = this;
    // Only a round of an earlier run is resumed from here; the record is loaded by now.
    savedRoundChecked_ = !DataManager::HasInstance() || !DataManager::Instance().Data.backend.roundInProgress;
    // Runs each frame for as long as frame_ is held. The callback captures `this`, which is why
    // the destructor drops it first.
    frame_ = services.runtime.OnUpdate([this] {
        // A round an earlier run left open comes back at its own table, over the lobby.
        if (!savedRoundChecked_ && Collaborators::Shared().MainMenuSceneController && DataManager::HasInstance()) {
            // Set before the attempt, so the saved round is tried once whatever the outcome. Until
            // the lobby's controller has registered, the check is simply repeated on the next
            // frame.
            savedRoundChecked_ = true;
            if (gamePlayManager->SettleSavedRound()) {
                // The mode has to be in place before the table opens, because Display reads it for
                // the variant's name. The line also relies on roundInProgress still being set
                // after SettleSavedRound returns true.
                DataManager::CurrentGameMode = static_cast<GameMode>(DataManager::Instance().Data.backend.roundInProgress->Variant);
                GameManager::ShowGameScene(true, false);
            }
        }
        // Side paddings for a notch (or a fixed margin on a screen without one).
        const Rect safe = Screen::SafeArea();
        const float left = safe.x > 0 ? safe.x : kLeftPaddingThenNoSafeArea;
        const float right = safe.width > 0 ? Screen::Width() - safe.Right() : 0;
        // Both sides get the larger inset, which keeps the table centred. Insets are in screen
        // pixels and are divided by the canvas scale: a 90 pixel notch on the left at scale 1.5
        // gives 60 units on each side. The tiny lower bound avoids dividing by zero while the
        // scale is still 0.
        const float pad = std::max(left, right) / std::max(canvas->ScaleFactor(), 1e-6f);
        safeArea_->Stretch(pad, safe.y / std::max(canvas->ScaleFactor(), 1e-6f), pad,
                           (Screen::Height() - safe.Bottom()) / std::max(canvas->ScaleFactor(), 1e-6f));
        // Text measuring and layout are skipped while the table is hidden. The safe area above is
        // kept up to date regardless, so the first shown frame already has the right width to work
        // with.
        if (canvas->shown) {
            topBarController->FitText(services.stage.Context());
            coach->FitModeLabel(services.stage.Context());
            layout_->Apply(services.stage.Context(), *infoLayout_);
            infoLayout_->Apply(services.stage.Context());
        }
    });
    // Has to come last: the hiding path uses the game manager, the popups, the animation layer and
    // the fake background, so all of them must exist.
    Display(false);
}

// Stops everything that can call back into this object before taking its parts down. The update
// callback and the key handlers capture `this`, and the hands panel goes before the game manager
// because it was built on that manager's round. The shared pointers are cleared only if they still
// name this object, so a manager created later stays registered.
GamePlaySceneUIManager::~GamePlaySceneUIManager() {
    frame_.Reset();
    for (uint64_t key : keys_) services.stage.RemoveKeyHandler(key);
    handsPanel.reset();
    gamePlayManager.reset();
    if (Collaborators::Shared().GamePlaySceneUIManager == this) Collaborators::Shared().GamePlaySceneUIManager = nullptr;
    if (Instance == this) Instance = nullptr;
}

// Creates the nodes from back to front and from top to bottom. Everything but the background and
// the animation layer hangs under the safe area, so one change of its padding moves the entire
// table.
void GamePlaySceneUIManager::Build() {
    canvas->referenceSize = {1280, 720};
    canvas->expand = true;
    // A plain fill: far cheaper for the software renderer than a stretched picture.
    Image& background = canvas->Add<Image>("TableBackground");
    background.color = Color::FromBytes(12, 18, 78);
    background.Stretch();
    safeArea_ = &canvas->Add<Node>("TableSafeArea");
    safeArea_->Stretch(kLeftPaddingThenNoSafeArea, 0, kLeftPaddingThenNoSafeArea, 0);

    // Paytable.
    Image& payPanel = safeArea_->Add<Image>("PayTablePanel", TablePictures::kPayPanel);
    payPanel.type = Image::Type::Sliced;
    payPanel.borderScale = 0.5f;
    payPanel.SetAnchors({0, 0.012f}, {1, 0.40f});
    payPanel.sizeDelta = {0, 0};
    Node& payInner = payPanel.Add<Node>("PayTableInner");
    payInner.Stretch(8, 8, 8, 8);
    topBarController = std::make_unique<GamePlayTopBarController>(payInner);

    // Variant name and the result text.
    Node& info = Band(*safeArea_, "InfoBand", 0.405f, 0.465f);
    leftLabel = &Label(info, kVariantLabel, "", 24, kGold, Text::HAlign::Left);
    midleLabel = &Label(info, kMiddleLabel, "", 38, Color::FromBytes(255, 244, 200), Text::HAlign::Center);
    Text& jackpotTag = Label(info, "JackpotTag", "JACKPOT", 16, kGold, Text::HAlign::Right);
    jackpotTag.SetAnchors({0.7f, 0}, {1, 0.42f});
    jackpotTag.sizeDelta = {0, 0};
    jackpotLabel = &Label(info, "JackpotLabel", "", 24, Color::FromBytes(120, 255, 140), Text::HAlign::Right);
    jackpotLabel->SetAnchors({0.7f, 0.38f}, {1, 1});
    jackpotLabel->sizeDelta = {0, 0};
    if (services.runJackpotLabel) jackpot_ = services.runJackpotLabel(*jackpotLabel);

    // Cards.
    Node& cards = Band(*safeArea_, "CardsBand", 0.465f, 0.795f);
    std::array<Node*, 5> slots{};
    for (size_t i = 0; i < slots.size(); ++i) {
        Node& slot = cards.Add<Node>("CardSlot" + std::to_string(i + 1));
        // Each card gets a fifth of the width less a 1% margin on both sides: for i = 2, left is
        // 0.4 and the slot runs from 0.41 to 0.59. The top 16% of the band stays free above the
        // cards.
        const float left = 0.2f * static_cast<float>(i);
        slot.SetAnchors({left + 0.01f, 0.16f}, {left + 0.19f, 1});
        slot.sizeDelta = {0, 0};
        slots[i] = &slot;
    }
    cardHandler = std::make_unique<CardHandler>(slots);
    dealerLabel = &CardUI::MarkerAbove(*slots[0], "DealerLabel", "DEALER", Color::FromBytes(120, 220, 255));
    dealerLabel->active = false;

    // Win, message strip, bet and credits.
    Node& labels = Band(*safeArea_, "LabelsBand", 0.80f, 0.87f);
    mounts.Publish(kCoachSideSlot, MountPoints::Between(labels, {0.335f, 0.04f}, {0.425f, 0.96f}, {0.5f, 0.5f}, {}, {}));
    Image& winBox = Lcd(labels, "WinBox", {0, 0}, {0.22f, 1});
    winLabel_ = &Label(winBox, kWinLabel, "", 26, kLcdRed, Text::HAlign::Center);
    Image& strip = labels.Add<Image>("MessageStrip", TablePictures::kLcd);
    strip.type = Image::Type::Sliced;
    strip.borderScale = 0.6f;
    strip.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-60, 0}, {200, 40});
    Text& stripText = strip.Add<Text>("MessageText", "", 22);
    stripText.color = kLcdYellow;
    stripText.bold = true;
    stripText.hAlign = Text::HAlign::Center;
    stripText.vAlign = Text::VAlign::Middle;
    stripText.Stretch();
    messageUI = std::make_unique<GamePlayMessageUI>(strip, stripText, services.stage.Context());
    Image& betBox = Lcd(labels, "BetBox", {0.62f, 0}, {0.72f, 1});
    betLabel = &Label(betBox, kBetLabel, "BET 1", 24, kLcdYellow, Text::HAlign::Center);
    Image& creditBox = Lcd(labels, "CreditBox", {0.73f, 0}, {1, 1});
    Text& credit = Label(creditBox, kCreditLabel, "", 24, kLcdRed, Text::HAlign::Center);
    credit.SetAnchors({0, 0}, {1, 0.62f});
    credit.sizeDelta = {0, 0};
    Text& cash = Label(creditBox, kCashLabel, "", 16, kLcdYellow, Text::HAlign::Center);
    cash.SetAnchors({0, 0.56f}, {1, 0.96f});
    cash.sizeDelta = {0, 0};
    coinLabel = std::make_unique<CashLabelAnimator>(cash, &credit, winLabel_, services.playSound);

    // Bottom bar with the home button.
    Node& bar = Band(*safeArea_, "BottomBar", 0.88f, 0.985f);
    topHomeButton = &bar.Add<Button>(kHome, TablePictures::kButton);
    topHomeButton->type = Image::Type::Sliced;
    topHomeButton->borderScale = 0.5f;
    topHomeButton->SetAnchors({0, 0}, {0, 1});
    // With both horizontal anchors at the left edge, the width comes from sizeDelta alone, and
    // this pivot makes the button extend rightwards from that edge. Its height still follows the
    // bar.
    topHomeButton->pivot = {0, 0.5f};
    topHomeButton->sizeDelta = {kHomeWidth, 0};
    Label(*topHomeButton, "HomeLabel", "HOME", 22, Color::FromBytes(60, 30, 0), Text::HAlign::Center);
    Node& barButtons = bar.Add<Node>("BarButtons");
    barButtons.Stretch(kBarButtonsLeft, 0, 0, 0);
    mounts.Publish(kBarSlot, MountPoints::Between(bar, {0, 0}, {0, 1}, {0, 0.5f}, {kBarButtonsLeft, 0},
                                                  {kBarButtonsLeft + kBarSlotWidth, 0}));

    // The game manager comes first because the hands panel takes its round and the bottom bar
    // takes the manager itself. The layout follows, as it needs both of those and the top bar.
    gamePlayManager = std::make_unique<GamePlayManager>(*this, *cardHandler);
    handsPanel = std::make_unique<HandsPanel>(gamePlayManager->round, *cardHandler, *safeArea_, payPanel);
    for (size_t i = 0; i < handsPanel->choice.size(); ++i) {
        // The button's position picks the hand count, so `choice` and kHandCounts must keep the
        // same order, and kHandCounts needs an entry for each button.
        handsPanel->choice[i]->AddClickHandler([this, i] { gamePlayManager->OnHandsClick(kHandCounts[i]); });
    }
    botBarController = std::make_unique<GamePlayBotBarController>(barButtons, *gamePlayManager);
    botBarController->currentBetLabel = betLabel;
    layout_ = std::make_unique<TableLayout>(*safeArea_, slots, *handsPanel, *topBarController, *botBarController);
    topHomeButton->AddClickHandler([this] { botBarController->ExitGame(); });

    // Fireworks over everything of the table.
    Node& layer = canvas->Add<Node>("AnimationLayer");
    layer.Stretch();
    // Without an audio service the layer is given no sound helper.
    animationLayer = std::make_unique<GamePlayAnimationLayerController>(
        layer, services.audio ? std::make_unique<FireworksSoundDublicator>(services.runtime, *services.audio) : nullptr);
}

// `slot` counts from 0, so the key '3' arrives as 2. An index past the last card is ignored.
void GamePlaySceneUIManager::Hold(size_t slot) {
    if (!gamePlayManager || slot >= cardHandler->cardSlots.size()) return;
    cardHandler->cardSlots[slot]->DidClicked();
}

void GamePlaySceneUIManager::BindKeys() {
    // Wraps an action so that it does nothing while the table is hidden, a popup is up or the fade
    // to the lobby is running. The returned ids are kept for the destructor to remove.
    auto bind = [this](int key, std::function<void()> action) {
        keys_.push_back(services.stage.AddKeyHandler(key, [this, action = std::move(action)] {
            if (!Shown() || PopUpUp() || fakeBackground_->active) return;
            action();
        }));
    };
    for (size_t i = 0; i < 5; ++i) bind('1' + static_cast<int>(i), [this, i] { Hold(i); });
    bind(Keys::Space, [this] { botBarController->actionButton->Click(); });
    bind(Keys::Enter, [this] { botBarController->actionButton->Click(); });
    bind(Keys::Up, [this] { botBarController->betOneButton->Click(); });
    bind(Keys::Down, [this] {
        // The stored level counts from 1 and OnClick from 0, so one step down is level - 2: level
        // 3 calls OnClick(1), which is level 2. Level 1 has nothing below it. OnClick is called
        // directly rather than through a button, hence the explicit interactable test.
        const int32_t level = DataManager::Instance().Data.localSettings.CreditBetIndex;
        if (level > 1 && topBarController->scores[0]->button->interactable) topBarController->OnClick(level - 2);
    });
    bind('m', [this] { botBarController->maxBetButton->Click(); });
    bind('d', [this] { botBarController->DoubleUpButton->Click(); });
    // Registered without `bind`, since Escape has to work while a popup is open. It closes the
    // table's own coin popups first, presses Home when nothing is up, and otherwise leaves the top
    // popup to the popup manager. A jackpot win or a running fade swallows the key.
    keys_.push_back(services.stage.AddKeyHandler(Keys::Escape, [this] {
        if (!Shown() || JackpotWinShowing() || fakeBackground_->active) return;
        if (outOfCoins->isShowing) {
            outOfCoins->OnCloseClick();
        } else if (denominationPopUp->isShowing) {
            denominationPopUp->Show(false);
        } else if (!PopUpUp()) {
            topHomeButton->Click();
        } else if (PopUpManager::instance) {
            PopUpManager::instance->EscapeTopPopUp();  // the collect reminder, the rating prompt
        }
    }));
}

bool GamePlaySceneUIManager::Shown() const { return canvas->shown; }

bool GamePlaySceneUIManager::JackpotWinShowing() const { return jackpotWinPopUp && jackpotWinPopUp->Showing(); }

// Decides whether table keys are blocked. The table's own popups count while they animate as well
// as while they show, so a key pressed during an opening or closing cannot reach the table.
bool GamePlaySceneUIManager::PopUpUp() const {
    if (JackpotWinShowing()) return true;
    const std::array<const BasePopUp*, 3> own{outOfCoins, denominationPopUp, coachPopUp};
    if (std::any_of(own.begin(), own.end(), [](const BasePopUp* p) { return p->isShowing || p->isAnimating; })) return true;
    // Any registered popup whose dimmer takes the taps below it: the table's, the reminder,
    // the rating prompt, the lobby's. A banner leaves the page usable and does not count.
    const PopUpManager* popUps = PopUpManager::instance;
    return popUps && std::any_of(popUps->activePopUps.begin(), popUps->activePopUps.end(),
                                 [](const BasePopUp* p) { return p->darkOverlay->raycastTarget; });
}

void GamePlaySceneUIManager::HideWinnings() { winLabel_->SetText(""); }

// Both directions first clear the win text and remove the fade's backdrop, so a table that is
// reopened does not come up covered by it. The caller must have set CurrentGameMode before
// showing.
void GamePlaySceneUIManager::Display(bool show) {
    canvas->shown = show;
    HideWinnings();
    fakeBackground_->GetAnimator().Stop();
    fakeBackground_->active = false;
    if (!show) {
        // Also reached from the constructor, so FinishRound has to cope with a table on which
        // nothing was dealt yet.
        gamePlayManager->FinishRound();
        outOfCoins->InstantlyClose();
        denominationPopUp->InstantlyClose();
        animationLayer->OnDisable();
        return;
    }
    savedRoundChecked_ = true;  // the opening table resumes a saved round of its variant itself
    gamePlayManager->StartUp();
    gamePlayManager->OnStart();
    leftLabel->SetText(EnumExtensions::GetDescription(DataManager::CurrentGameMode));
    coinLabel->SetCurrentTotalCashCount();
}

// Leaves for the lobby. On a visible table the scene changes only in the animation's completion
// callback, once the backdrop fully covers the table.
void GamePlaySceneUIManager::ShowGameStore() {
    // A hidden table runs no animation: the lobby opens at once.
    if (!Shown()) {
        BGFadeInAnimFInished();
        return;
    }
    fakeBackground_->active = true;
    // Starts transparent, so the backdrop does not flash at full strength before the clip sets its
    // first value.
    fakeBackground_->SetAlpha(0);
    fakeBackground_->GetAnimator().Play(kFadeInToBackground, [this] { BGFadeInAnimFInished(); });
}

void GamePlaySceneUIManager::BGFadeInAnimFInished() { GameManager::ShowGameScene(false, true); }

}  // namespace orv
