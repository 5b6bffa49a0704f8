#pragma once
#include <string>
#include <vector>

#include "gameui/Theme.h"
#include "platform/ui/Color.h"
#include "platform/ui/Vec2.h"

namespace orv {

class SingleIAPHandler;

namespace platform::ui {
class Button;
class Node;
class Text;
}  // namespace platform::ui

// The store's card look, shared by the store view and the store and sale popups: bold
// labels, the framed tinted card face, the buy button with the price on it, and the coin
// pack cards of the regular catalogue.
class StoreCards {
public:
    struct Pack {
        std::string productId;
        std::string tag;  // a ribbon such as "BEST VALUE"; empty for none
    };
    static constexpr platform::ui::Color kGold = Theme::kGold;
    static constexpr platform::ui::Vec2 kPackSize{178, 250};

    // The packs the store sells, smallest first.
    static const std::vector<Pack>& Packs();
    // The note under the packs.
    static std::string NoteText(bool payingUser);

    static platform::ui::Text& Label(platform::ui::Node& parent, const std::string& name, const std::string& text, int size,
                                     platform::ui::Color color = platform::ui::Color::White());
    // The card's coin amount in bold gold at `size`, drawn over the card's other parts.
    static platform::ui::Text& AmountLabel(SingleIAPHandler& card, int size);
    // The framed face of a card, tinted.
    static void Face(platform::ui::Node& card, platform::ui::Color tint);
    // The card's buy button ("<card>Buy") with the card's price label drawn on it.
    static platform::ui::Button& BuyButton(SingleIAPHandler& card, platform::ui::Vec2 anchor, platform::ui::Vec2 position,
                                           platform::ui::Vec2 size);
    // The card of Packs()[index] named `name` (buy button `name`+"Buy"), tinted by its place in the row.
    static SingleIAPHandler& PackCard(platform::ui::Node& parent, const std::string& name, size_t index);
};

}  // namespace orv
