/*
 * Fills a two-column pop-up with a strategy chart on the left and the player's record on the
 * right. Open picks the coach for the variant and paytable, fills both columns and shows the
 * pop-up. If the chart is not ready by then, a placeholder row stands in, and Update asks the
 * coach each frame until the chart can be filled in. Both columns are plain lists of text rows,
 * emptied and built anew at each fill.
 */
#include "table/TrainingScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "gameui/PopUpPanel.h"
#include "gameui/TablePictures.h"
#include "gameui/Theme.h"
#include "gameui/Utils.h"
#include "platform/files/DataDirectory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "round/HandHistory.h"
#include "rules/EnumExtensions.h"
#include "rules/GameModePayout.h"
#include "strategy/CardText.h"
#include "strategy/HoldCoach.h"
#include "table/CoachMistakes.h"
#include "table/TrainingRecord.h"

namespace orv {

using namespace platform::ui;

namespace {

constexpr Color kHeading = Theme::kGold;
constexpr Color kBody = Color::FromBytes(235, 235, 245);
constexpr Color kDim = Color::FromBytes(170, 180, 210);
constexpr float kColumnGap = 16;

// Adds a framed, scrolling column that spans the panel's width from `left` to `right` as
// fractions. An edge on the panel's side keeps 28 from it; an inner edge keeps half the column
// gap, so two neighbours are 16 apart.
ScrollView& Column(Node& panel, const char* frameName, const char* name, float left, float right) {
    Image& frame = panel.Add<Image>(frameName, "ProgressBar_Back");
    frame.type = Image::Type::Sliced;
    frame.borderScale = 0.5f;
    frame.SetAnchors({left, 0}, {right, 1});
    // Below the title, inside the panel's frame.
    frame.SetOffsets({left == 0 ? 28.0f : kColumnGap / 2, 80}, {right == 1 ? -28.0f : -kColumnGap / 2, -28});
    ScrollView& view = frame.Add<ScrollView>(name);
    view.Stretch(10, 8, 10, 8);
    view.Content().controlChildSize = true;
    view.Content().spacing = 2;
    return view;
}

// Empties the column at once, so the next fill counts its rows from 0 again, and scrolls back to
// the top.
void Clear(ScrollView& view) {
    for (const auto& child : view.Content().Children()) child->Destroy();
    view.Content().PurgeDestroyed();  // rows are named by their place
    view.SetScrollPosition(0);
}

// Names the row by the view and its place, so the first row of the chart is "TrainingChartRow0".
// The count is taken before the row is added.
Text& Row(ScrollView& view, const std::string& text, int size = 17, Color color = kBody, bool bold = false) {
    Stack& content = view.Content();
    Text& row = content.Add<Text>(view.Name() + "Row" + std::to_string(content.Children().size()), text, size);
    // Rule and variant names are shown exactly as written, with no markup read into them.
    row.richText = false;
    row.wrap = true;
    row.bold = bold;
    row.color = color;
    return row;
}

void Heading(ScrollView& view, const std::string& text) {
    // A small blank row sets a heading off from what is above it; the first heading needs none.
    if (!view.Content().Children().empty()) Row(view, " ", 8);
    Row(view, text, 20, kHeading, true);
}

// A result longer than the buffer is cut off, not written past its end.
std::string Fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Takes a share of 1: 0.9954 becomes "99.5400 %".
std::string Percent(double share) { return Fixed(share * 100, 4) + " %"; }

// `held` is a bit mask over the dealt cards; an empty one gets a word, since there are no cards to
// name.
std::string HeldCards(const std::vector<Card>& dealt, uint8_t held) {
    return held == 0 ? "nothing" : CardText::FormatHold(dealt, held);
}

// Rounds to whole coins, so 187.5 shows as 188. The lower bound of 0 comes before the conversion
// to an unsigned number, where a negative one would wrap round to a huge amount.
std::string Coins(double coins) {
    return Utils::FormatAsUSCurrency(static_cast<uint64_t>(std::llround(std::max(0.0, coins))), true, true, true);
}

}  // namespace

TrainingScreen::TrainingScreen() : BasePopUp(kName) {
    Image& panel = PopUpPanel::Build(*this, "TrainingPanel", {1200, 680}, "TRAINING");
    // The title is built by PopUpPanel and looked up by its name, which starts with the panel's
    // name; rename both together.
    title = panel.FindAs<Text>("TrainingPanelTitle");
    chartView = &Column(panel, "TrainingChartFrame", kChart, 0, 0.52f);
    statsView = &Column(panel, "TrainingStatsFrame", kStats, 0.52f, 1);
    Button& close = panel.Add<Button>(kClose, "Button_Red");
    close.Place({1, 0}, {1, 0}, {-24, 16}, {52, 52});
    AddCenteredLabel(close, "TrainingCloseText", "X", 26);
    close.AddClickHandler([this] { Show(false); });
}

TrainingScreen::~TrainingScreen() = default;

void TrainingScreen::Open(GameMode mode, const GameModePayout& table, int32_t betLevel) {
    mode_ = mode;
    // Bets outside the range are moved to its nearest end: 0 becomes 1 and 7 becomes 5.
    betLevel_ = std::clamp(betLevel, 1, 5);
    coach_ = HoldCoach::For(mode, table);
    title->SetText("TRAINING: " + EnumExtensions::GetDescription(mode));
    // Cleared before the fill, so a chart left from an earlier opening does not stop Update from
    // looking for the new one. The mode, bet and coach are set first because both fills read them.
    chartShown_ = false;
    FillChart();
    FillStats();
    Show(true);
}

void TrainingScreen::Update(float deltaTime, float unscaledDeltaTime) {
    BasePopUp::Update(deltaTime, unscaledDeltaTime);
    // Stops asking once a chart is shown, and does nothing while the screen is hidden.
    if (isShowing && !chartShown_ && coach_ && coach_->ChartsReady()) FillChart();
}

void TrainingScreen::FillChart() {
    Clear(*chartView);
    // No chart means it is still being built. The flag then stays false, and Update calls this
    // again later.
    const StrategyChart* chart = coach_ ? coach_->Chart(betLevel_) : nullptr;
    Heading(*chartView, "STRATEGY CHART AT " + std::to_string(betLevel_) + (betLevel_ == 1 ? " CREDIT" : " CREDITS"));
    if (!chart) {
        Row(*chartView, "Building the chart from the exact hold values...", 17, kDim);
        return;
    }
    chartShown_ = true;
    Row(*chartView, "Royal flush " + Fixed(chart->Royal(), 0) + " per credit. Play the first rule that matches; "
                    "after each rule its cost: the pay per credit lost where it decides, by playing the next one.", 15, kDim);
    Row(*chartView, "Playing this chart: " + Percent(chart->Return()) + " (perfect: " + Percent(chart->PerfectReturn()) + ")",
        17, kBody, true);
    for (const StrategyChart::Section& section : chart->Sections()) {
        if (!section.title.empty()) Heading(*chartView, "With " + section.title + ":");
        // The numbers start at 1 again in each section, because a player reads only the section
        // that fits the hand.
        for (size_t r = 0; r < section.rules.size(); ++r) {
            Row(*chartView, std::to_string(r + 1) + ". " + section.rules[r].name + "  \u00b7  " +
                                Fixed(section.rules[r].cost, 4));
        }
    }
}

// Runs only from Open, so holds graded while the screen is up appear the next time it is opened.
void TrainingScreen::FillStats() {
    Clear(*statsView);
    const TrainingRecord& record = TrainingRecord::Shared();
    Heading(*statsView, "LIFETIME");
    if (record.Variants().empty()) Row(*statsView, "No graded holds yet: switch the coach to practice or lesson.", 17, kDim);
    for (const auto& [mode, v] : record.Variants()) {
        // Avoids dividing zero by zero for a variant without graded holds. One best hold of three
        // shows as 33.3 %.
        const double accuracy = v.graded == 0 ? 1.0 : static_cast<double>(v.best) / static_cast<double>(v.graded);
        // The variant the screen was opened for stands out in bold and a brighter colour.
        Row(*statsView, EnumExtensions::GetDescription(mode) + ": " + std::to_string(v.best) + " of " +
                            std::to_string(v.graded) + " best (" + Fixed(accuracy * 100, 1) + " %), given away " +
                            Coins(v.givenAway),
            17, mode == mode_ ? kBody : kDim, mode == mode_);
    }

    Heading(*statsView, "MOST MISSED IN " + EnumExtensions::GetDescription(mode_));
    std::vector<std::pair<std::string, uint64_t>> missed;
    // Looks the variant up without adding it; one that was never graded leaves the list empty.
    if (const auto it = record.Variants().find(mode_); it != record.Variants().end()) {
        missed.assign(it->second.misses.begin(), it->second.misses.end());
    }
    // Highest count first. The map hands the rules over in alphabetical order, and the stable sort
    // keeps that order among equal counts.
    std::stable_sort(missed.begin(), missed.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // Cut only after sorting, or the most missed rules could be lost.
    if (missed.size() > kMostMissed) missed.resize(kMostMissed);
    if (missed.empty()) Row(*statsView, "Nothing missed yet.", 17, kDim);
    for (const auto& [rule, count] : missed) Row(*statsView, std::to_string(count) + "x  " + rule);

    Heading(*statsView, "LAST MISTAKES");
    // These come from the hand history file, not from the lifetime record, so the two parts can
    // differ in what they cover.
    const std::vector<CoachMistakes::Mistake> mistakes =
        CoachMistakes::Newest(platform::DataDirectory::Get() / HandHistory::kFileName, kMistakes);
    if (mistakes.empty()) Row(*statsView, "None in the hand history.", 17, kDim);
    for (const CoachMistakes::Mistake& m : mistakes) {
        // The mask 31 has the lowest five bits set, so the whole hand is written out. The cost is
        // per credit: 1.5 at a bet of 5 shows as -7.500 credits.
        Row(*statsView, CardText::FormatHold(m.dealt, 31) + "   " + EnumExtensions::GetDescription(m.variant) + ", -" +
                            Fixed(m.cost * m.betLevel, 3) + (m.betLevel == 1 ? " credit" : " credits"),
            17, kBody, true);
        std::string detail = "held " + HeldCards(m.dealt, m.held);
        // The best hold and its rule are added only where the history has them, so the line may
        // end after the held cards.
        if (m.bestKnown) detail += ", right " + HeldCards(m.dealt, m.bestHeld);
        if (!m.bestRule.empty()) detail += " (" + m.bestRule + ")";
        Row(*statsView, detail, 15, kDim);
    }
}

}  // namespace orv
