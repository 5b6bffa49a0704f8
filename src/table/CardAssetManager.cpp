/*
 * Turns a card into the name of a picture that exists. A name is first constructed from rank, suit
 * and the current variant, then looked up as part of the longer names in `cardFaces` and the
 * registry. The latest manager constructed is reachable through `instance`.
 */
#include "table/CardAssetManager.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/ui/CardPainter.h"
#include "platform/ui/PictureRegistry.h"
#include "playerdata/Utils.h"

namespace orv {

CardAssetManager::CardAssetManager(const platform::ui::PictureRegistry* registry) : registry_(registry) {
    instance = this;
}

CardAssetManager::~CardAssetManager() {
    // An older manager going away must not clear the pointer to a newer one.
    if (instance == this) instance = nullptr;
}

std::string CardAssetManager::GetCardAsset(const Card& card, bool isDoubleDownNow) const {
    return GetCardAsset(isDoubleDownNow, card.CardSuit, card.CardNumber);
}

std::string CardAssetManager::GetCardAsset(bool isDoubleDownNow, Suit cardSuit, int32_t cardNumber) const {
    return GetCardAssetWithString(ConstructSpriteName(isDoubleDownNow, cardSuit, cardNumber));
}

std::string CardAssetManager::ConstructSpriteName(bool isDoubleDownNow, Suit cardSuit, int32_t cardNumber) {
    // Tested before the suit is looked at, since a joker may carry a suit outside 1 to 4.
    if (cardNumber == static_cast<int32_t>(CardNumber::Joker)) return platform::ui::CardPainter::kJokerPicture;
    // The painter's suits run Spades, Hearts, Clubs, Diamonds as the rules' values 1 to 4 do.
    const auto suit = static_cast<platform::ui::CardPainter::Suit>(std::clamp(static_cast<int32_t>(cardSuit), 1, 4) - 1);
    return platform::ui::CardPainter::PictureName(cardNumber, suit, !isDoubleDownNow && Utils::IsDeucesWild());
}

std::string CardAssetManager::GetCardAssetWithString(const std::string& spriteName) const {
    // A substring match, so the order of the list decides: "Card_K_Hearts" is also found in
    // "Custom_Card_K_Hearts_Gold".
    for (const std::string& face : cardFaces) {
        if (face.find(spriteName) != std::string::npos) return face;
    }
    if (registry_) {
        for (const std::string& face : registry_->Names()) {
            if (face.find(spriteName) != std::string::npos) return face;
        }
    }
    platform::Log::Error("[CardAssetManager] GetCardAssetWithString CANNOT FIND SPRITE name: " + spriteName);
    return {};
}

}  // namespace orv
