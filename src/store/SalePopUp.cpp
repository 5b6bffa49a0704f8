/*
 * Builds the sale offer once and refreshes it at each opening. The constructor lays out a purchase
 * card, fills in its labels and amounts, and then runs the card's setup; OnShow repeats that
 * setup, stamps the time in the player data and saves it. One button leads on to the store popup,
 * the other just closes this one.
 */
#include "store/SalePopUp.h"

#include "gameui/PopUpPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "rewards/Utils.h"
#include "store/ShopPopUp.h"
#include "store/SingleIAPHandler.h"
#include "store/StoreCards.h"
#include "telemetry/AnalyticsEventLogger.h"

namespace orv {

using namespace platform::ui;

SalePopUp::SalePopUp() : BasePopUp("SalePopUp") {
    Image& panel = PopUpPanel::Build(*this, "SalePanel", {640, 440}, "SPECIAL SALE");

    SingleIAPHandler& card = panel.Add<SingleIAPHandler>("SaleOffer", kProductId);
    card.Place({0.5f, 0}, {0.5f, 0}, {0, 80}, {540, 230});
    StoreCards::Face(card, Color::FromBytes(150, 30, 70));
    Image& coin = card.Add<Image>("SaleOfferIcon", "Icon_Coin");
    coin.preserveAspect = true;
    coin.Place({0, 0.5f}, {0.5f, 0.5f}, {90, -10}, {120, 120});
    Text& tag = StoreCards::Label(card, "SaleOfferTag", "LIMITED TIME", 18, Color::FromBytes(255, 236, 170));
    tag.Place({0, 0}, {0, 0}, {190, 18}, {320, 26});

    card.appendCoinsSprite = false;
    StoreCards::AmountLabel(card, 46).Place({0, 0}, {0, 0}, {190, 46}, {320, 56});
    card.coin2Amount = &StoreCards::Label(card, "SaleOfferBefore", "", 22, Color::White().WithAlpha(0.65f));
    card.coin2Amount->Place({0, 0}, {0, 0}, {190, 104}, {140, 28});
    Image& strike = card.Add<Image>("SaleOfferStrike");
    strike.color = Color::FromBytes(255, 80, 80);
    // Centred on the old amount: its label starts at 104 and is 28 high, so the middle is 104 + 14
    // = 118. The width is fixed at 80 and does not follow the text.
    strike.Place({0, 0}, {0, 0.5f}, {186, 118}, {80, 3});
    // Has to be set, like coin2Amount, before the Setup call below; 6000 then reads as 6,000.
    card.fakeAmount = kRegularAmount;
    StoreCards::BuyButton(card, {0, 1}, {340, -44}, {220, 60});
    saleCard = &card;
    card.Setup(kProductId);  // again, for the crossed-out amount

    PopUpPanel::AddButton(panel, "SaleMorePacks", "MORE PACKS", "Button_Blue", -130, 220)
        .AddClickHandler([this] { ShowAllPacks(); });
    escapeButton = &PopUpPanel::AddButton(panel, "SaleClose", "LATER", "Button_Grey", 130, 220);
    escapeButton->AddClickHandler([this] { Show(false); });

    AnalyticsEventLogger::LogSaleButtonTapped();
}

void SalePopUp::OnShow() {
    saleCard->Setup(kProductId);
    DataManager& data = DataManager::Instance();
    // Written before the save, or the file would keep the time of the previous opening.
    data.Data.backend.adPresentation.LastSalePopupShownTime = Utils::CurrentUnixTime();
    data.SaveGameInfo(false, false);
}

void SalePopUp::ShowAllPacks() {
    // The store popup opens first, so the interstitial a closing sale may ask for is held back.
    if (ShopPopUp::instance) ShopPopUp::instance->Show(true);
    Show(false);
}

}  // namespace orv
