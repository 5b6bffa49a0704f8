/*
 * Ties the paytable's names column and five value columns to the player's bet level. SetupTable
 * fills the rows from a payout and must come before SetSelectedHand, which looks hands up in the
 * names it stored. A tap on a value column writes the bet level into the shared settings, and
 * Update reads it back from there on each frame to colour the columns, so a level changed
 * elsewhere shows too.
 */
#include "table/GamePlayTopBarController.h"

#include <limits>

#include "platform/ui/Button.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "rules/EnumExtensions.h"
#include "rules/GameModePayout.h"
#include "table/GamePlayManager.h"

namespace orv {

using namespace platform::ui;

// The click handlers, the columns and the frame callback keep `this`, so the controller must stay
// at its address while they live.
GamePlayTopBarController::GamePlayTopBarController(Node& panel, float namesShare) {
    Node& stripes = panel.Add<Node>("PayStripes");
    stripes.Stretch();
    lines = std::make_unique<PayTableColorLines>(stripes);

    Node& namesNode = panel.Add<Node>("PayNames");
    namesNode.SetAnchors({0, 0}, {namesShare, 1});
    namesNode.sizeDelta = {0, 0};
    names = std::make_unique<GamePlayLabelColumn>(namesNode, "PayNames", false, Text::HAlign::Left, 22);
    // The value columns split what the names leave: with namesShare 0.34 each gets 0.66 / 5 =
    // 0.132, so the second runs from 0.472 to 0.604.
    const float share = (1 - namesShare) / static_cast<float>(scores.size());
    for (size_t i = 0; i < scores.size(); ++i) {
        const std::string name = "PayColumn" + std::to_string(i + 1);
        Node& column = panel.Add<Node>(name + "Area");
        const float left = namesShare + share * static_cast<float>(i);
        column.SetAnchors({left, 0}, {left + share, 1});
        column.sizeDelta = {0, 0};
        scores[i] = std::make_unique<GamePlayLabelColumn>(column, name, true, Text::HAlign::Right, 22);
        scores[i]->controller = this;
        scores[i]->button->AddClickHandler([this, i] { OnClick(static_cast<int>(i)); });
    }
    if (platform::Runtime* runtime = platform::Runtime::Current()) frame_ = runtime->OnUpdate([this] { Update(); });
}

void GamePlayTopBarController::SetupTable(const GameModePayout& payout) {
    handNames = payout.GetPayoutHandNames();
    names->CreateLabels(handNames, textColor);
    lines->DrawLines(static_cast<int>(handNames.size()));
    for (size_t i = 0; i < scores.size(); ++i) {
        scores[i]->CreateLabels(payout.GetPayoutColumnStringValues(static_cast<int32_t>(i)), textColor);
        scores[i]->controller = this;
    }
    selectedLine = -1;
    // No real size equals -1, so the next FitText measures again.
    fittedSize_ = {-1, -1};
    Update();
}

// Narrows one size through the names and then each value column, and sets it only when all have
// been asked, so the columns share one size.
void GamePlayTopBarController::FitText(UiContext& ctx) {
    const Vec2 size = names->root->Size();
    if (size.x <= 0 || (size.x == fittedSize_.x && size.y == fittedSize_.y)) return;
    fittedSize_ = size;
    int fit = std::numeric_limits<int>::max();
    fit = names->FitSize(ctx, fit, growth_);
    for (auto& column : scores) fit = column->FitSize(ctx, fit, growth_);
    names->SetFontSize(fit);
    for (auto& column : scores) column->SetFontSize(fit);
}

void GamePlayTopBarController::SetGrowth(float factor) {
    if (factor == growth_) return;
    growth_ = factor;
    fittedSize_ = {-1, -1};
}

// A hand without a row leaves the selected line as it was.
void GamePlayTopBarController::SetSelectedHand(Hand hand) {
    if (hand == Hand::NONE) {
        selectedLine = -1;
    } else {
        const std::string description = EnumExtensions::GetDescription(hand);
        for (size_t i = 0; i < handNames.size(); ++i) {
            if (handNames[i] == description) {
                selectedLine = static_cast<int>(i);
                break;
            }
        }
    }
    SetLines();
}

void GamePlayTopBarController::SetLines() {
    names->SetSelectedLine(selectedLine);
    for (auto& column : scores) column->SetSelectedLine(selectedLine);
}

void GamePlayTopBarController::SetButtonInteractivity(bool allow) {
    for (auto& column : scores) column->button->interactable = allow;
}

void GamePlayTopBarController::OnClick(int column) {
    DataManager& data = DataManager::Instance();
    // Set before the save and the event, so both see the new level.
    data.Data.localSettings.CreditBetIndex = column + 1;
    if (GamePlayManager* manager = GamePlayManager::instance) manager->Vibrate();
    data.SaveGameInfo(false, true);
    EventManager::BetIndexChanged();
}

void GamePlayTopBarController::Update() {
    // Frames may run before the player data exists.
    if (!DataManager::HasInstance()) return;
    const int32_t level = DataManager::Instance().Data.localSettings.CreditBetIndex;
    for (size_t i = 0; i < scores.size(); ++i) {
        scores[i]->button->color =
            static_cast<int32_t>(i) + 1 == level ? GamePlayToBarBGSelectedColor : GamePlayToBarBGColor;
    }
}

}  // namespace orv
