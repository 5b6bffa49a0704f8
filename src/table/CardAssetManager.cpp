#include "table/CardAssetManager.h"

#include "platform/log/Log.h"
#include "platform/ui/PictureRegistry.h"
#include "playerdata/Utils.h"
#include "rules/EnumExtensions.h"

namespace orv {

CardAssetManager::CardAssetManager(const platform::ui::PictureRegistry* registry) : registry_(registry) {
    instance = this;
}

CardAssetManager::~CardAssetManager() {
    if (instance == this) instance = nullptr;
}

std::string CardAssetManager::GetCardAsset(const Card& card, bool isDoubleDownNow) const {
    return GetCardAsset(isDoubleDownNow, card.CardSuit, card.CardNumber);
}

std::string CardAssetManager::GetCardAsset(bool isDoubleDownNow, Suit cardSuit, int32_t cardNumber) const {
    return GetCardAssetWithString(ConstructSpriteName(isDoubleDownNow, cardSuit, cardNumber));
}

std::string CardAssetManager::ConstructSpriteName(bool isDoubleDownNow, Suit cardSuit, int32_t cardNumber) {
    if (cardNumber == static_cast<int32_t>(CardNumber::Joker)) return "Card_Joker";
    std::string name = "Card_";
    switch (cardNumber) {
        case 1: name += "A_"; break;
        case 11: name += "J_"; break;
        case 12: name += "Q_"; break;
        case 13: name += "K_"; break;
        default: name += std::to_string(cardNumber) + "s_"; break;
    }
    if (cardNumber == 2 && !isDoubleDownNow && Utils::IsDeucesWild()) name += "W_";
    return name + EnumExtensions::GetDescription(cardSuit);
}

std::string CardAssetManager::GetCardAssetWithString(const std::string& spriteName) const {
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
