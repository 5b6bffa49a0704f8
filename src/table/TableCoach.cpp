/*
 * Grades the player's holds against the best ones and reports the result at the table. OnState
 * tracks the round, MayDraw judges the hold when a draw is asked for, and RecordDraw books that
 * judgement once the draw is made. The verdict is prepared at the draw but shown only when the
 * table returns to CAN_DEAL. The first hold submitted in a round is the one that counts, so a hold
 * corrected in a lesson is still recorded as first played.
 */
#include "table/TableCoach.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "gameui/TablePictures.h"
#include "gameui/Utils.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "round/GamePlayStateManager.h"
#include "round/HandRecord.h"
#include "rules/GameModePayout.h"
#include "strategy/CardText.h"
#include "table/CardHandler.h"
#include "table/CoachDrawPopUp.h"
#include "table/GamePlayManager.h"
#include "table/TrainingRecord.h"

namespace orv {

using namespace platform::ui;

namespace {

constexpr Color kLabelColor = Color::FromBytes(60, 30, 0);
constexpr Color kRight = Color::FromBytes(120, 255, 140);
constexpr Color kClose = Color::FromBytes(255, 230, 90);
constexpr Color kWrong = Color::FromBytes(255, 110, 90);
constexpr Color kLineColor = Color::FromBytes(12, 18, 78);  // the table's

constexpr int kButtonFontSize = 16;

// Spans `left` to `right` of the parent's width and hands its text back through `label`, so a
// caller can change it later.
Button& CoachButton(Node& parent, const char* name, const char* text, float left, float right, Text*& label) {
    Button& button = parent.Add<Button>(name, TablePictures::kButton);
    button.type = Image::Type::Sliced;
    button.borderScale = 0.5f;
    button.SetAnchors({left, 0.04f}, {right, 0.96f});
    button.sizeDelta = {0, 0};
    label = &button.Add<Text>(std::string(name) + "Label", text, kButtonFontSize);
    label->bold = true;
    label->color = kLabelColor;
    label->hAlign = Text::HAlign::Center;
    label->vAlign = Text::VAlign::Middle;
    label->Stretch();
    return button;
}

Text& LineText(Node& parent, const char* name, float left, float right) {
    Text& text = parent.Add<Text>(name, "", 18);
    text.bold = true;
    text.hAlign = Text::HAlign::Left;
    text.vAlign = Text::VAlign::Middle;
    text.SetAnchors({left, 0}, {right, 1});
    text.sizeDelta = {0, 0};
    return text;
}

// An empty hold gets words of its own; otherwise the held cards are listed.
std::string HoldText(const std::array<Card, 5>& cards, uint8_t held) {
    return held == 0 ? "draw five new cards" : CardText::FormatHold(cards, held);
}

const char* ModeText(TableCoach::Mode mode) {
    switch (mode) {
        case TableCoach::Mode::Practice: return "PRACTICE";
        case TableCoach::Mode::Lesson: return "LESSON";
        case TableCoach::Mode::Off: break;
    }
    return "COACH OFF";
}

// Reads the mode saved by SetMode. The legacy on/off setting counts only while the newer key is
// absent, with 1 meaning Practice. Any stored number other than 1 or 2 reads as Off, so a bad
// value is never cast to a mode.
TableCoach::Mode StoredMode() {
    platform::Preferences& preferences = platform::Preferences::Shared();
    if (preferences.HasKey(TableCoach::kPreference)) {
        const int32_t stored = preferences.GetInt(TableCoach::kPreference, 0);
        return stored == 1 || stored == 2 ? static_cast<TableCoach::Mode>(stored) : TableCoach::Mode::Off;
    }
    return preferences.GetInt(TableCoach::kLegacyPreference, 0) == 1 ? TableCoach::Mode::Practice
                                                                      : TableCoach::Mode::Off;
}

// "why: 4 to a royal flush beats pat flush"
std::string WhyText(const HoldAdvice& advice, const std::string& best, const std::string& chosen) {
    // Names the best rule alone when there is nothing to contrast: the hold was no mistake, the
    // chosen hold has no rule name, or both go by the same name.
    if (!advice.Mistake() || chosen.empty() || chosen == best) return "why: " + best;
    return "why: " + best + " beats " + chosen;
}

}  // namespace

TableCoach::TableCoach(Node& buttons, Node& info, Node& cardsBand, CoachDrawPopUp& popUp, CardHandler& cards)
    : popUp_(&popUp), cards_(&cards) {
    Text* hintLabel = nullptr;
    modeButton = &CoachButton(buttons, "CoachMode", "COACH OFF", 0.235f, 0.33f, modeLabel_);
    // Each tap goes one mode on, 0, 1, 2 and back to 0.
    modeButton->AddClickHandler([this] { SetMode(static_cast<Mode>((static_cast<int>(mode_) + 1) % 3)); });
    hintButton = &CoachButton(buttons, "CoachHint", "HINT", 0.55f, 0.61f, hintLabel);
    hintButton->AddClickHandler([this] { Hint(); });
    recordLabel = &info.Add<Text>("CoachRecord", "", 20);
    recordLabel->bold = true;
    // Two capital lines: no descenders to leave room for.
    recordLabel->lineSpacing = 0.9f;
    recordLabel->color = Color::FromBytes(255, 236, 170);
    recordLabel->hAlign = Text::HAlign::Right;
    recordLabel->vAlign = Text::VAlign::Middle;
    recordLabel->Stretch();
    // Over the cards' tops, once the draw has turned: it covers the held markers there.
    line_ = &cardsBand.Add<Node>("CoachLine");
    line_->SetAnchors({0.01f, 0}, {0.99f, 0.15f});
    line_->sizeDelta = {0, 0};
    // Added before the two texts, as the backing they are read against.
    line_->Add<Image>("CoachLineBack").color = kLineColor;
    line_->Find("CoachLineBack")->Stretch();
    verdictLabel = &LineText(*line_, "CoachVerdict", 0.01f, 0.27f);
    ruleLabel = &LineText(*line_, "CoachRule", 0.27f, 1);
    ruleLabel->color = Color::FromBytes(255, 244, 200);
    // Read directly rather than through SetMode, which would write the preference again.
    mode_ = StoredMode();
    ShowMark(false);
    Refresh();
}

// Saves the mode at once and applies it to the table already open.
void TableCoach::SetMode(Mode mode) {
    mode_ = mode;
    platform::Preferences& preferences = platform::Preferences::Shared();
    preferences.SetInt(kPreference, static_cast<int32_t>(mode));
    preferences.Save();
    // Open skips making the coach while the mode is off, so it is made here from the variant and
    // table Open remembered. Before the first Open there is nothing to make it from.
    if (On() && !coach_ && variant_ && table_) coach_ = HoldCoach::For(*variant_, *table_);
    if (!On()) ShowMark(false);
    Refresh();
}

// Keeps a pointer to `table`, which must therefore outlive its use here. A coach made for another
// variant or table is dropped; reopening the same one keeps it.
void TableCoach::Open(GameMode mode, const GameModePayout& table) {
    if (variant_ != mode || table_ != &table) coach_.reset();
    variant_ = mode;
    table_ = &table;
    if (On() && !coach_) coach_ = HoldCoach::For(mode, table);
    Refresh();
}

void TableCoach::WaitReady() const {
    // With the mode off there may be no coach, and then there is nothing to wait for.
    if (coach_) coach_->WaitReady();
}

// The value per credit of a royal that pays the jackpot. It applies only at bet level 5 and when
// the player qualifies; otherwise there is none and the advice gets no special royal value.
std::optional<double> TableCoach::Royal() const {
    const LocalSettings& settings = DataManager::Instance().Data.localSettings;
    if (settings.CreditBetIndex != 5 || !DataManager::playerQualifyForJackpot()) return std::nullopt;
    return HoldCoach::RoyalPerCredit(DataManager::JackpotReward(), 5, settings.CoinDenomination);
}

// Compares the cards held at this moment with the best hold at the current bet. Gives nothing
// while the mode is off or the coach isn't ready, and callers then let the play go on ungraded.
std::optional<HoldAdvice> TableCoach::Judge() const {
    if (!On() || !Ready()) return std::nullopt;
    const std::array<Card, 5> cards = cards_->GetCards();
    return coach_->Advise(cards, HoldCoach::HeldOf(cards), DataManager::Instance().Data.localSettings.CreditBetIndex,
                          Royal());
}

// Names the chart rules behind the best and the chosen hold. Gives nothing when there is no chart
// for the bet level or the chart makes no choice for these cards.
std::optional<TableCoach::Why> TableCoach::Rules(const HoldAdvice& advice) const {
    const StrategyChart* chart = coach_ ? coach_->Chart(DataManager::Instance().Data.localSettings.CreditBetIndex) : nullptr;
    if (!chart) return std::nullopt;
    const std::array<Card, 5> cards = cards_->GetCards();
    const std::optional<StrategyChart::Choice> choice = chart->Choose(cards);
    if (!choice) return std::nullopt;
    const StrategyChart::Section& section = chart->Sections()[static_cast<size_t>(choice->section)];
    auto name = [&section](int rule) {
        // A negative index means no rule matches the hold; the empty name tells WhyText to leave
        // it out.
        if (rule < 0) return std::string();
        return (section.title.empty() ? "" : section.title + ": ") + section.rules[static_cast<size_t>(rule)].name;
    };
    // The rule of the best hold; where the chart plays it by no rule of its own, the chart's.
    const int best = chart->RuleOf(cards, advice.bestHeld);
    return Why{name(best >= 0 ? best : choice->rule), name(chart->RuleOf(cards, advice.chosenHeld))};
}

// Prepares the verdict line but does not show it; ShowMark does that later. The texts are stored
// because the cards and hold will have changed by then.
void TableCoach::Mark(const HoldAdvice& advice, const std::optional<Why>& why) {
    verdict_ = VerdictText(advice, DataManager::Instance().Data.localSettings.CreditBetIndex);
    const HoldAdvice::Grade grade = advice.Graded();
    verdictColor_ = grade == HoldAdvice::Grade::Right ? kRight : grade == HoldAdvice::Grade::Close ? kClose : kWrong;
    why_ = why ? WhyText(advice, why->best, why->chosen) : "";
    // Without a manager the round counts as a single hand.
    const int32_t hands = cards_->gamePlayManager ? cards_->gamePlayManager->round.HandCount() : 1;
    if (hands > 1) {
        // In a multi-hand round the hold's expected return for all hands follows the rule, set
        // apart by spaces only if there is a rule text.
        why_ += (why_.empty() ? "" : "   ") + RoundText(advice, DataManager::Instance().Data.localSettings.CreditBetIndex, hands);
    }
}

void TableCoach::ShowMark(bool shown) {
    // An ungraded round has an empty verdict, so the line stays hidden even when asked to show.
    line_->active = shown && !verdict_.empty();
    verdictLabel->SetText(shown ? verdict_ : "");
    verdictLabel->color = verdictColor_;
    ruleLabel->SetText(shown ? why_ : "");
}

void TableCoach::FitModeLabel(UiContext& ctx) {
    const float room = modeLabel_->Size().x - 6;  // the button's side insets
    // Fitting is repeated only when the text or the width has changed. A width of zero or less
    // means the label has no usable size yet.
    if (room <= 0 || (modeLabel_->GetText() == fittedText_ && room == fittedWidth_)) return;
    fittedText_ = modeLabel_->GetText();
    fittedWidth_ = room;
    modeLabel_->FitWidth(ctx, kButtonFontSize, room);
}

// Brings the cards to the hold in `held`, where bit i stands for slot i: 19 is binary 10011 and
// holds slots 0, 1 and 4. It goes through the cards' own click, so only slots that differ are
// clicked; clicking one already right would undo it.
void TableCoach::ApplyHold(uint8_t held) {
    for (size_t i = 0; i < cards_->cardSlots.size() && i < 5; ++i) {
        if (cards_->cardSlots[i]->card.HasHold != ((held >> i & 1) != 0)) cards_->cardSlots[i]->DidClicked();
    }
}

void TableCoach::Hint() {
    const GamePlayStateManager* states = GamePlayStateManager::Instance;
    // Holds can change only between the deal and the draw.
    if (!states || states->gameState != GameState::CAN_DRAW) return;
    if (const std::optional<HoldAdvice> advice = Judge()) ApplyHold(advice->bestHeld);
}

// Returns true when the draw may go ahead now. In a lesson a mistake returns false and opens the
// popup instead, which gets a copy of `draw` to run later.
bool TableCoach::MayDraw(std::function<void()> draw) {
    const std::optional<HoldAdvice> advice = Judge();
    if (!advice) return true;
    const std::optional<Why> why = Rules(*advice);
    // Only the first judged attempt of the round is kept for the record; later attempts still
    // update the verdict through Mark.
    if (!submitted_) {
        submitted_ = advice;
        submittedWhy_ = why;
    }
    Mark(*advice, why);
    // Practice never stops a draw; the verdict just appears after the round.
    if (mode_ != Mode::Lesson || !advice->Mistake()) return true;
    const std::array<Card, 5> cards = cards_->GetCards();
    std::string text = VerdictText(*advice, DataManager::Instance().Data.localSettings.CreditBetIndex) + "\n";
    if (why) text += WhyText(*advice, why->best, why->chosen) + "\n";
    text += "\nYour hold: " + HoldText(cards, advice->chosenHeld) + "\nRight hold: " + HoldText(cards, advice->bestHeld);
    const uint8_t best = advice->bestHeld;
    // One answer only corrects the hold, the other corrects it and draws at once. Both capture the
    // best hold by value, since `advice` is gone when the player answers.
    popUp_->Ask(text, [this, best] { ApplyHold(best); }, [this, best, draw] {
        ApplyHold(best);
        draw();
    });
    return false;
}

// Books the submitted hold in the run's totals and the lasting training record and, if `round` is
// given, adds the details to that hand's record.
void TableCoach::RecordDraw(HandRecord* round) {
    // Taken out and cleared together, before the early return, so one judgement is never booked
    // twice.
    const std::optional<HoldAdvice> advice = std::exchange(submitted_, std::nullopt);
    const std::optional<Why> why = std::exchange(submittedWhy_, std::nullopt);
    if (!advice || !variant_) return;
    const LocalSettings& settings = DataManager::Instance().Data.localSettings;
    RunRecord().Add(*advice, settings.CreditBetIndex, settings.CoinDenomination);
    TrainingRecord::Shared().Add(*variant_, *advice, settings.CreditBetIndex, settings.CoinDenomination,
                                 why ? why->best : std::string());
    if (round) {
        round->extra["chosenHoldValue"] = advice->chosenValue;
        round->extra["bestHoldValue"] = advice->bestValue;
        // The positions of the hold graded and of the best one ("held" is the hold drawn).
        const auto positions = [](uint8_t held) {
            platform::Json list = platform::Json::array();
            for (int i = 0; i < 5; ++i) {
                // Turns the bit mask into a list, so 19 becomes 0, 1, 4.
                if (held >> i & 1) list.push_back(i);
            }
            return list;
        };
        round->extra["chosenHeld"] = positions(advice->chosenHeld);
        round->extra["bestHeld"] = positions(advice->bestHeld);
        if (why) {
            round->extra["bestRule"] = why->best;
            if (!why->chosen.empty()) round->extra["chosenRule"] = why->chosen;
        }
    }
    Refresh();
}

// Follows the round's state. Entering CAN_DRAW starts a fresh judgement, and CAN_DEAL reveals the
// verdict of the hand just played.
void TableCoach::OnState(GameState state) {
    const bool hintable = state == GameState::CAN_DRAW;
    // Only the step into CAN_DRAW clears; a repeated report of the same state must not lose the
    // hold already submitted.
    if (hintable && !hintable_) {
        submitted_.reset();
        submittedWhy_.reset();
        verdict_.clear();
        why_.clear();
        ShowMark(false);
    }
    if (state == GameState::CAN_DEAL && On()) ShowMark(true);
    // Set after the comparison above, which needs the old value, and before Refresh, which reads
    // the new one for the hint button.
    hintable_ = hintable;
    Refresh();
}

// One record shared by all coaches for as long as the program runs, so the totals outlive a single
// table.
CoachRecord& TableCoach::RunRecord() {
    static CoachRecord record;
    return record;
}

std::string TableCoach::RecordText() {
    const CoachRecord& record = RunRecord();
    // Without hands there is no meaningful share to show.
    if (record.Hands() == 0) return "COACH: NO HANDS YET";
    const auto coins = static_cast<uint64_t>(std::llround(record.CoinsGivenAway()));
    // The accuracy is a fraction, so 0.874 shows as 87 %. Coins are rounded to the nearest whole
    // one.
    return "BEST HOLDS " + std::to_string(static_cast<int>(std::lround(record.Accuracy() * 100))) +
           " %\nGIVEN AWAY " + Utils::FormatAsUSCurrency(coins, true, true, true);
}

std::string TableCoach::VerdictText(const HoldAdvice& advice, int32_t betLevel) {
    const HoldAdvice::Grade grade = advice.Graded();
    if (grade == HoldAdvice::Grade::Right) return "RIGHT";
    char text[48];
    std::snprintf(text, sizeof text, "%s -%.3f CREDITS", grade == HoldAdvice::Grade::Close ? "CLOSE" : "WRONG",
                  advice.Cost() * betLevel);
    return text;
}

std::string TableCoach::RoundText(const HoldAdvice& advice, int32_t betLevel, int32_t hands) {
    const double perHand = advice.chosenValue * betLevel;
    char text[80];
    std::snprintf(text, sizeof text, "hold %.3f x %d hands = %.3f credits", perHand, hands, perHand * hands);
    return text;
}

// Redraws the controls from the current mode, state and record, so it is called after each change
// to them. The hint shows whenever the mode is on but can be tapped only before the draw with the
// coach ready.
void TableCoach::Refresh() {
    modeLabel_->SetText(ModeText(mode_));
    hintButton->active = On();
    hintButton->interactable = On() && hintable_ && Ready();
    recordLabel->active = On();
    recordLabel->SetText(RecordText());
}

}  // namespace orv
