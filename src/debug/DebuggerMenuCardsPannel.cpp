/*
 * Lets a tester pick cards by button and hands them to the open table. Button index, card and
 * button name are tied together: CardOf and IndexOf convert between the first two, and Find looks
 * a button up by its index written as text. Taps collect in `cardDeck` in order; SetCards or
 * SetDoubleCards passes them on, and Done then clears the choice and closes the menu. When a
 * hand-over fails, Done is skipped and the choice stays.
 */
#include "debug/DebuggerMenuCardsPannel.h"

#include <algorithm>
#include <array>
#include <string>

#include "debug/DebugWidgets.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "table/CardAssetManager.h"
#include "table/CardHandler.h"
#include "table/GamePlayManager.h"

namespace orv {

using namespace platform::ui;

namespace {
constexpr Vec2 kCardSize{68, 94};
constexpr float kStepX = 74, kStepY = 100;

// Accepts null, so the result of Find can be passed straight in.
Text* LabelOf(Button* button) { return button ? button->FindAs<Text>("Position") : nullptr; }
}  // namespace

DebuggerMenuCardsPannel::DebuggerMenuCardsPannel(Node& panel, std::function<void()> closeMenu)
    : container_(panel.Add<Node>("DebugCardGrid")), closeMenu_(std::move(closeMenu)) {
    container_.Place({0, 0}, {0, 0}, {0, 0}, {kStepX * div, kStepY * 5});
    for (int k = 0; k < kButtons; ++k) {
        const Card card = CardOf(k);
        // The index as text is the name that Find searches for, so the two must keep the same
        // form.
        Button& b = container_.Add<Button>(std::to_string(k),
                                          CardAssetManager::ConstructSpriteName(true, card.CardSuit, card.CardNumber));
        // Suits fill rows 0 to 3, and the jokers end row 4 at the right: index 52 gets column 13 -
        // 2 + 0 = 11, and 53 gets column 12.
        const int column = k < 4 * div ? k % div : div - kJokerButtons + (k - 4 * div);
        const int row = k < 4 * div ? k / div : 4;
        b.Place({0, 0}, {0, 0}, {static_cast<float>(column) * kStepX, static_cast<float>(row) * kStepY}, kCardSize);
        Text& position = b.Add<Text>("Position", "", 40);
        position.bold = true;
        position.hAlign = Text::HAlign::Center;
        position.vAlign = Text::VAlign::Middle;
        position.color = Color::FromBytes(20, 150, 60);
        position.Stretch();
        b.AddClickHandler([this, k] { OnCardClick(k); });
    }
    const float x = kStepX * div + 20;
    DebugWidgets::AddButton(panel, "DebugSetCards", "SET CARDS", {x, 0}, {250, 50}, [this] { SetCards(); });
    DebugWidgets::AddButton(panel, "DebugSetDoubleCards", "SET DOUBLE-UP", {x, 60}, {250, 50}, [this] { SetDoubleCards(); });
    DebugWidgets::AddButton(panel, "DebugEasyDoubleWin", "EASY DOUBLE WIN", {x, 120}, {250, 50},
                            [this] { SetupEasyDoubleDownWin(); });
    DebugWidgets::AddButton(panel, "DebugRoyalFlush", "ROYAL FLUSH", {x, 180}, {250, 50}, [this] { SetStraightRoyalFlush(); });
    DebugWidgets::AddButton(panel, "DebugCleanLabels", "CLEAR", {x, 240}, {250, 50},
                            [this] {
                                // Clears the choice without calling Done, so the menu stays open.
                                cardDeck.clear();
                                CleanLabels();
                            },
                            "Button_Grey");
    DebugWidgets::AddText(panel, "DebugCardsHelp",
                          "Tap cards in order: the last one chosen is dealt into slot 1, the one before into slot 2, "
                          "and so on; cards beyond five come at the draw.",
                          {x, 310}, {250, 190}, 16)
        .wrap = true;
}

Card DebuggerMenuCardsPannel::CardOf(int index) {
    if (index >= 4 * div) return Card::Joker();
    // The remainder is 0 for the last card of a suit, which stands for the king: index 12 gives 13
    // % 13 = 0, so 13 of the first suit. Index 14 gives number 2 and suit 14 / 13 + 1 = 2, the two
    // of hearts.
    const int number = (index + 1) % div;
    return Card(number == 0 ? div : number, static_cast<Suit>(index / div + 1));
}

int DebuggerMenuCardsPannel::IndexOf(const Card& card) {
    // A number above 13 marks a joker. Both joker buttons give equal cards, so the way back leads
    // to the first, 52.
    if (card.CardNumber > div) return 4 * div;
    return (static_cast<int>(card.CardSuit) - 1) * div + card.CardNumber - 1;
}

void DebuggerMenuCardsPannel::OnCardClick(int index) {
    if (index < 0 || index >= kButtons) return;
    const Card card = CardOf(index);
    // Jokers skip both the search and the label: they compare equal, so a search could not tell
    // one tap from another.
    if (index < 4 * div) {
        if (auto it = std::find(cardDeck.begin(), cardDeck.end(), card); it != cardDeck.end()) {
            cardDeck.erase(it);
            if (Text* label = LabelOf(Find(index))) label->SetText("");
            return;
        }
        // Set before the card is added, so the numbering starts at 0.
        if (Text* label = LabelOf(Find(index))) label->SetText(std::to_string(cardDeck.size()));
    }
    cardDeck.push_back(card);
}

CardHandler* DebuggerMenuCardsPannel::Table() {
    // Looked up on each use, since a table may open or close while the panel exists.
    return GamePlayManager::instance ? GamePlayManager::instance->cardHandler : nullptr;
}

bool DebuggerMenuCardsPannel::SetCards() {
    CardHandler* table = Table();
    if (!table) {
        platform::Log::Warning("[DebuggerMenuCardsPannel] No table is open; the deck was not stacked");
        return false;
    }
    table->SetCards(cardDeck);
    Done();
    return true;
}

bool DebuggerMenuCardsPannel::SetDoubleCards() {
    CardHandler* table = Table();
    // The size check also protects the fixed span of five below; chosen cards after the fifth are
    // ignored.
    if (!table || cardDeck.size() < 5) {
        platform::Log::Warning(table ? "[DebuggerMenuCardsPannel] Choose five cards for the double-up, the dealer's first"
                                     : "[DebuggerMenuCardsPannel] No table is open; the double-up cards were not set");
        return false;
    }
    table->SetDoubleDownCardsForDebugger(std::span<const Card, 5>(cardDeck.data(), 5));
    Done();
    return true;
}

bool DebuggerMenuCardsPannel::SetupEasyDoubleDownWin() {
    // Replaces any earlier choice. The first card is the dealer's and the other four are the
    // picks, so a king beats the two whichever is picked.
    cardDeck = {Card(2, Suit::Clubs), Card(13, Suit::Hearts), Card(13, Suit::Clubs), Card(13, Suit::Diamonds),
                Card(13, Suit::Spades)};
    return SetDoubleCards();
}

bool DebuggerMenuCardsPannel::SetStraightRoyalFlush() {
    // Listed in reverse of the slots, because the last card is dealt first: the king lands in slot
    // 0 and the ace in slot 4.
    cardDeck = {Card(1, Suit::Hearts), Card(10, Suit::Hearts), Card(11, Suit::Hearts), Card(12, Suit::Hearts),
                Card(13, Suit::Hearts)};
    return SetCards();
}

void DebuggerMenuCardsPannel::Done() {
    cardDeck.clear();
    CleanLabels();
    if (closeMenu_) closeMenu_();
}

void DebuggerMenuCardsPannel::CleanLabels() {
    for (int k = 0; k < kButtons; ++k) {
        if (Text* label = LabelOf(Find(k))) label->SetText("");
    }
}

Button* DebuggerMenuCardsPannel::Find(int index) const { return container_.FindAs<Button>(std::to_string(index)); }

}  // namespace orv
