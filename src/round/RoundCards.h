#pragma once
#include <array>
#include <span>
#include <vector>

#include "rules/Card.h"
#include "rules/Deck.h"

namespace orv {

// The table's five cards as the round deals, holds and reads them; a card's HasHold is its
// hold. The table's card row implements it on screen, a test or a replay with plain cards.
class RoundCards {
public:
    virtual ~RoundCards() = default;

    virtual Deck& RoundDeck() = 0;
    // The cards a tester put on top of the deck since it was last built.
    virtual std::vector<Card>& StackedCards() = 0;
    virtual std::array<Card, 5> GetCards() const = 0;
    // Each card that is not held is replaced by the deck's next card.
    virtual void SetShowCardInfo(int ShowCardIndex) = 0;
    // Five new cards for a double-up, the dealer's first.
    virtual void SetDoubleDownNewCards() = 0;
    virtual void ResetHeldStated() = 0;
    // The cards as a saved round left them, holds included (a double-up's with only the
    // dealer's face shown).
    virtual void PutCards(std::span<const Card, 5> cards, bool doubleUp) = 0;
};

}  // namespace orv
