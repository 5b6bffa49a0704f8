/*
 * Builds the full store view inside the lobby and keeps it current. The constructor creates the
 * nodes once: a top bar, two offer cards, a video card, the pack grid and a note; it then hands
 * the lobby its visibility controller and balance label. ArrangeChildren measures the room and
 * lets one of two arrangements place those same nodes. Refresh rewrites prices, offers and note at
 * each opening, while Update follows the coin balance frame by frame.
 */
#include "store/StorePanel.h"

#include <algorithm>

#include "gameui/SafeAreaResizer.h"
#include "lobby/MainMenuSceneController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Stack.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "store/IAPTimer.h"
#include "store/ShopPanelBonusButton.h"
#include "store/SingleIAPHandler.h"
#include "store/RVPresentCard.h"
#include "store/StoreCards.h"
#include "store/StorePackGrid.h"

namespace orv {

using namespace platform::ui;

namespace {
constexpr Color kGold = StoreCards::kGold;
constexpr Color kBack = Color::FromBytes(30, 12, 52);
constexpr float kTopBarHeight = 92;
constexpr Vec2 kOfferSize{540, 160};
constexpr float kPackSpacing = 14;
constexpr float kSideMargin = 40;
// Portrait: the top bar is scaled to this width in its units (room for the back button and the
// balance at the left, the bonus at the right), with the title in a row of its own under it,
// and the offers and pack rows stack in a column of this size scaled to the room below.
constexpr float kPortraitBarWidth = 860;
constexpr float kPortraitTitleRow = 80;
constexpr Vec2 kPortraitContent{580, 1132};
constexpr float kPortraitGap = 24;
}  // namespace

StorePanel::StorePanel(MainMenuSceneController& lobby) : Node("StorePanel"), lobby_(lobby) {
    Stretch();
    Image& back = Add<Image>("StoreBackground");
    back.Stretch();
    back.color = kBack;
    back.raycastTarget = true;

    area_ = &Add<Node>("StoreSafeArea");
    SafeAreaResizer safeArea;
    safeArea.panel = area_;
    safeArea.verticalSafeAreaMultiplier = 1;  // the bar and the note stay clear of notch and home strip
    safeArea.Start();
    // This sets storeCashLabel, so it must run before the lobby is given that label and before the
    // first Refresh writes to it.
    BuildTopBar(*area_);

    content_ = &area_->Add<Node>("StoreContent");
    offerRow_ = &content_->Add<Stack>("StoreOffers", Stack::Direction::Horizontal);
    offerRow_->mainAlign = Stack::Align::Center;
    offerRow_->expandCross = false;
    offers_.dailyIAP = &BuildOffer(*offerRow_, "DailyOffer", "DAILY OFFER");
    offers_.weeklyIAP = &BuildOffer(*offerRow_, "WeeklyOffer", "WEEKLY SPECIAL");

    rvCard_ = &content_->Add<RVPresentCard>("StoreRVCard");

    packGrid_ = &content_->Add<StorePackGrid>("StorePacks", "StorePack", kPackSpacing);
    packGrid_->rowSpacing = kPortraitGap;
    packs_ = packGrid_->Packs();

    note_ = &StoreCards::Label(*content_, "StoreNote", "", 18, Color::White().WithAlpha(0.75f));
    note_->bold = false;
    note_->hAlign = Text::HAlign::Center;

    visibility_ = std::make_unique<StoreVisibilityController>(*this);
    visibility_->onOpen = [this] { Refresh(); };
    lobby_.storeCashLabel = storeCashLabel;
    lobby_.SetStoreView(visibility_.get());
    // Refresh runs only at construction and on opening, so a purchase made while the store is open
    // needs this to reword the note at once.
    purchase_ = EventManager::OnIAPPurchase.Subscribe(this, [this](const std::string&) {
        note_->SetText(StoreCards::NoteText(DataManager::isPayingUser()));
    });
    Refresh();
}

StorePanel::~StorePanel() {
    // The lobby holds plain pointers into this panel. They are cleared only if it still uses this
    // panel's controller, so a panel that has since replaced this one keeps its registration.
    if (lobby_.storeVisibilityController == visibility_.get()) {
        lobby_.SetStoreView(nullptr);
        lobby_.storeCashLabel = nullptr;
    }
}

void StorePanel::BuildTopBar(Node& parent) {
    Node& bar = parent.Add<Node>("StoreTopBar");
    bar_ = &bar;

    Button& backButton = bar.Add<Button>("StoreBack", "Button_Blue");
    backButton.type = Image::Type::Sliced;
    backButton.borderScale = 0.5f;
    backButton.Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {64, 60});
    backButton.AddClickHandler([this] { lobby_.HandleStoreBackButtonAction(); });
    Image& arrow = backButton.Add<Image>("StoreBackArrow", "Lobby_Arrow");
    arrow.preserveAspect = true;
    arrow.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {34, 34});
    // The negative x scale mirrors the lobby's arrow picture so that it serves as a back arrow.
    arrow.scale = {-1, 1};

    Image& box = bar.Add<Image>("StoreBalanceBox", "Lobby_BalanceBox");
    box.type = Image::Type::Sliced;
    box.borderScale = 0.6f;
    // Starts at 80, which leaves 16 after the 64 wide back button, and ends at 370. With the 220
    // wide bonus slot at the other end, the 860 unit portrait bar has only 270 left between them,
    // too little for the 360 wide title.
    box.Place({0, 0.5f}, {0, 0.5f}, {80, 0}, {290, 60});
    Image& coin = box.Add<Image>("StoreBalanceCoin", "Icon_Coin");
    coin.Place({0, 0.5f}, {0, 0.5f}, {8, 0}, {46, 46});
    storeCashLabel = &StoreCards::Label(box, "StoreCashLabel", "", 28, kGold);
    storeCashLabel->hAlign = Text::HAlign::Center;
    // The left inset clears the coin, which ends at 8 + 46 = 54, by 4 more units.
    storeCashLabel->Stretch(58, 0, 14, 0);

    title_ = &StoreCards::Label(bar, "StoreTitle", "COIN STORE", 40, kGold);
    title_->hAlign = Text::HAlign::Center;
    Text& badge = StoreCards::Label(bar, "AdFreeBadge", "AD-FREE", 15, Color::FromBytes(120, 255, 140));
    badge.hAlign = Text::HAlign::Center;
    adFreeBadge_ = &badge;
    adFree_ = std::make_unique<PayingUserElementEnabler>(badge);

    bonusButtonSlot = &bar.Add<Node>("StoreBonusButtonSlot");
    bonusButtonSlot->Place({1, 0.5f}, {1, 0.5f}, {0, 0}, {220, 64});
    // With no popup passed, Start leaves the button's coin flight fields as they are.
    ShopPanelBonusButton& bonus = ShopPanelBonusButton::AddTo(*bonusButtonSlot, "StoreBonus", nullptr);
    bonus.Stretch(0, 6, 0, 6);
    bonus.Start();
}

// Builds an offer card without a product, so its price and coins stay blank until the offers are
// set up in Refresh. It also fills the card's optional pointers (percentageLabel, coin2Amount and
// timer), which the pack cards can do without. The name picks the tint as well as naming the child
// nodes: anything but "DailyOffer" gets the second colour.
SingleIAPHandler& StorePanel::BuildOffer(Node& parent, const std::string& name, const std::string& title) {
    SingleIAPHandler& card = parent.Add<SingleIAPHandler>(name);
    card.sizeDelta = kOfferSize;
    StoreCards::Face(card, name == "DailyOffer" ? Color::FromBytes(20, 120, 140) : Color::FromBytes(110, 50, 180));
    Text& heading = StoreCards::Label(card, name + "Title", title, 22, kGold);
    heading.Place({0, 0}, {0, 0}, {22, 12}, {300, 30});

    Image& badge = card.Add<Image>(name + "BonusBadge", "Button_Red");
    badge.type = Image::Type::Sliced;
    badge.borderScale = 0.45f;
    badge.Place({0, 0}, {0, 0}, {22, 52}, {112, 84});
    card.percentageLabel = &StoreCards::Label(badge, name + "Bonus", "", 22);
    card.percentageLabel->hAlign = Text::HAlign::Center;
    card.percentageLabel->lineSpacing = 0.9f;
    card.percentageLabel->Stretch();

    StoreCards::AmountLabel(card, 34).Place({0, 0}, {0, 0}, {150, 44}, {210, 44});
    card.coin2Amount = &StoreCards::Label(card, name + "Before", "", 20, Color::White().WithAlpha(0.6f));
    card.coin2Amount->Place({0, 0}, {0, 0}, {150, 88}, {120, 26});
    Image& strike = card.Add<Image>(name + "Strike");
    strike.color = Color::FromBytes(255, 80, 80);
    // Centred on the "before" amount: that label starts at 88 and is 26 high, so its middle is at
    // 88 + 13 = 101. The width is fixed and does not follow the length of the text.
    strike.Place({0, 0}, {0, 0.5f}, {146, 101}, {84, 3});

    Text& ends = StoreCards::Label(card, name + "EndsIn", "ENDS IN", 16, Color::White().WithAlpha(0.8f));
    ends.Place({0, 0}, {0, 0}, {150, 118}, {80, 26});
    card.timer = &card.Add<IAPTimer>(name + "Timer");
    // Begins where the "ENDS IN" label stops, at 150 + 80 = 230, so the two read as one line.
    card.timer->Place({0, 0}, {0, 0}, {230, 118}, {140, 26});
    card.timer->label->bold = true;
    card.timer->label->vAlign = Text::VAlign::Middle;
    card.timer->label->color = Color::FromBytes(255, 236, 170);

    StoreCards::BuyButton(card, {1, 0.5f}, {-96, 8}, {150, 60});
    return card;
}

void StorePanel::ArrangeChildren(UiContext&) {
    // The safe area's anchors are the resizer's; the margins keep the cards off the edges.
    area_->SetOffsets({kSideMargin, 0}, {-kSideMargin, 0});
    // The anchors' share of the panel plus sizeDelta, which carries the margins: with anchors
    // spanning a 1280 by 720 panel, the room is 1200 by 720. A square room counts as landscape.
    const Vec2 room = (area_->anchorMax - area_->anchorMin) * Size() + area_->sizeDelta;
    if (room.y > room.x) ArrangePortrait(room);
    else ArrangeLandscape(room);
}

// Sets again whatever ArrangePortrait changes, including the bar's scale and the row direction, so
// nothing of the upright layout is left after the screen turns. A property newly set in one
// arrangement needs its counterpart in the other.
void StorePanel::ArrangeLandscape(Vec2 room) {
    bar_->SetAnchors({0, 0}, {1, 0});
    bar_->pivot = {0.5f, 0};
    bar_->anchoredPosition = {0, 0};
    bar_->sizeDelta = {0, kTopBarHeight};
    bar_->scale = {1, 1};
    title_->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -6}, {360, 50});
    adFreeBadge_->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 28}, {200, 20});

    // A screen wider or taller than the layout's grows the cards into the room.
    const Vec2 natural{1180, 520};
    // The tighter direction decides, and the result never drops below 1. A room of 1800 by 1000
    // allows 1780 / 1180 = 1.51 across and 908 / 560 = 1.62 down, so the cards grow by 1.51.
    const float grow = std::max(1.0f, std::min((room.x - 20) / natural.x, (room.y - kTopBarHeight) / (natural.y + 40)));
    // Moving the centre down by half the bar's height centres the content in the space below the
    // bar.
    content_->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, kTopBarHeight / 2}, natural);
    content_->scale = {grow, grow};
    offerRow_->direction = Stack::Direction::Horizontal;
    offerRow_->spacing = 28;
    offerRow_->Place({0.5f, 0}, {0.5f, 0}, {0, 0}, {natural.x, kOfferSize.y});

    rvCard_->active = false;
    packGrid_->stacked = false;
    // The packs run from 200 to 450 of the 520 high content, which leaves 40 before the 30 high
    // note at the bottom.
    packGrid_->Place({0.5f, 0}, {0.5f, 0}, {0, kOfferSize.y + 40}, {natural.x, StoreCards::kPackSize.y});

    note_->wrap = false;
    note_->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {1000, 30});
}

void StorePanel::ArrangePortrait(Vec2 room) {
    bar_->SetAnchors({0.5f, 0}, {0.5f, 0});
    bar_->pivot = {0.5f, 0};
    bar_->anchoredPosition = {0, 0};
    const float barScale = room.x / kPortraitBarWidth;
    bar_->sizeDelta = {kPortraitBarWidth, kTopBarHeight};
    bar_->scale = {barScale, barScale};
    // Anchored to the bar's lower edge, the title takes 4 to 54 below it and the badge 54 to 74,
    // inside the 80 unit title row. Both are children of the bar and so shrink or grow with it.
    title_->Place({0.5f, 1}, {0.5f, 0}, {0, 4}, {360, 50});
    adFreeBadge_->Place({0.5f, 1}, {0.5f, 0}, {0, 54}, {200, 20});

    // The bar is scaled, so the height it takes from the room must be scaled too: in a room 580
    // wide, 172 * 580 / 860 = 116.
    const float top = (kTopBarHeight + kPortraitTitleRow) * barScale;
    const float fit = std::min(room.x / kPortraitContent.x, (room.y - top) / kPortraitContent.y);
    // A taller screen spreads the column: a third of the spare room above the offers, a third
    // between them and the packs, a third under the note.
    const float extra = std::max(0.0f, room.y - top - kPortraitContent.y * fit) / fit;
    content_->Place({0.5f, 0}, {0.5f, 0}, {0, top}, {kPortraitContent.x, kPortraitContent.y + extra});
    content_->scale = {fit, fit};
    const float offersHeight = kOfferSize.y * 2 + kPortraitGap;
    offerRow_->direction = Stack::Direction::Vertical;
    offerRow_->spacing = kPortraitGap;
    offerRow_->Place({0.5f, 0}, {0.5f, 0}, {0, extra / 3}, {kOfferSize.x, offersHeight});

    // The video offer has room here, under the offers.
    rvCard_->active = true;
    // extra / 2 lies midway between the offers' extra / 3 and the packs' extra * 2 / 3, so the
    // gaps above and below this card each grow by extra / 6. With 300 spare the offers move down
    // by 100, this card by 150 and the packs by 200.
    rvCard_->Place({0.5f, 0}, {0.5f, 0}, {0, extra / 2 + offersHeight + kPortraitGap}, RVPresentCard::kSize);
    const float cardBottom = offersHeight + kPortraitGap + RVPresentCard::kSize.y;
    packGrid_->stacked = true;
    // As in the popup, ContentSize depends on stacked, so the flag is set first.
    packGrid_->Place({0.5f, 0}, {0.5f, 0}, {0, extra * 2 / 3 + cardBottom + 36}, packGrid_->ContentSize());

    note_->wrap = true;
    // Lifted from the bottom edge by the last third of the spare height, which the content's own
    // height includes.
    note_->Place({0.5f, 1}, {0.5f, 1}, {0, -extra / 3}, {kPortraitContent.x - 20, 50});
}

void StorePanel::Refresh() {
    // packs_ holds the grid's cards in catalogue order, so the index pairs each card with its
    // product.
    for (size_t i = 0; i < packs_.size(); ++i) packs_[i]->Setup(StoreCards::Packs()[i].productId);
    offers_.SetupCards();
    note_->SetText(StoreCards::NoteText(DataManager::HasInstance() && DataManager::isPayingUser()));
    RefreshBalance();
}

void StorePanel::Update(float deltaTime, float unscaledDeltaTime) {
    Node::Update(deltaTime, unscaledDeltaTime);
    RefreshBalance();
}

void StorePanel::RefreshBalance() {
    const uint64_t coins = DataManager::HasInstance() ? DataManager::Instance().Data.backend.userData.TotalCoins : 0;
    // Called every frame, so the text is formatted and set only when the balance differs from the
    // one last shown.
    if (coins == shownCoins_) return;
    shownCoins_ = coins;
    // The lobby's formatter is optional; without it the balance appears as plain digits.
    storeCashLabel->SetText(lobby_.services.formatCash ? lobby_.services.formatCash(coins) : std::to_string(coins));
}

}  // namespace orv
