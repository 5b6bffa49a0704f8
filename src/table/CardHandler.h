#pragma once
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/runtime/Task.h"
#include "platform/runtime/TaskScope.h"
#include "rules/Card.h"
#include "rules/Deck.h"
#include "rules/Hand.h"
#include "table/CardUI.h"
#include "round/GameState.h"
#include "round/RoundCards.h"

namespace orv {

namespace platform::ui {
class Node;
}

class GamePlayManager;

// The row of five card slots: fills them from the deck, turns them one by one or all at
// once, holds and double-up picks, and the variant's evaluator.
class CardHandler : public RoundCards {
public:
    // Builds one CardUI in each of the five slot nodes.
    explicit CardHandler(std::span<platform::ui::Node* const, 5> slots);
    ~CardHandler() override;
    CardHandler(const CardHandler&) = delete;
    CardHandler& operator=(const CardHandler&) = delete;

    // Each slot that is not held: back shown if open, then a new card from the deck.
    void SetShowCardInfo(int ShowCardIndex = 0) override;
    // Five new cards with the double-up pictures.
    void SetDoubleDownNewCards() override;
    // Turns the cards that are not held one by one, `delay` seconds apart; `completion`
    // runs `delay` after the last turn started (at once when all are held).
    void ShowCards(double delay, std::function<void()> completion);
    // After `delay`, turns every face-down card at once; `onCompletion` when all have turned.
    void OpenNotOpenedCards(double delay, std::function<void()> onCompletion);
    void CloseAllCards();
    void ResetHeldStated() override;
    std::array<Card, 5> GetCards() const override;
    // The double-up comparison in ON_SELECT_DOUBLE, otherwise the current variant's evaluator.
    Hand CheckHand(GameState gameState, int32_t currentCardIndex, int32_t DoubleDownsInARow) const;
    void OnCardClicked(const CardUI& card);
    // Puts `cards` on top of the deck (test scenarios); they stay the deck's stack until the
    // deck is built again.
    void SetCards(std::span<const Card> cards);
    // Slot i gets card i with the double-up pictures; slot 0's face shows at once.
    void SetDoubleDownCardsForDebugger(std::span<const Card, 5> cards);
    Deck& RoundDeck() override { return deck; }
    std::vector<Card>& StackedCards() override { return stackedCards; }
    void PutCards(std::span<const Card, 5> cards, bool doubleUp) override;
    // Stops running turns and resets every slot (table opening).
    void OnEnable();

    std::vector<std::unique_ptr<CardUI>> cardSlots;
    GamePlayManager* gamePlayManager = nullptr;
    Deck deck;
    std::vector<Card> stackedCards;
    int32_t currentCardIndex = 0;

private:
    static platform::Task<> ShowCardsRoutine(CardHandler* self, double delay, std::function<void()> completion);
    static platform::Task<> OpenRoutine(CardHandler* self, double delay, std::function<void()> onCompletion);
    Card DrawCard();

    platform::TaskScope tasks_;
};

}  // namespace orv
