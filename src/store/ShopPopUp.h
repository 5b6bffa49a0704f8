#pragma once
#include <vector>

#include "gameui/BasePopUp.h"

namespace orv {

class ShopPanelBonusButton;
class SingleIAPHandler;
class StorePackGrid;

namespace platform::ui {
class Text;
}

// The store as a popup over the lobby: the six coin packs, the store's bonus button and the
// note on coin value and ads, which each opening words for the player's payer status.
//
// Stable node names: "ShopPopUp", "ShopPack1".."ShopPack6" (with "ShopPackNBuy"),
// "ShopBonus", "ShopNote", "ShopClose".
class ShopPopUp : public BasePopUp {
public:
    ShopPopUp();
    ~ShopPopUp() override;

    inline static ShopPopUp* instance = nullptr;

    // Refreshes the packs' prices and the note.
    void OnShow() override;

    platform::ui::Text* bottomLabel = nullptr;
    ShopPanelBonusButton* bonusButton = nullptr;
    std::vector<SingleIAPHandler*> packs;

protected:
    // Landscape: one row of six packs; portrait: a narrower, taller panel with two rows.
    void ArrangeChildren(platform::ui::UiContext& ctx) override;

private:
    StorePackGrid* grid_ = nullptr;
};

}  // namespace orv
