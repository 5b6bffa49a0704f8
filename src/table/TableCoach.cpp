#include "table/TableCoach.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/prefs/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "rules/GameModePayout.h"
#include "strategy/CardText.h"
#include "table/CardHandler.h"
#include "table/CoachDrawPopUp.h"
#include "table/GamePlayStateManager.h"
#include "table/HandRecord.h"
#include "table/TablePictures.h"
#include "table/Utils.h"

namespace orv {

using namespace platform::ui;

namespace {

constexpr Color kLabelColor = Color::FromBytes(60, 30, 0);

Button& CoachButton(Node& parent, const char* name, const char* text, float left, float right, Text*& label) {
    Button& button = parent.Add<Button>(name, TablePictures::kButton);
    button.type = Image::Type::Sliced;
    button.borderScale = 0.5f;
    button.SetAnchors({left, 0.04f}, {right, 0.96f});
    button.sizeDelta = {0, 0};
    label = &button.Add<Text>(std::string(name) + "Label", text, 18);
    label->bold = true;
    label->color = kLabelColor;
    label->hAlign = Text::HAlign::Center;
    label->vAlign = Text::VAlign::Middle;
    label->Stretch();
    return button;
}

std::string HoldText(const std::array<Card, 5>& cards, uint8_t held) {
    std::string text;
    for (size_t i = 0; i < 5; ++i) {
        if (!text.empty()) text += ' ';
        text += held >> i & 1 ? CardText::Format(cards[i]) : "--";
    }
    return held == 0 ? "draw five new cards" : text;
}

std::string Value(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

}  // namespace

TableCoach::TableCoach(Node& buttons, Node& info, CoachDrawPopUp& popUp, CardHandler& cards)
    : popUp_(&popUp), cards_(&cards) {
    Text* hintLabel = nullptr;
    switchButton = &CoachButton(buttons, "CoachSwitch", "COACH OFF", 0.235f, 0.365f, switchLabel_);
    switchButton->AddClickHandler([this] { SetOn(!on_); });
    hintButton = &CoachButton(buttons, "CoachHint", "HINT", 0.535f, 0.61f, hintLabel);
    hintButton->AddClickHandler([this] { Hint(); });
    recordLabel = &info.Add<Text>("CoachRecord", "", 15);
    recordLabel->bold = true;
    recordLabel->color = Color::FromBytes(255, 236, 170);
    recordLabel->hAlign = Text::HAlign::Right;
    recordLabel->vAlign = Text::VAlign::Middle;
    recordLabel->Stretch();
    on_ = platform::Preferences::Shared().GetInt(kPreference, 0) == 1;
    Refresh();
}

void TableCoach::SetOn(bool on) {
    on_ = on;
    platform::Preferences& preferences = platform::Preferences::Shared();
    preferences.SetInt(kPreference, on ? 1 : 0);
    preferences.Save();
    if (on && !coach_ && mode_ && table_) coach_ = std::make_unique<HoldCoach>(*mode_, *table_);
    Refresh();
}

void TableCoach::Open(GameMode mode, const GameModePayout& table) {
    if (mode_ != mode || table_ != &table) coach_.reset();
    mode_ = mode;
    table_ = &table;
    if (on_ && !coach_) coach_ = std::make_unique<HoldCoach>(mode, table);
    Refresh();
}

void TableCoach::WaitReady() const {
    if (coach_) coach_->WaitReady();
}

std::optional<double> TableCoach::Royal() const {
    const LocalSettings& settings = DataManager::Instance().Data.localSettings;
    if (settings.CreditBetIndex != 5 || !DataManager::playerQualifyForJackpot()) return std::nullopt;
    return HoldCoach::RoyalPerCredit(DataManager::JackpotReward(), 5, settings.CoinDenomination);
}

std::optional<HoldAdvice> TableCoach::Judge() const {
    if (!on_ || !Ready()) return std::nullopt;
    const std::array<Card, 5> cards = cards_->GetCards();
    return coach_->Advise(cards, HoldCoach::HeldOf(cards), DataManager::Instance().Data.localSettings.CreditBetIndex,
                          Royal());
}

void TableCoach::ApplyHold(uint8_t held) {
    for (size_t i = 0; i < cards_->cardSlots.size() && i < 5; ++i) {
        if (cards_->cardSlots[i]->card.HasHold != ((held >> i & 1) != 0)) cards_->cardSlots[i]->DidClicked();
    }
}

void TableCoach::Hint() {
    const GamePlayStateManager* states = GamePlayStateManager::Instance;
    if (!states || states->gameState != GameState::CAN_DRAW) return;
    if (const std::optional<HoldAdvice> advice = Judge()) ApplyHold(advice->bestHeld);
}

bool TableCoach::MayDraw(std::function<void()> draw) {
    const std::optional<HoldAdvice> advice = Judge();
    submitted_ = advice;
    if (!advice || !advice->Mistake()) return true;
    const std::array<Card, 5> cards = cards_->GetCards();
    const std::string text = "Your hold: " + HoldText(cards, advice->chosenHeld) + "\nworth " +
                             Value(advice->chosenValue) + " per credit\n\nBest hold: " +
                             HoldText(cards, advice->bestHeld) + "\nworth " + Value(advice->bestValue) + " per credit";
    const uint8_t best = advice->bestHeld;
    popUp_->Ask(text, draw, [this, best, draw] {
        ApplyHold(best);
        draw();
    });
    return false;
}

void TableCoach::RecordDraw(HandRecord* round) {
    const std::optional<HoldAdvice> advice = std::exchange(submitted_, std::nullopt);
    if (!advice) return;
    const LocalSettings& settings = DataManager::Instance().Data.localSettings;
    RunRecord().Add(*advice, settings.CreditBetIndex, settings.CoinDenomination);
    if (round) {
        round->extra["chosenHoldValue"] = advice->chosenValue;
        round->extra["bestHoldValue"] = advice->bestValue;
    }
    Refresh();
}

void TableCoach::SetHintable(bool hintable) {
    hintable_ = hintable;
    Refresh();
}

CoachRecord& TableCoach::RunRecord() {
    static CoachRecord record;
    return record;
}

std::string TableCoach::RecordText() {
    const CoachRecord& record = RunRecord();
    if (record.Hands() == 0) return "COACH: NO HANDS YET";
    const auto coins = static_cast<uint64_t>(std::llround(record.CoinsGivenAway()));
    return "BEST HOLDS " + std::to_string(static_cast<int>(std::lround(record.Accuracy() * 100))) +
           " %\nGIVEN AWAY " + Utils::FormatAsUSCurrency(coins, true, true, true);
}

void TableCoach::Refresh() {
    switchLabel_->SetText(on_ ? "COACH ON" : "COACH OFF");
    hintButton->active = on_;
    hintButton->interactable = on_ && hintable_ && Ready();
    recordLabel->active = on_;
    recordLabel->SetText(RecordText());
}

}  // namespace orv
