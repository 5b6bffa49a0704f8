#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "rules/Card.h"

namespace orv {

namespace platform::ui {
class Button;
class Node;
}  // namespace platform::ui

class CardHandler;

// The testers' cards panel: one button per card (ace to king of Spades, Hearts, Clubs,
// Diamonds, then jokers) to choose cards in order, which then go on top of the open
// table's deck or replace its five double-up cards. The deck deals from the top backwards:
// the last card chosen lands in slot 0, and cards beyond five are drawn at the draw.
class DebuggerMenuCardsPannel {
public:
    static constexpr int32_t div = 13;
    static constexpr int kJokerButtons = 2;
    static constexpr int kButtons = 4 * div + kJokerButtons;

    // Builds the card buttons (in "DebugCardGrid") and the panel's actions in `panel`;
    // `closeMenu` runs after the cards have been handed to the table.
    DebuggerMenuCardsPannel(platform::ui::Node& panel, std::function<void()> closeMenu);

    // The card of button `index`; the button of a card (a joker: the first joker button).
    static Card CardOf(int index);
    static int IndexOf(const Card& card);

    // A normal card is chosen, or unchosen when already chosen; a joker is added on every tap.
    void OnCardClick(int index);
    // The chosen cards on top of the table's deck. False (logged, choice kept) without a table.
    bool SetCards();
    // The first five chosen cards replace the double-up cards (dealer first). False (logged,
    // choice kept) with fewer than five or without a table.
    bool SetDoubleCards();
    // A double-up that every pick wins: two of clubs for the dealer, four kings.
    bool SetupEasyDoubleDownWin();
    // The next deal is king, queen, jack, ten, ace of hearts in slots 0 to 4.
    bool SetStraightRoyalFlush();
    void CleanLabels();
    platform::ui::Button* Find(int index) const;

    std::vector<Card> cardDeck;

private:
    static CardHandler* Table();
    void Done();

    platform::ui::Node& container_;
    std::function<void()> closeMenu_;
};

}  // namespace orv
