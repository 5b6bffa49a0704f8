#pragma once
#include <string>
#include <vector>

#include "rules/Card.h"

namespace orv {

namespace platform::ui {
class PictureRegistry;
}

// Finds the picture of a card by its constructed name.
class CardAssetManager {
public:
    // `registry` holds the drawn pictures searched after `cardFaces`; it must outlive the manager.
    explicit CardAssetManager(const platform::ui::PictureRegistry* registry);
    ~CardAssetManager();
    CardAssetManager(const CardAssetManager&) = delete;
    CardAssetManager& operator=(const CardAssetManager&) = delete;

    std::string GetCardAsset(const Card& card, bool isDoubleDownNow) const;
    std::string GetCardAsset(bool isDoubleDownNow, Suit cardSuit, int32_t cardNumber) const;
    // "Card_A_Spades", "Card_7s_Hearts", "Card_2s_W_Hearts" (a deuce of a deuces-wild
    // variant outside the double-up), "Card_Joker".
    static std::string ConstructSpriteName(bool isDoubleDownNow, Suit cardSuit, int32_t cardNumber);
    // The first picture whose name contains `spriteName`: in cardFaces, then in the
    // registry; empty (and an error logged) when there is none.
    std::string GetCardAssetWithString(const std::string& spriteName) const;

    inline static CardAssetManager* instance = nullptr;

    std::vector<std::string> cardFaces;

private:
    const platform::ui::PictureRegistry* registry_;
};

}  // namespace orv
