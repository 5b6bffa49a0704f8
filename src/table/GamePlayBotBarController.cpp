/*
 * Builds a row of labelled buttons, routes the betting, deal, draw and double-up taps to the
 * GamePlayManager and resizes the row to the space it gets. Each button goes through AddButton,
 * which records it in buttons_; the layout, label lookup and interactivity code work from that
 * list. SetRows decides which buttons leave the stack, and FitTo then sizes both rows by that
 * choice, so SetRows has to come first.
 */
#include "table/GamePlayBotBarController.h"

#include <algorithm>

#include "gameui/TablePictures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Stack.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "playerdata/GameManager.h"
#include "table/DenominationButtonController.h"
#include "table/GamePlayManager.h"
#include "table/GamePlaySpeedButton.h"

namespace orv {

using namespace platform::ui;

GamePlayBotBarController::GamePlayBotBarController(Node& bar, GamePlayManager& owner) : manager(&owner) {
    container = &bar.Add<Stack>("BottomBarButtons", Stack::Direction::Horizontal);
    container->Stretch();
    container->spacing = 12;
    container->mainAlign = Stack::Align::End;

    betOneButton = &AddButton("BetOne", TablePictures::kButton, "BET ONE", 132);
    // BET ONE goes to OnCoinIndexSub, which raises the bet level by one, and MAX BET to
    // OnCoinIndexPlus, which sets it to 5.
    betOneButton->AddClickHandler([this] { manager->OnCoinIndexSub(); });
    maxBetButton = &AddButton("MaxBet", TablePictures::kButton, "MAX BET", 132);
    maxBetButton->AddClickHandler([this] { manager->OnCoinIndexPlus(); });
    denominationButton = &AddButton("Denomination", TablePictures::kButton, "", 112);
    denomination = std::make_unique<DenominationButtonController>(*denominationButton, *LabelOf(*denominationButton), true);
    denomination->regular = denomination->regularClicked = TablePictures::kButton;
    denomination->advanced = denomination->advancedClicked = TablePictures::kGoldButton;
    // Dimmed with the bar like its neighbours rather than greyed out.
    denomination->disabled = TablePictures::kButton;
    denomination->regularColor = enabledTextColor;
    // The controller's constructor has already set the button up with its default pictures, so the
    // setup runs again to show the ones assigned above.
    denomination->SetupButton(false, 0);
    denominationButton->AddClickHandler([this] { manager->OnDenominationClick(); });
    speedButton = &AddButton("Speed", TablePictures::kButton, "SPEED", 112);
    LabelOf(*speedButton)->SetAnchors({0, 0}, {1, 0.6f});
    speed = std::make_unique<GamePlaySpeedButton>(*speedButton);
    DoubleUpButton = &AddButton("DoubleUp", TablePictures::kDoubleButton, "DOUBLE UP", 150);
    DoubleUpButton->AddClickHandler([this] { OnDouble(); });
    actionButton = &AddButton("Deal", TablePictures::kActionButton, "DEAL", 190);
    actionButtonLabel = LabelOf(*actionButton);
    actionButtonLabel->fontSize = 30;
    SetActionMode(false);

    if (platform::Runtime* runtime = platform::Runtime::Current()) frame_ = runtime->OnUpdate([this] { Update(); });
}

// Defined here, where the classes held by unique_ptr are complete; the header only declares them.
GamePlayBotBarController::~GamePlayBotBarController() = default;

Button& GamePlayBotBarController::AddButton(const std::string& name, const std::string& picture, const std::string& text,
                                            float width) {
    Button& button = container->Add<Button>(name, picture);
    button.type = Image::Type::Sliced;
    button.borderScale = 0.5f;
    button.sizeDelta = {width, 0};
    Text& label = button.Add<Text>(name + "Label", text, 22);
    label.bold = true;
    label.hAlign = Text::HAlign::Center;
    label.vAlign = Text::VAlign::Middle;
    label.color = enabledTextColor;
    label.Stretch(4, 0, 4, 0);
    // The font size starts at 0, meaning not taken yet, because the label's size may still change
    // after this, as the constructor does for DEAL.
    buttons_.push_back({&button, &label, width, 0, {}, -1});
    return button;
}

namespace {

constexpr float kDoubleUpShare = 0.4f;

}  // namespace

bool GamePlayBotBarController::InLowerRow(const Labelled& b) const {
    return twoRows_ && (b.button == DoubleUpButton || b.button == actionButton);
}

void GamePlayBotBarController::SetRows(bool two, float rowStart) {
    twoRows_ = two;
    rowStart_ = rowStart;
    // Ignored buttons leave the stack's layout and are placed by FitTo instead.
    for (const Labelled& b : buttons_) b.button->ignoreLayout = InLowerRow(b);
}

// Fits from the label's own size and not from the last fitted one, so text can grow back when the
// room does. The fit is redone only when the text or the room has changed, for example when DEAL
// becomes DRAW.
void GamePlayBotBarController::FitLabel(Labelled& b, float width, UiContext& ctx) {
    if (b.fontSize == 0) b.fontSize = b.label->fontSize;
    const float room = width - 8;  // the label's side insets
    if (b.label->GetText() != b.fittedText || room != b.fittedWidth) {
        b.fittedText = b.label->GetText();
        b.fittedWidth = room;
        b.label->FitWidth(ctx, b.fontSize, room);
    }
}

void GamePlayBotBarController::FitTo(float width, UiContext& ctx) {
    float natural = 0;
    size_t laid = 0;
    for (const Labelled& b : buttons_) {
        if (InLowerRow(b)) continue;
        natural += b.width;
        ++laid;
    }
    const float gaps = container->spacing * static_cast<float>(laid > 0 ? laid - 1 : 0);
    const float room = std::max(0.0f, width - gaps);
    // In one row the six widths add up to 828 and the gaps to 60, so a bar of 700 leaves 640 and k
    // is about 0.77. With room to spare k grows up to maxGrow.
    const float k = natural <= 0 ? 1 : natural > room ? room / natural : std::min(maxGrow, room / natural);
    const float height = container->Size().y;
    container->paddingBottom = twoRows_ ? height * (1 - kUpperRow) : 0;
    const float lowerLeft = rowStart_;
    const float lowerWidth = std::max(0.0f, width - rowStart_ - container->spacing);
    for (Labelled& b : buttons_) {
        if (!InLowerRow(b)) {
            b.button->sizeDelta.x = b.width * k;
            FitLabel(b, b.width * k, ctx);
            continue;
        }
        // The lower row: DOUBLE UP, then the action button over the rest.
        const bool first = b.button == DoubleUpButton;
        // With width 500, rowStart 0 and spacing 12, lowerWidth is 488: DOUBLE UP takes 0 to 195.2
        // and the action button 207.2 to 500.
        const float left = first ? lowerLeft : lowerLeft + lowerWidth * kDoubleUpShare + container->spacing;
        const float w = first ? lowerWidth * kDoubleUpShare : lowerWidth * (1 - kDoubleUpShare);
        b.button->SetAnchors({0, 0}, {0, 0});
        b.button->pivot = {0.5f, 0.5f};
        b.button->SetOffsets({left, height * kUpperRow + container->spacing / 2}, {left + w, height});
        FitLabel(b, w, ctx);
    }
}

Text* GamePlayBotBarController::LabelOf(const Button& button) const {
    for (const Labelled& b : buttons_) {
        if (b.button == &button) return b.label;
    }
    return nullptr;
}

void GamePlayBotBarController::SetInteractivityAllButActionButton(bool interactive, bool includeActionButton) {
    for (const Labelled& b : buttons_) {
        if (b.button == speedButton) continue;
        if (b.button == actionButton && !includeActionButton) continue;
        b.button->interactable = interactive;
        // DOUBLE UP has its own pair of text colours, so it goes through its own setter.
        if (b.button == DoubleUpButton) {
            SetDoubleUpButtonInteractability(interactive);
        } else {
            b.label->color = interactive ? enabledTextColor : disabledTextColor;
        }
    }
}

void GamePlayBotBarController::SetDoubleUpButtonInteractability(bool interactive) {
    LabelOf(*DoubleUpButton)->color = interactive ? enabledDoubleUpTextColor : disabledDoubleUpTextColor;
    DoubleUpButton->interactable = interactive;
}

void GamePlayBotBarController::SetActionMode(bool isDraw) {
    // Handlers add up, so the old one has to go first or a tap would both deal and draw.
    actionButton->RemoveAllClickHandlers();
    if (isDraw) {
        actionButton->AddClickHandler([this] { manager->OnDraw(); });
    } else {
        actionButton->AddClickHandler([this] { manager->OnDeal(); });
    }
    actionButtonLabel->SetText(isDraw ? "DRAW" : "DEAL");
}

void GamePlayBotBarController::OnDouble() {
    manager->OnDouble();
    manager->PlaySound("tap");
    manager->Vibrate();
}

void GamePlayBotBarController::ExitGame() { GameManager::ShowGameScene(false, false); }

void GamePlayBotBarController::StartUp() {
    SetInteractivityAllButActionButton(true, true);
    // The call above has just enabled DOUBLE UP too, so turning it off has to come second.
    SetDoubleUpButtonInteractability(false);
}

void GamePlayBotBarController::Update() {
    if (!DataManager::HasInstance()) return;
    // The label is optional: the constructor leaves it null, and then nothing is written.
    if (currentBetLabel) {
        currentBetLabel->SetText("BET " + std::to_string(DataManager::Instance().Data.localSettings.CreditBetIndex));
    }
}

}  // namespace orv
