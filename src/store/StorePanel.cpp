/*
 * Builds the coin store as a node tree and keeps it up to date. The constructor lays out the top
 * bar, offer cards, packs and note, then hands a visibility controller to the lobby, which opens
 * and hides the store through it. Refresh runs once at construction and again whenever an open
 * starts, filling the cards, the note and the balance; between opens Update polls the balance. The
 * raw pointers kept here refer to nodes in the panel's own tree, so the destructor takes the
 * lobby's pointers back before that tree goes.
 */
#include "store/StorePanel.h"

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
#include "store/StoreCards.h"

namespace orv {

using namespace platform::ui;

namespace {
constexpr Color kGold = StoreCards::kGold;
constexpr Color kBack = Color::FromBytes(30, 12, 52);
constexpr float kTopBarHeight = 92;
constexpr Vec2 kOfferSize{540, 160};
}  // namespace

StorePanel::StorePanel(MainMenuSceneController& lobby) : Node("StorePanel"), lobby_(lobby) {
    Stretch();
    Image& back = Add<Image>("StoreBackground");
    back.Stretch();
    back.color = kBack;
    back.raycastTarget = true;

    Node& area = Add<Node>("StoreSafeArea");
    area.Stretch(40, 0, 40, 0);
    BuildTopBar(area);

    Node& content = area.Add<Node>("StoreContent");
    // The shift by half the bar's height, 92 / 2 = 46, centres the content in the space the top
    // bar leaves free.
    content.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, kTopBarHeight / 2}, {1180, 520});
    Stack& offers = content.Add<Stack>("StoreOffers", Stack::Direction::Horizontal);
    offers.Place({0.5f, 0}, {0.5f, 0}, {0, 0}, {1180, kOfferSize.y});
    offers.spacing = 28;
    offers.mainAlign = Stack::Align::Center;
    offers.expandCross = false;
    // Both offer pointers must be set before the Refresh at the end of the constructor, which
    // calls SetupCards on them.
    offers_.dailyIAP = &BuildOffer(offers, "DailyOffer", "DAILY OFFER");
    offers_.weeklyIAP = &BuildOffer(offers, "WeeklyOffer", "WEEKLY SPECIAL");

    Stack& packs = content.Add<Stack>("StorePacks", Stack::Direction::Horizontal);
    // The packs begin at 160 + 40 = 200 and end at 450, which leaves 40 free above the note's 30
    // at the bottom of the 520.
    packs.Place({0.5f, 0}, {0.5f, 0}, {0, kOfferSize.y + 40}, {1180, StoreCards::kPackSize.y});
    packs.spacing = 14;
    packs.mainAlign = Stack::Align::Center;
    packs.expandCross = false;
    // packs_ keeps the order of Packs(), because Refresh pairs the two by index; only the node
    // names count from 1.
    for (size_t i = 0; i < StoreCards::Packs().size(); ++i)
        packs_.push_back(&StoreCards::PackCard(packs, "StorePack" + std::to_string(i + 1), i));

    note_ = &StoreCards::Label(content, "StoreNote", "", 18, Color::White().WithAlpha(0.75f));
    note_->bold = false;
    note_->hAlign = Text::HAlign::Center;
    note_->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {1000, 30});

    // Creating the controller also hides the panel, so the store starts closed.
    visibility_ = std::make_unique<StoreVisibilityController>(*this);
    visibility_->onOpen = [this] { Refresh(); };
    // BuildTopBar has to run before this, since it creates the label handed over here.
    lobby_.storeCashLabel = storeCashLabel;
    lobby_.SetStoreView(visibility_.get());
    // A purchase can change which note applies while the store stays open, so the note is set
    // again without waiting for the next open.
    purchase_ = EventManager::OnIAPPurchase.Subscribe(this, [this](const std::string&) {
        note_->SetText(StoreCards::NoteText(DataManager::isPayingUser()));
    });
    Refresh();
}

StorePanel::~StorePanel() {
    // The lobby is left alone if another store view has replaced this one. The check runs in the
    // destructor body, while visibility_ still exists to compare with.
    if (lobby_.storeVisibilityController == visibility_.get()) {
        lobby_.SetStoreView(nullptr);
        lobby_.storeCashLabel = nullptr;
    }
}

// Besides the bar's nodes this sets storeCashLabel, bonusButtonSlot and adFree_.
void StorePanel::BuildTopBar(Node& parent) {
    Node& bar = parent.Add<Node>("StoreTopBar");
    bar.SetAnchors({0, 0}, {1, 0});
    bar.pivot = {0.5f, 0};
    // The anchors span the parent's full width, so a width delta of 0 keeps the bar exactly as
    // wide as the safe area.
    bar.sizeDelta = {0, kTopBarHeight};

    Button& backButton = bar.Add<Button>("StoreBack", "Button_Blue");
    backButton.type = Image::Type::Sliced;
    backButton.borderScale = 0.5f;
    backButton.Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {64, 60});
    backButton.AddClickHandler([this] { lobby_.HandleStoreBackButtonAction(); });
    Image& arrow = backButton.Add<Image>("StoreBackArrow", "Lobby_Arrow");
    arrow.preserveAspect = true;
    arrow.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {34, 34});
    // The negative x scale mirrors the arrow image to point the other way.
    arrow.scale = {-1, 1};

    Image& box = bar.Add<Image>("StoreBalanceBox", "Lobby_BalanceBox");
    box.type = Image::Type::Sliced;
    box.borderScale = 0.6f;
    box.Place({0, 0.5f}, {0, 0.5f}, {80, 0}, {290, 60});
    Image& coin = box.Add<Image>("StoreBalanceCoin", "Icon_Coin");
    coin.Place({0, 0.5f}, {0, 0.5f}, {8, 0}, {46, 46});
    storeCashLabel = &StoreCards::Label(box, "StoreCashLabel", "", 28, kGold);
    storeCashLabel->hAlign = Text::HAlign::Center;
    // The left inset clears the coin, which ends at 8 + 46 = 54.
    storeCashLabel->Stretch(58, 0, 14, 0);

    Text& title = StoreCards::Label(bar, "StoreTitle", "COIN STORE", 40, kGold);
    title.hAlign = Text::HAlign::Center;
    title.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -6}, {360, 50});
    Text& badge = StoreCards::Label(bar, "AdFreeBadge", "AD-FREE", 15, Color::FromBytes(120, 255, 140));
    badge.hAlign = Text::HAlign::Center;
    badge.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 28}, {200, 20});
    adFree_ = std::make_unique<PayingUserElementEnabler>(badge);

    bonusButtonSlot = &bar.Add<Node>("StoreBonusButtonSlot");
    bonusButtonSlot->Place({1, 0.5f}, {1, 0.5f}, {0, 0}, {220, 64});
    ShopPanelBonusButton& bonus = ShopPanelBonusButton::AddTo(*bonusButtonSlot, "StoreBonus", nullptr);
    bonus.Stretch(0, 6, 0, 6);
    bonus.Start();
}

// Builds one offer card; `name` is the prefix of its child nodes' names. Labels whose text changes
// start empty and are attached to the card's fields instead of being kept by the panel.
SingleIAPHandler& StorePanel::BuildOffer(Node& parent, const std::string& name, const std::string& title) {
    SingleIAPHandler& card = parent.Add<SingleIAPHandler>(name);
    card.sizeDelta = kOfferSize;
    // The tint depends on the exact name "DailyOffer"; a card with any other name gets the second
    // colour.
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
    // The line's centre at 101 is the middle of the label it crosses: 88 + 26 / 2.
    strike.Place({0, 0}, {0, 0.5f}, {146, 101}, {84, 3});

    Text& ends = StoreCards::Label(card, name + "EndsIn", "ENDS IN", 16, Color::White().WithAlpha(0.8f));
    ends.Place({0, 0}, {0, 0}, {150, 118}, {80, 26});
    card.timer = &card.Add<IAPTimer>(name + "Timer");
    // The countdown starts where the "ENDS IN" label ends, at 150 + 80 = 230.
    card.timer->Place({0, 0}, {0, 0}, {230, 118}, {140, 26});
    card.timer->label->bold = true;
    card.timer->label->vAlign = Text::VAlign::Middle;
    card.timer->label->color = Color::FromBytes(255, 236, 170);

    StoreCards::BuyButton(card, {1, 0.5f}, {-96, 8}, {150, 60});
    return card;
}

void StorePanel::Refresh() {
    for (size_t i = 0; i < packs_.size(); ++i) packs_[i]->Setup(StoreCards::Packs()[i].productId);
    offers_.SetupCards();
    // Without a DataManager the player counts as not paying; the left operand must come first to
    // keep the second call from running then.
    note_->SetText(StoreCards::NoteText(DataManager::HasInstance() && DataManager::isPayingUser()));
    RefreshBalance();
}

void StorePanel::Update(float deltaTime, float unscaledDeltaTime) {
    // The base update moves the panel's animator on. Without it the opening clip would not end,
    // and the controller would go on ignoring opens and toggles.
    Node::Update(deltaTime, unscaledDeltaTime);
    RefreshBalance();
}

void StorePanel::RefreshBalance() {
    // Without a DataManager the balance shows as zero.
    const uint64_t coins = DataManager::HasInstance() ? DataManager::Instance().Data.backend.userData.TotalCoins : 0;
    // The text is rebuilt only on a change. shownCoins_ starts at UINT64_MAX, so even a first
    // balance of 0 differs and gets written.
    if (coins == shownCoins_) return;
    shownCoins_ = coins;
    // The lobby's formatter is optional; plain digits stand in when it is not set.
    storeCashLabel->SetText(lobby_.services.formatCash ? lobby_.services.formatCash(coins) : std::to_string(coins));
}

}  // namespace orv
