/*
 * Shows the extra hands of a multi-hand round and the buttons that choose how many to play. The
 * constructor builds nine hidden rows once; Layout then only moves, shows or hides them, and
 * Refresh fills them from the round's state. ShowWins starts a task that raises the count of lit
 * hands step by step and calls Refresh after each step, so Refresh alone decides what a row looks
 * like.
 */
#include "table/HandsPanel.h"

#include <algorithm>
#include <string>

#include "platform/runtime/WaitAwaiter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "round/RoundCards.h"
#include "round/TableRound.h"
#include "table/CardAssetManager.h"
#include "table/CardUI.h"
#include "gameui/TablePictures.h"
#include "gameui/Theme.h"

namespace orv {

using namespace platform::ui;

namespace {

constexpr Color kRow = Color::FromBytes(20, 30, 110);
constexpr Color kLitRow = Color::FromBytes(150, 110, 20);
// The main hand is drawn elsewhere, so a ten-hand round needs nine rows here.
constexpr size_t kMostExtraHands = 9;
// The paytable's right edge in the top band, alone and beside the extra hands.
constexpr float kPayRight = 0.91f;
constexpr float kPaySplit = 0.45f;
constexpr int kWinSize = 13;
constexpr int kStackedWinSize = 20;

Text& SmallText(Node& parent, const std::string& name, int size, Color color) {
    Text& text = parent.Add<Text>(name, "", size);
    text.bold = true;
    text.color = color;
    text.hAlign = Text::HAlign::Center;
    text.vAlign = Text::VAlign::Middle;
    return text;
}

// With a zero sizeDelta the node fills exactly the span between its anchors.
void Anchor(Node& node, Vec2 min, Vec2 max) {
    node.SetAnchors(min, max);
    node.sizeDelta = {0, 0};
}

// Without an asset manager the picture name is empty.
std::string Face(const Card& card) {
    return CardAssetManager::instance ? CardAssetManager::instance->GetCardAsset(card, false) : std::string{};
}

}  // namespace

HandsPanel::HandsPanel(TableRound& round, const RoundCards& cards, Node& top, Node& payPanel)
    : round_(&round), cards_(&cards), payPanel_(&payPanel) {
    // A column right of the paytable.
    Node& buttons = top.Add<Node>("HandsChoice");
    choiceColumn_ = &buttons;
    for (size_t i = 0; i < choice.size(); ++i) {
        const int hands = kHandCounts[i];
        Button& button = buttons.Add<Button>("Hands" + std::to_string(hands), TablePictures::kButton);
        button.type = Image::Type::Sliced;
        button.borderScale = 0.5f;
        const float y = 0.25f * static_cast<float>(i);
        Anchor(button, {0, y}, {1, y + 0.25f});
        // Takes 8 off the height, which leaves a gap between neighbouring buttons.
        button.sizeDelta = {0, -8};
        Text& label = SmallText(button, "Hands" + std::to_string(hands) + "Label", 20, Color::FromBytes(60, 30, 0));
        label.SetText("x" + std::to_string(hands));
        label.Stretch();
        choice[i] = &button;
    }

    area_ = &top.Add<Node>("ExtraHands");
    caption_ = &SmallText(*area_, "ExtraHandsCaption", 16, Theme::kGold);
    Anchor(*caption_, {0, 0}, {1, 0.1f});
    doubleUpNote_ = &SmallText(*area_, "SingleHandDoubleUpNote", 15, Color::FromBytes(120, 220, 255));
    doubleUpNote_->SetText("DOUBLE UP IN SINGLE-HAND PLAY ONLY");
    Anchor(*doubleUpNote_, {0, 0.9f}, {1, 1});
    for (size_t h = 0; h < kMostExtraHands; ++h) {
        // Names start at Hand2, as the main hand counts as the first.
        const std::string name = "Hand" + std::to_string(h + 2);
        Row row;
        row.node = &area_->Add<Node>(name);
        // The fill is the cards' sibling: a node's colour tints its children.
        row.background = &row.node->Add<Image>(name + "Fill");
        row.background->Stretch();
        row.background->color = kRow;
        for (size_t c = 0; c < row.cards.size(); ++c) {
            Image& card = row.node->Add<Image>(name + "Card" + std::to_string(c + 1), CardUI::kBack);
            // Five cards at a pitch of 0.142 end at 0.01 + 0.568 + 0.138 = 0.716, just short of
            // the win text at 0.72.
            const float left = 0.01f + 0.142f * static_cast<float>(c);
            Anchor(card, {left, 0.06f}, {left + 0.138f, 0.94f});
            card.preserveAspect = true;
            row.cards[c] = &card;
        }
        row.win = &SmallText(*row.node, name + "Win", kWinSize, Theme::kGold);
        Anchor(*row.win, {0.72f, 0}, {1, 1});
        rows_.push_back(row);
    }
    // Matches the initial laidOut_ of 1 and hides the extra hands until Refresh finds more. It
    // needs all the nodes made above.
    Layout(1);
}

HandsPanel::~HandsPanel() = default;

// While the player can still choose, the panel previews the choice; from the deal on it keeps to
// the count the round is played with.
int32_t HandsPanel::ShownHands() const {
    return round_->State() == GameState::CAN_DEAL ? round_->ChosenHandCount() : round_->HandCount();
}

void HandsPanel::Place(const Placement& placement) {
    // An unchanged placement costs nothing, so this may be called repeatedly.
    if (placement == placement_) return;
    placement_ = placement;
    Layout(laidOut_);
}

// Places the paytable, the choice column and the rows for `hands` hands in the current placement.
// Both Place and Refresh come through here, and laidOut_ remembers the count for them.
void HandsPanel::Layout(int32_t hands) {
    laidOut_ = hands;
    const bool several = hands > 1;
    const Placement& p = placement_;
    const bool beside = several && !p.stacked;
    payPanel_->SetAnchors({0, p.payTop}, {beside ? kPaySplit : kPayRight, p.payBottom});
    payPanel_->sizeDelta = {0, 0};
    Anchor(*choiceColumn_, {kPayRight + 0.01f, p.payTop}, {1, p.payBottom});
    if (p.stacked) {
        Anchor(*area_, {0, p.handsTop}, {1, p.handsBottom});
    } else {
        Anchor(*area_, {kPaySplit + 0.01f, p.payTop}, {kPayRight, p.payBottom});
    }
    area_->active = several;
    // The max keeps a count of 0 from wrapping round to a huge unsigned number.
    const size_t extra = static_cast<size_t>(std::max(hands - 1, 0));
    // Stacked hands take the full width: two columns at most.
    const size_t columns = p.stacked ? (extra > 4 ? 2 : 1) : extra > 4 ? 3 : extra > 2 ? 2 : 1;
    // Rounds up: nine extra hands make 3 lines in three columns, or 5 lines in two when stacked.
    // With no extra hand it stays 1, since it divides below.
    const size_t lines = extra == 0 ? 1 : (extra + columns - 1) / columns;
    for (size_t h = 0; h < rows_.size(); ++h) {
        Node& row = *rows_[h].node;
        row.active = h < extra;
        // Rows fill from left to right, then down. In three columns h = 4 is the middle cell: x =
        // 1/3, y = 1/3.
        const float x = static_cast<float>(h % columns) / static_cast<float>(columns);
        const float y = static_cast<float>(h / columns) / static_cast<float>(lines);
        const float w = 1.0f / static_cast<float>(columns);
        const float rowHeight = 0.8f / static_cast<float>(lines);
        // The caption has the top tenth of the area and the double-up note the bottom tenth, so
        // the lines share the 0.8 between them.
        row.SetAnchors({x, 0.1f + y * 0.8f}, {x + w, 0.1f + y * 0.8f + rowHeight});
        rows_[h].win->fontSize = p.stacked ? kStackedWinSize : kWinSize;
        row.sizeDelta = {-4, -4};
    }
    caption_->SetText(several ? "x" + std::to_string(hands) + " HANDS - PAYS PER HAND" : "");
}

void HandsPanel::Refresh() {
    const GameState state = round_->State();
    // A new deal stops a win sequence still running, which would otherwise go on lighting rows in
    // the new round.
    if (state == GameState::DEALING) {
        tasks_.CancelAll();
        lit_ = 0;
    }
    const int32_t chosen = round_->ChosenHandCount();
    for (size_t i = 0; i < choice.size(); ++i) {
        choice[i]->interactable = state == GameState::CAN_DEAL;
        choice[i]->picture = kHandCounts[i] == chosen ? TablePictures::kGoldButton : TablePictures::kButton;
    }
    const int32_t hands = ShownHands();
    if (hands != laidOut_) Layout(hands);
    // Layout has hidden the whole area for a single hand, so there is nothing to fill.
    if (hands < 2) return;
    // The last round's hands while the choice is still theirs.
    static const std::vector<std::array<Card, 5>> kNoHands;
    static const std::vector<MultiHand::HandWin> kNoWins;
    // When the player picks another count after a round, that round's hands no longer match the
    // rows, so backs are shown instead.
    const bool lastRound = round_->HandCount() == hands;
    const std::vector<std::array<Card, 5>>& extras = lastRound ? round_->ExtraHands() : kNoHands;
    const std::vector<MultiHand::HandWin>& wins = lastRound ? round_->HandWins() : kNoWins;
    const std::array<Card, 5> main = cards_->GetCards();
    // Wins are divided by this to show credits: a win of 50 at denomination 5 reads "WIN 10". The
    // floor of 1 avoids a division by zero.
    const uint64_t denomination = std::max<uint64_t>(round_->data.savedDenomination, 1);
    for (size_t h = 0; h + 1 < static_cast<size_t>(hands) && h < rows_.size(); ++h) {
        Row& row = rows_[h];
        for (size_t c = 0; c < row.cards.size(); ++c) {
            // Extra hands the round already holds are drawn face up; otherwise the row shows
            // backs, with the held main cards while the player can draw.
            if (h < extras.size()) {
                row.cards[c]->picture = Face(extras[h][c]);
            } else {
                const bool held = state == GameState::CAN_DRAW && main[c].HasHold;
                row.cards[c]->picture = held ? Face(main[c]) : CardUI::kBack;
            }
        }
        // The first entry in the wins is the main hand's, so row h reads entry h + 1. A hand that
        // won nothing stays dark when its turn comes.
        const bool lit = h < lit_ && h + 1 < wins.size() && wins[h + 1].win > 0;
        row.background->color = lit ? kLitRow : kRow;
        row.win->SetText(lit ? "WIN " + std::to_string(wins[h + 1].win / denomination) : "");
    }
}

// Starts with all rows dark. With fewer than two wins there is no extra hand to light.
void HandsPanel::ShowWins() {
    lit_ = 0;
    Refresh();
    if (round_->HandWins().size() < 2) return;
    tasks_.Start(WinsRoutine(this), "HandsPanel ShowWins");
}

platform::Task<> HandsPanel::WinsRoutine(HandsPanel* self) {
    // With three wins it runs twice and ends at lit_ = 2, one for each extra hand. The size is
    // read again after each wait.
    while (self->lit_ + 1 < self->round_->HandWins().size()) {
        co_await platform::Wait(kWinStep);
        ++self->lit_;
        self->Refresh();
    }
}

}  // namespace orv
