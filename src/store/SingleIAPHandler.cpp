/*
 * Carries a store card from its labels through the purchase to the coin flight. Setup ties the
 * card to a product and writes its price and coins, and OnClick passes that product to the
 * purchase handler. The outcome does not come back through that call: the purchase event reaches
 * the card through its subscription, and OnPurchased decides whether this card grants.
 */
#include "store/SingleIAPHandler.h"

#include "gameui/PopUpManager.h"
#include "gameui/Utils.h"
#include "online/ConnectivityManager.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "playerdata/EventManager.h"
#include "store/IAPDarkOverlay.h"
#include "store/OrvIAPHandler.h"

namespace orv {

SingleIAPHandler::SingleIAPHandler(std::string name, std::string id) : CoinGranter(std::move(name)), productId(std::move(id)) {
    isCoinGranter = true;
    grantSpawn = this;
    showOverlay = [] {
        if (IAPDarkOverlay::Instance) IAPDarkOverlay::Instance->Show();
    };
    hideOverlay = IAPDarkOverlay::HideInstance;
    checkConnection = &ConnectivityManager::CheckInternetConnectionManualy;
    priceLabel = &Add<platform::ui::Text>(Name() + "Price", "", 26);
    coinAmountLabel = &Add<platform::ui::Text>(Name() + "Coins", "", 30);
    purchase_ = EventManager::OnIAPPurchase.Subscribe(this, [this](const std::string& bought) { OnPurchased(bought); });
    // A card made without an id only logs here, and its labels stay blank until Setup is called
    // with one.
    Setup(productId);
}

void SingleIAPHandler::Setup(const std::string& id) {
    if (id.empty()) {
        platform::Log::Line("[SingleIAPHandler] Setup productId is NULL, GO:" + Name());
        return;
    }
    productId = id;
    const auto price = OrvIAPHandler::Instance ? OrvIAPHandler::Instance->GetProductPriceWithId(id) : std::nullopt;
    // With no handler, or no price for the product, the label is blanked so that an earlier
    // product's price cannot remain.
    priceLabel->SetText(price.value_or(""));
    const auto coins = static_cast<uint64_t>(OrvIAPHandler::CoinAmountOfProduct(id));
    coinAmountLabel->SetText((appendCoinsSprite ? "<sprite=0> " : "") + Utils::FormatAsUSCurrency(coins, false, false, false));
    if (coin2Amount) coin2Amount->SetText(Utils::FormatAsUSCurrency(fakeAmount, false, false, false));
}

void SingleIAPHandler::OnClick() {
    if (showOverlay) showOverlay();
    // An empty checkConnection counts as connected. The overlay is already up, so the offline path
    // has to take it down; otherwise it stays while the purchase runs.
    if (checkConnection && !checkConnection()) {
        if (hideOverlay) hideOverlay();
        return;
    }
    PopUpManager::shouldIgnoreISShowRequest = true;
    if (OrvIAPHandler::Instance) OrvIAPHandler::Instance->PurchaseProductWithId(productId);
}

void SingleIAPHandler::OnPurchased(const std::string& id) {
    // The event reaches every subscribed card, and the store view and the popup can both hold one
    // for the same product, so a card out of sight must not grant as well.
    if (id != productId || !ActiveInHierarchy()) return;
    coinsGranted = static_cast<uint64_t>(OrvIAPHandler::CoinAmountOfProduct(id));
    OnGrant();
}

}  // namespace orv
