/*
 * Manages a row of card slots: it fills them from the deck, starts their turns and passes taps on
 * to the table. The slots show the pictures and run the animations, while this code decides which
 * slot acts and when. New cards must be set before a turn starts, since the turn reveals the face
 * stored last. The turning routines run as tasks, and the one-by-one turn keeps its place in
 * currentCardIndex, so OnEnable cancels the tasks and resets the index together.
 */
#include "table/CardHandler.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "platform/runtime/WaitAwaiter.h"
#include "round/TableRound.h"
#include "table/GamePlayManager.h"

namespace orv {

CardHandler::CardHandler(std::span<platform::ui::Node* const, 5> slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
        // The slot keeps a pointer to this handler and its click handlers capture the slot's own
        // address, so neither may move.
        cardSlots.push_back(std::make_unique<CardUI>(*slots[i], static_cast<int>(i), *this));
    }
}

CardHandler::~CardHandler() = default;

Card CardHandler::DrawCard() {
    if (std::optional<Card> card = deck.Draw()) return *card;
    // Five slots never empty a deck of 52; refill rather than show a hole.
    platform::Log::Error("[CardHandler] deck ran out; reshuffled");
    deck.InitDeck(0);
    return *deck.Draw();
}

void CardHandler::SetShowCardInfo(int) {
    for (auto& slot : cardSlots) {
        if (slot->card.HasHold) continue;
        // SetCard changes only the stored face, so without this an open slot would go on showing
        // the old card.
        if (slot->isOpen()) slot->SetBackImage();
        slot->SetCard(DrawCard(), false);
    }
}

void CardHandler::SetDoubleDownNewCards() {
    for (auto& slot : cardSlots) slot->SetCard(DrawCard(), true);
}

void CardHandler::ShowCards(double delay, std::function<void()> completion) {
    tasks_.Start(ShowCardsRoutine(this, delay, std::move(completion)), "CardHandler ShowCards");
}

platform::Task<> CardHandler::ShowCardsRoutine(CardHandler* self, double delay, std::function<void()> completion) {
    while (self->currentCardIndex < static_cast<int32_t>(self->cardSlots.size())) {
        CardUI& slot = *self->cardSlots[static_cast<size_t>(self->currentCardIndex)];
        // Advanced before the hold check, or a held card would make the loop repeat on the same
        // slot.
        ++self->currentCardIndex;
        if (slot.card.HasHold) continue;
        if (self->gamePlayManager) self->gamePlayManager->PlaySound("cardOverTurn");
        slot.PerformFlip();
        // The wait also follows the last turn: with two cards held and a delay of 0.1, turns start
        // at 0, 0.1 and 0.2 and the completion runs at 0.3.
        co_await platform::Wait(delay);
    }
    // Reset before the completion, which may start the next ShowCards; that would otherwise begin
    // past the last slot and turn nothing.
    self->currentCardIndex = 0;
    if (completion) completion();
}

void CardHandler::OpenNotOpenedCards(double delay, std::function<void()> onCompletion) {
    tasks_.Start(OpenRoutine(this, delay, std::move(onCompletion)), "CardHandler OpenNotOpenedCards");
}

platform::Task<> CardHandler::OpenRoutine(CardHandler* self, double delay, std::function<void()> onCompletion) {
    co_await platform::Wait(delay);
    std::vector<CardUI*> closed;
    for (auto& slot : self->cardSlots) {
        if (!slot->isOpen()) closed.push_back(slot.get());
    }
    // With no card to turn, no flip would ever count down to the callback, so it is called here.
    if (closed.empty()) {
        if (onCompletion) onCompletion();
        co_return;
    }
    // The routine ends while the flips are still running, so the count and the callback are shared
    // with them. The count starts at its full value, so an early finish cannot trigger the
    // callback too soon.
    auto remaining = std::make_shared<size_t>(closed.size());
    auto done = std::make_shared<std::function<void()>>(std::move(onCompletion));
    for (CardUI* slot : closed) {
        slot->PerformFlip([remaining, done] {
            if (--*remaining == 0 && *done) (*done)();
        });
    }
}

void CardHandler::CloseAllCards() {
    for (auto& slot : cardSlots) slot->SetBackImage();
}

void CardHandler::ResetHeldStated() {
    for (auto& slot : cardSlots) slot->ResetHeldStated();
}

std::array<Card, 5> CardHandler::GetCards() const {
    std::array<Card, 5> cards;
    for (size_t i = 0; i < cards.size(); ++i) cards[i] = cardSlots[i]->card;
    return cards;
}

Hand CardHandler::CheckHand(GameState gameState, int32_t index, int32_t DoubleDownsInARow) const {
    return TableRound::Evaluate(GetCards(), gameState, index, DoubleDownsInARow);
}

void CardHandler::OnCardClicked(const CardUI& card) {
    if (gamePlayManager) gamePlayManager->OnDoubleDownCardClicked(card.Position());
}

void CardHandler::SetCards(std::span<const Card> cards) {
    stackedCards.assign(cards.begin(), cards.end());
    deck.SetCardsOnTopOfDeck(cards);
}

void CardHandler::SetDoubleDownCardsForDebugger(std::span<const Card, 5> cards) {
    PutCards(cards, true);
    if (gamePlayManager) gamePlayManager->OnCardsChanged();
}

void CardHandler::PutCards(std::span<const Card, 5> cards, bool doubleUp) {
    for (size_t i = 0; i < cards.size(); ++i) {
        CardUI& slot = *cardSlots[i];
        slot.SetCard(cards[i], doubleUp);
        // Double-up cards get no face here, and their hold marker is left alone; the first slot is
        // opened after the loop.
        if (doubleUp) continue;
        slot.SetFrontImage();
        slot.card.HasHold = cards[i].HasHold;
        slot.heldLabel->active = cards[i].HasHold;
    }
    if (doubleUp) cardSlots[0]->SetFrontImage();
}

void CardHandler::OnEnable() {
    tasks_.CancelAll();
    currentCardIndex = 0;
    for (auto& slot : cardSlots) {
        slot->OnEnable();
        // Drops the callback of an abandoned turn so that it cannot run later.
        slot->cardFlipAnimCompletion = {};
    }
}

}  // namespace orv
