/*
 * Builds the lobby screen, refits its layout to the window each frame and routes its input. The
 * constructor builds the node tree and then registers the object globally and subscribes to coin
 * changes, frame updates and keys. Tick recomputes paddings, orientation and tile sizes in that
 * order, because each step reads what the one before it set. Arrow buttons, arrow keys and
 * released drags just choose targetPage_, and Glide moves the scroll view there over the following
 * frames. Display and the store methods switch between lobby and store through isShowingStore,
 * which also steers the Escape key and the target of flying coins.
 */
#include "lobby/MainMenuSceneController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "gameui/CoinGranter.h"
#include "gameui/PopUpManager.h"
#include "gameui/Theme.h"
#include "lobby/ABAnimController.h"
#include "lobby/CoinBoxHaloAnimator.h"
#include "lobby/GameModeGridManager.h"
#include "lobby/LobbyMounts.h"
#include "lobby/LobbyPictures.h"
#include "lobby/SettingsSliderController.h"
#include "platform/files/DataDirectory.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CardPainter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Stack.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameManager.h"
#include "rules/EnumExtensions.h"
#include "rules/GameManagmentSettings.h"

namespace orv {

using namespace platform::ui;
using CardSuit = CardPainter::Suit;

namespace {

constexpr Color kGold = Theme::kGold;
constexpr float kTopBarHeight = 92;
constexpr float kPortraitTopBarHeight = 196;
constexpr float kBottomBarHeight = 48;
// Room for a page arrow between a notch and the grid.
constexpr float kArrowRoom = 60;
// In portrait the bars and the bottom row reach into the side paddings up to this margin.
constexpr float kPortraitMargin = 16;
constexpr platform::ui::Vec2 kLandscapeReference{1280, 720};
constexpr platform::ui::Vec2 kPortraitReference{720, 1280};
// Tiles on one page in either orientation. Turning the screen changes just the split into rows and
// columns, so a page keeps its variants.
constexpr int kPerPage = GameModeCount / MainMenuSceneController::kPages;
constexpr int kNameFontSize = 19;
constexpr float kNameTileHeight = 220;
constexpr const char* kReturnsFile = "PerfectPlayReturns.txt";

// Three cards that stand for a variant on its tile.
struct TileCard {
    int rank;  // 1 = ace; 0 = joker
    CardSuit suit;
    bool wild;
};
// What sets one variant's tile apart: the tint laid over the grey fill picture and the cards of
// its fan.
struct TileLook {
    Color tint;
    std::array<TileCard, 3> cards;
};

constexpr Color kBlue = Color::FromBytes(44, 96, 210);
constexpr Color kGreen = Color::FromBytes(24, 150, 90);
constexpr Color kPurple = Color::FromBytes(128, 60, 200);
constexpr Color kRed = Color::FromBytes(200, 40, 56);
constexpr Color kOrange = Color::FromBytes(222, 110, 24);
constexpr Color kTeal = Color::FromBytes(20, 140, 160);

// The table is indexed by the value of the GameMode, so its rows must stay in the order of that
// enum. A new or moved variant needs its row at the same place. The table is static, so the
// returned reference stays valid.
const TileLook& LookOf(GameMode mode) {
    static const std::array<TileLook, GameModeCount> looks{{
        {kBlue, {{{11, CardSuit::Hearts, false}, {11, CardSuit::Spades, false}, {1, CardSuit::Clubs, false}}}},        // Jacks or Better
        {kGreen, {{{2, CardSuit::Spades, true}, {2, CardSuit::Hearts, true}, {2, CardSuit::Diamonds, true}}}},         // Deuces Wild
        {kPurple, {{{0, CardSuit::Spades, false}, {13, CardSuit::Spades, false}, {13, CardSuit::Hearts, false}}}},     // Joker Poker
        {kTeal, {{{10, CardSuit::Hearts, false}, {10, CardSuit::Spades, false}, {12, CardSuit::Diamonds, false}}}},    // Tens or Better
        {kGreen, {{{2, CardSuit::Clubs, true}, {2, CardSuit::Diamonds, true}, {1, CardSuit::Spades, false}}}},         // Double Deuces
        {kPurple, {{{0, CardSuit::Spades, false}, {0, CardSuit::Hearts, false}, {1, CardSuit::Hearts, false}}}},       // Double Joker
        {kGreen, {{{2, CardSuit::Hearts, true}, {1, CardSuit::Spades, false}, {1, CardSuit::Diamonds, false}}}},       // Super Bonus Deuces
        {kGreen, {{{2, CardSuit::Spades, true}, {5, CardSuit::Hearts, false}, {5, CardSuit::Clubs, false}}}},          // Double Bonus Deuces
        {kBlue, {{{4, CardSuit::Spades, false}, {4, CardSuit::Hearts, false}, {4, CardSuit::Diamonds, false}}}},       // Bonus
        {kRed, {{{1, CardSuit::Spades, false}, {1, CardSuit::Hearts, false}, {1, CardSuit::Diamonds, false}}}},        // Double Bonus
        {kOrange, {{{1, CardSuit::Hearts, false}, {1, CardSuit::Diamonds, false}, {1, CardSuit::Clubs, false}}}},      // White Hot Aces
        {kRed, {{{13, CardSuit::Spades, false}, {13, CardSuit::Hearts, false}, {13, CardSuit::Diamonds, false}}}},     // Triple Bonus
        {kOrange, {{{3, CardSuit::Spades, false}, {3, CardSuit::Hearts, false}, {3, CardSuit::Clubs, false}}}},        // Ultra Bonus
        {kBlue, {{{10, CardSuit::Spades, false}, {11, CardSuit::Spades, false}, {12, CardSuit::Spades, false}}}},      // All American
        {kRed, {{{1, CardSuit::Spades, false}, {1, CardSuit::Clubs, false}, {2, CardSuit::Diamonds, false}}}},         // Double Double
        {kOrange, {{{1, CardSuit::Hearts, false}, {1, CardSuit::Spades, false}, {4, CardSuit::Clubs, false}}}},        // Triple Double
    }};
    // There is no range check here: mode must be a real variant below GameModeCount.
    return looks[static_cast<size_t>(mode)];
}

// Card faces of the tiles' fans, in pixels.
constexpr struct {
    int x = 120, y = 168;
} kCardPixels;

// Rank 0 draws the joker, and the entry's suit and wild flag are then ignored.
Bitmap CardFace(CardPainter& painter, const TileCard& c) {
    return c.rank == 0 ? painter.Joker() : painter.Face(c.rank, c.suit, c.wild);
}

}  // namespace

std::string MainMenuSceneController::TileName(GameMode mode) { return "GameMode_" + EnumExtensions::GetName(mode); }

MainMenuSceneController::MainMenuSceneController(LobbyServices lobbyServices, Canvas& lobbyCanvas)
    : services(std::move(lobbyServices)), canvas(&lobbyCanvas) {
    // The pictures are registered before Build creates the images that name them. Without a
    // renderer this is skipped and the node tree is still built.
    if (services.renderer) LobbyPictures::Register(services.pictures, *services.renderer);
    Build();
    instance = this;
    Collaborators::Shared().MainMenuSceneController = this;
    // The hook captures nothing and looks up the lobby when a grant happens, so the coins head for
    // the balance label that is on show at that moment. Without an animator or a lobby no coins
    // fly.
    CoinGranter::flight = [](CoinGranter& granter) {
        if (!ABAnimController::Instance || !instance) return;
        if (Node* destination = instance->coinABAnimatorDestination())
            ABAnimController::Instance->RegisterLocationsAndStart(granter, *destination, granter.coinsGranted);
    };
    coinsChanged_ = EventManager::OnCoinsChanged.Subscribe([this] { RefreshBalance(); });
    tick_ = services.runtime.OnUpdate([this] { Tick(); });
    // Makes the handler for one arrow key. It counts from targetPage_, not from the page in view,
    // so presses during a glide add up. Shown keeps the keys from paging while the lobby is hidden
    // or the store is open.
    auto page = [this](int delta) {
        return [this, delta] {
            if (Shown()) ShowPage(targetPage_ + delta);
        };
    };
    keys_.push_back(services.stage.AddKeyHandler(Keys::Left, page(-1)));
    keys_.push_back(services.stage.AddKeyHandler(Keys::Right, page(1)));
    keys_.push_back(services.stage.AddKeyHandler(Keys::Escape, [this] { OnEscape(); }));
    GameManager::userLanded = true;
    // Lays everything out once now, so the sizes and the balance do not wait for the first frame
    // update.
    Tick();
}

// The key handlers hold this object, so they are removed by the ids kept in keys_. The global
// pointers and the coin hook are cleared only while they still belong to this object; a lobby
// created before this one is destroyed keeps its own registration.
MainMenuSceneController::~MainMenuSceneController() {
    for (uint64_t key : keys_) services.stage.RemoveKeyHandler(key);
    if (instance == this) {
        instance = nullptr;
        CoinGranter::flight = nullptr;
    }
    if (Collaborators::Shared().MainMenuSceneController == this) Collaborators::Shared().MainMenuSceneController = nullptr;
}

// The order matters. The bars and the grid come first, PublishMounts then needs storeButton and
// middle_, and ApplyOrientation comes last because it places the slots that PublishMounts creates
// and reads the side padding that AdjustPadding sets.
void MainMenuSceneController::Build() {
    // Set before the grid is built, since BuildColumns chooses its rows by it. The call to
    // ApplyOrientation at the end then finds no change and just places the bars. A square window
    // counts as landscape.
    portrait_ = Screen::Height() > Screen::Width();
    canvas->referenceSize = portrait_ ? kPortraitReference : kLandscapeReference;
    canvas->expand = true;
    canvas->SetName(kCanvas);

    Theme::AddBackdrop(*canvas, "MenuBackground");

    mainMenuContainer = &canvas->Add<Node>(kMainMenuContainer);
    mainMenuContainer->Stretch();
    safeArea_ = &mainMenuContainer->Add<Node>("MenuSafeArea");
    safeArea_->Stretch();
    safeAreaPaddingAdjuster.element = safeArea_;
    uiController.gameModesGrid = &safeAreaPaddingAdjuster;

    BuildTopBar(*safeArea_);
    BuildBottomBar(*safeArea_);
    // Tick asks this object for the return rates once it reports that it is ready, so the tiles
    // start with blank return labels.
    returns_ = VariantReturns::Shared(GameManagmentSettings::Instance().payouts,
                                      platform::DataDirectory::Get() / kReturnsFile);
    BuildGrid(*safeArea_);
    PublishMounts();
    pageIndicator.scrollRect = scroll_;

    // SetupPaddings applies this constraint right away, so its views and the grid that follows it
    // are set beforehand.
    uILayoutConstraintMiddle.topView = topBar_;
    uILayoutConstraintMiddle.bottomView = bottomBar_;
    uILayoutConstraintMiddle.middleView = middle_;
    uILayoutConstraintMiddle.followers.push_back(&gridController);
    SetupPaddings();
    AdjustPadding();
    ApplyOrientation(portrait_);
}

// Runs each frame. The tiles are rebuilt only when the orientation flips, because that changes the
// number of rows. The bars are placed on each call, since in portrait their width depends on the
// current side padding.
void MainMenuSceneController::ApplyOrientation(bool portrait) {
    if (portrait != portrait_) {
        portrait_ = portrait;
        canvas->referenceSize = portrait_ ? kPortraitReference : kLandscapeReference;
        BuildColumns();
    }
    PlaceTopBar();
    PlaceBottomRow();
}

namespace {
// The bottom row in the safe area, in reference units from its bottom edge.
constexpr float kBottom = -54;
constexpr float kHeight = 46;
constexpr float kGap = 14;
constexpr float kCalendarWidth = 160;
// The offsets chain from left to right: the bonus slot starts at 160 + 14 = 174 and the ticker at
// 174 + 196 + 14 = 384. Changing one width moves what follows it.
constexpr float kBonusLeft = kCalendarWidth + kGap;
constexpr float kBonusWidth = 196;
constexpr float kVideoWidth = 230;
constexpr float kTickerLeft = kBonusLeft + kBonusWidth + kGap;
constexpr float kTickerRight = kVideoWidth + kGap;
constexpr float kTickerStartWidth = 170;
// Portrait: the winners ticker gets a row of its own above the buttons.
constexpr float kPortraitTickerBottom = kBottom - kHeight - 10;
}  // namespace

// Moves the holders made by PublishMounts, and with them whatever widgets are mounted there.
// Positions are measured from the safe area's bottom edge, with negative values going up.
void MainMenuSceneController::PlaceBottomRow() {
    if (!portrait_) {
        calendarSlot_->Place({0, 1}, {0, 1}, {0, kBottom}, {kCalendarWidth, kHeight});
        bonusSlot_->Place({0, 1}, {0, 1}, {kBonusLeft, kBottom}, {kBonusWidth, kHeight});
        tickerSlot_->SetAnchors({0, 1}, {1, 1});
        tickerSlot_->pivot = {0.5f, 1};
        // The ticker takes the width left between the bonus and video slots. It is inset by 3
        // above and below, from -97 to -57, so it is 40 high beside buttons of 46.
        tickerSlot_->SetOffsets({kTickerLeft, kBottom - kHeight + 3}, {-kTickerRight, kBottom - 3});
        tickerStartSlot_->Place({0, 1}, {0, 1}, {kTickerLeft, kBottom}, {kTickerStartWidth, kHeight});
        videoSlot_->Place({1, 1}, {1, 1}, {0, kBottom}, {kVideoWidth, kHeight});
        returnNote_->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 13}, {900, 16});
        return;
    }
    // The buttons across the width below the ticker's row; the bonus button centred
    // between the calendar's and the video's.
    const float reach = std::max(0.0f, uiController.leftPadding - kPortraitMargin);
    // reach is how far a slot may go out past the safe area's side. With a side padding of 60 it
    // is 44, which leaves the margin of 16; with a padding below 16 it is zero.
    calendarSlot_->Place({0, 1}, {0, 1}, {-reach, kBottom}, {kCalendarWidth, kHeight});
    // The middle of the gap is off centre because the outer slots differ in width: (160 - 230) / 2
    // = -35. The reach cancels out, as it widens both sides equally.
    bonusSlot_->Place({0.5f, 1}, {0.5f, 1}, {(kCalendarWidth - kVideoWidth) / 2, kBottom}, {kBonusWidth, kHeight});
    videoSlot_->Place({1, 1}, {1, 1}, {reach, kBottom}, {kVideoWidth, kHeight});
    tickerSlot_->SetAnchors({0, 1}, {1, 1});
    tickerSlot_->pivot = {0.5f, 1};
    tickerSlot_->SetOffsets({-reach, kPortraitTickerBottom - kHeight + 3}, {reach, kPortraitTickerBottom - 3});
    tickerStartSlot_->Place({0, 1}, {0, 1}, {-reach, kPortraitTickerBottom}, {kTickerStartWidth, kHeight});
    // The note's parent spans only the safe area, so the reach of both sides is added to use the
    // same width as the rows above.
    const float noteWidth = std::max(0.0f, safeArea_->Size().x + 2 * reach);
    returnNote_->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 13}, {noteWidth, 16});
}

void MainMenuSceneController::PublishMounts() {
    // Each slot fills a holder that PlaceBottomRow moves for the orientation.
    auto holder = [this](const char* name, Vec2 size) -> Node* {
        // The mount point is tied to the holder's centre and published once. Turning the screen
        // moves the holder, so a mounted widget follows without being mounted again.
        Node& h = safeArea_->Add<Node>(std::string(name) + "Slot");
        h.sizeDelta = size;
        mounts.Publish(name, MountPoints::At(h, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size));
        return &h;
    };
    calendarSlot_ = holder(LobbyMounts::kCalendar, {kCalendarWidth, kHeight});
    bonusSlot_ = holder(LobbyMounts::kBonus, {kBonusWidth, kHeight});
    // The ticker is stretched between two edges instead of having a fixed size, so its mount point
    // spans the whole holder.
    tickerSlot_ = &safeArea_->Add<Node>(std::string(LobbyMounts::kTicker) + "Slot");
    mounts.Publish(LobbyMounts::kTicker, MountPoints::Between(*tickerSlot_, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}));
    tickerStartSlot_ = holder(LobbyMounts::kTickerStart, {kTickerStartWidth, kHeight});
    videoSlot_ = holder(LobbyMounts::kVideo, {kVideoWidth, kHeight});
    if (storeButton) mounts.Publish(LobbyMounts::kStoreBadge, MountPoints::At(*storeButton, {1, 0}, {0.5f, 0.5f}, {-50, 0}, {84, 24}));
    if (middle_)
        mounts.Publish(LobbyMounts::kHeadingEnd, MountPoints::At(*middle_, {1, 0}, {1, 1}, {-4, -14}, {150, 30}));
}

// Creates the bar's nodes and their looks. The bar's direct children get their places from
// PlaceTopBar, which differs by orientation, while the contents of the balance box and the buttons
// are placed here once, relative to their own parent.
void MainMenuSceneController::BuildTopBar(Node& parent) {
    Node& bar = parent.Add<Node>("TopBar");
    bar.SetAnchors({0, 0}, {1, 0});
    bar.pivot = {0.5f, 0};
    bar.sizeDelta = {0, kTopBarHeight};
    topBar_ = &bar;

    Image& glow = bar.Add<Image>("LogoGlow", "Lobby_Glow");
    logoGlow_ = &glow;
    glow.color = Color::FromBytes(255, 190, 90, 150);
    Text& logo = bar.Add<Text>("Logo", "ORVANTA", 46);
    logo.bold = true;
    logo.color = kGold;
    logo.hAlign = Text::HAlign::Center;
    logo.vAlign = Text::VAlign::Middle;
    logo_ = &logo;
    Text& sub = bar.Add<Text>("LogoSubtitle", "V I D E O   P O K E R", 15);
    sub.bold = true;
    sub.color = Color::White().WithAlpha(0.78f);
    sub.hAlign = Text::HAlign::Center;
    logoSubtitle_ = &sub;
    Text& jackpotTag = bar.Add<Text>("LobbyJackpotTag", "JACKPOT", 14);
    jackpotTag.bold = true;
    jackpotTag.color = kGold;
    jackpotTag.hAlign = Text::HAlign::Right;
    jackpotTag_ = &jackpotTag;
    jackpotLabel = &bar.Add<Text>("LobbyJackpotLabel", "", 22);
    jackpotLabel->bold = true;
    jackpotLabel->color = Color::FromBytes(120, 255, 140);
    jackpotLabel->hAlign = Text::HAlign::Right;
    jackpotLabel->vAlign = Text::VAlign::Top;
    // The returned handle is kept in a member, because the amount stops updating when it is
    // released.
    if (services.runJackpotLabel) jackpot_ = services.runJackpotLabel(*jackpotLabel);

    Image& box = bar.Add<Image>("BalanceBox", "Lobby_BalanceBox");
    box.type = Image::Type::Sliced;
    box.borderScale = 0.6f;
    balanceBox_ = &box;
    // With two halos, a coin that arrives while one is still pulsing can start the other.
    for (int i = 0; i < 2; ++i) {
        auto& halo = box.Add<CoinBoxHaloAnimator>("BalanceHalo" + std::to_string(i));
        halo.Stretch();
        haloController.halos.push_back(&halo);
    }
    Image& coin = box.Add<Image>("BalanceCoin", "Icon_Coin");
    coin.Place({0, 0.5f}, {0, 0.5f}, {8, 0}, {46, 46});
    menuCashLabel = &box.Add<Text>(kCashLabel, "", 28);
    menuCashLabel->bold = true;
    menuCashLabel->color = kGold;
    menuCashLabel->hAlign = Text::HAlign::Center;
    menuCashLabel->vAlign = Text::VAlign::Middle;
    // The left inset of 58 clears the coin picture, which ends at 8 + 46 = 54.
    menuCashLabel->Stretch(58, 0, 14, 0);

    settingsButton = &bar.Add<Button>(kSettingsButton, "Button_Blue");
    settingsButton->type = Image::Type::Sliced;
    settingsButton->borderScale = 0.5f;
    Image& gear = settingsButton->Add<Image>("SettingsIcon", "Lobby_Gear");
    gear.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {36, 36});
    settingsButton->AddClickHandler([] { ToggleSettingsVisability(); });

    storeButton = &bar.Add<Button>(kStoreButton, "Button_Green");
    storeButton->type = Image::Type::Sliced;
    storeButton->borderScale = 0.5f;
    Image& cart = storeButton->Add<Image>("StoreIcon", "Lobby_Cart");
    cart.Place({0, 0.5f}, {0, 0.5f}, {16, 0}, {34, 34});
    Text& storeLabel = storeButton->Add<Text>("StoreLabel", "STORE", 22);
    storeLabel.bold = true;
    storeLabel.hAlign = Text::HAlign::Center;
    storeLabel.vAlign = Text::VAlign::Middle;
    storeLabel.Stretch(50, 0, 10, 0);
    // Enabled once a store view is set.
    storeButton->interactable = false;
    storeButton->AddClickHandler([this] { OpenStore(); });
}

// Run on each layout pass, so places set elsewhere for these nodes do not last.
void MainMenuSceneController::PlaceTopBar() {
    if (!portrait_) {
        topBar_->SetOffsets({0, 0}, {0, kTopBarHeight});
        logoGlow_->Place({0.5f, 0}, {0.5f, 0}, {0, -10}, {640, 150});
        logo_->Place({0.5f, 0}, {0.5f, 0}, {0, 8}, {420, 54});
        logoSubtitle_->Place({0.5f, 0}, {0.5f, 0}, {0, 62}, {420, 20});
        // The offsets leave gaps of 14: the settings button is 64 wide, the store button runs from
        // 78 to 248 off the right edge, and the jackpot ends at 262. Tag and amount meet near the
        // bar's middle line.
        jackpotTag_->Place({1, 0.5f}, {1, 1}, {-262, -2}, {170, 18});
        jackpotLabel->hAlign = Text::HAlign::Right;
        jackpotLabel->Place({1, 0.5f}, {1, 0}, {-262, -2}, {170, 28});
        balanceBox_->Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {290, 60});
        settingsButton->Place({1, 0.5f}, {1, 0.5f}, {0, 0}, {64, 60});
        storeButton->Place({1, 0.5f}, {1, 0.5f}, {-78, 0}, {170, 60});
        return;
    }
    // Portrait: the balance and the buttons in a row across the width, the logo and the
    // jackpot below them.
    const float reach = std::max(0.0f, uiController.leftPadding - kPortraitMargin);
    topBar_->SetOffsets({-reach, 0}, {reach, kPortraitTopBarHeight});
    balanceBox_->Place({0, 0}, {0, 0}, {0, 12}, {272, 60});
    settingsButton->Place({1, 0}, {1, 0}, {0, 12}, {64, 60});
    storeButton->Place({1, 0}, {1, 0}, {-78, 12}, {170, 60});
    logoGlow_->Place({0.5f, 0}, {0.5f, 0}, {0, 66}, {640, 150});
    logo_->Place({0.5f, 0}, {0.5f, 0}, {0, 82}, {420, 54});
    logoSubtitle_->Place({0.5f, 0}, {0.5f, 0}, {0, 136}, {420, 20});
    // The tag ends 8 left of the centre and the amount starts 8 right of it, so the two read as
    // one line. The amount is therefore aligned left here and right in landscape.
    jackpotTag_->Place({0.5f, 0}, {1, 0}, {-8, 172}, {170, 18});
    jackpotLabel->hAlign = Text::HAlign::Left;
    jackpotLabel->Place({0.5f, 0}, {0, 0}, {8, 164}, {220, 28});
}

void MainMenuSceneController::BuildGrid(Node& parent) {
    middle_ = &parent.Add<Node>("GameModesArea");
    Text& heading = middle_->Add<Text>("GameModesHeading", "CHOOSE YOUR GAME", 20);
    heading.bold = true;
    heading.color = kGold.WithAlpha(0.9f);
    heading.hAlign = Text::HAlign::Center;
    heading.vAlign = Text::VAlign::Middle;
    heading.SetAnchors({0, 0}, {1, 0});
    heading.pivot = {0.5f, 1};
    heading.sizeDelta = {0, 30};
    heading_ = &heading;

    scroll_ = &middle_->Add<ScrollView>(kScroll, Stack::Direction::Horizontal);
    scroll_->Stretch();
    // Glide settles the list on a page after a drag, so the view's own coasting is turned off.
    scroll_->inertia = false;
    Stack& content = scroll_->Content();
    content.spacing = gridController.spacing;
    content.crossAlign = Stack::Align::Center;
    content.expandCross = false;
    gridController.gridLayoutGroup = &content;
    // The columns go into the scroll view's content, so scroll_ has to exist by now.
    BuildColumns();
    // The arrows are children of the safe area and not of the grid area, because they sit outside
    // the grid in the side paddings. One picture serves both: it points right and is mirrored for
    // the left arrow.
    auto arrow = [&](const char* name, bool right) -> Button& {
        Button& b = parent.Add<Button>(name, "Lobby_Arrow");
        b.preserveAspect = true;
        b.sizeDelta = {48, 48};
        if (!right) b.scale = {-1, 1};
        b.AddClickHandler([this, right] { ShowPage(targetPage_ + (right ? 1 : -1)); });
        return b;
    };
    pageLeft_ = &arrow(kPageLeft, false);
    pageRight_ = &arrow(kPageRight, true);
}

// Fills the scroll view with tiles for the current orientation, and is called again when that
// changes. Tick writes sizes and texts through the pointer lists, so they are emptied along with
// the destroyed columns; otherwise they would still point at the old tiles.
void MainMenuSceneController::BuildColumns() {
    for (Node* col : columns_) col->Destroy();
    columns_.clear();
    gridController.cells.clear();
    fans_.clear();
    names_.clear();
    returnLabels_.clear();
    const int rows = portrait_ ? 4 : 2;
    const int perPage = ColumnsPerPage();
    gridController.rows = rows;
    Stack& content = scroll_->Content();
    // Two rows in landscape need twice as many columns as the four rows in portrait: 16 variants
    // make 8 columns or 4.
    for (int column = 0; column < GameModeCount / rows; ++column) {
        Stack& col = content.Add<Stack>("GameModeColumn" + std::to_string(column), Stack::Direction::Vertical);
        col.spacing = gridController.spacing;
        col.expandCross = false;
        // Tick sets the size of each tile itself, so the column must not resize its children.
        col.controlChildSize = false;
        columns_.push_back(&col);
        // Column-major on each page: the first page holds variants 0-7 in reading order.
        for (int row = 0; row < rows; ++row) {
            int page = column / perPage, inPage = column % perPage;
            // In landscape, with 4 columns to a page, column 5 and row 1 give page 1, place 1 and
            // variant 8 + 4 + 1 = 13. In portrait, with 2 columns to a page, column 3 and row 2
            // also give 13, so the variant stays on its page.
            auto mode = static_cast<GameMode>(page * kPerPage + row * perPage + inPage);
            const TileLook& look = LookOf(mode);
            Button& tile = col.Add<Button>(TileName(mode), "Lobby_TileFrame");
            tile.type = Image::Type::Sliced;
            tile.borderScale = 0.5f;
            // The variant is captured by value, since the loop moves on long before a tap.
            tile.AddClickHandler([mode] { GameModeGridManager::DidChoseGameMode(mode); });
            gridController.cells.push_back(&tile);

            Image& fill = tile.Add<Image>("TileFill", "Lobby_TileFill");
            fill.type = Image::Type::Sliced;
            fill.borderScale = 0.5f;
            fill.color = look.tint;
            fill.Stretch(4, 4, 4, 4);
            std::string key = EnumExtensions::GetName(mode);
            // Painting cards takes both a renderer and fonts. RegisterFan keeps a picture that
            // exists, so tiles rebuilt after a turn show the same fan.
            if (services.renderer && services.stage.Context().fonts) {
                CardPainter painter(*services.stage.Context().fonts, kCardPixels.x, kCardPixels.y);
                std::vector<Bitmap> faces;
                for (const TileCard& c : look.cards) faces.push_back(CardFace(painter, c));
                LobbyPictures::RegisterFan(services.pictures, *services.renderer, key, faces);
            }
            Image& fan = tile.Add<Image>("TileCards", LobbyPictures::FanPicture(key));
            // Both anchors are one point, 36% down the tile, so the fan's size comes from
            // sizeDelta, which Tick sets.
            fan.SetAnchors({0.5f, 0.36f}, {0.5f, 0.36f});
            fans_.push_back(&fan);

            Text& name = tile.Add<Text>("TileName", EnumExtensions::GetDescription(mode), kNameFontSize);
            name.bold = true;
            name.hAlign = Text::HAlign::Center;
            name.vAlign = Text::VAlign::Middle;
            name.wrap = true;
            name.SetAnchors({0, 0.63f}, {1, 0.83f});
            name.sizeDelta = {-20, 0};
            names_.push_back(&name);

            Image& play = tile.Add<Image>("TilePlay", "Button_Green");
            play.type = Image::Type::Sliced;
            play.borderScale = 0.35f;
            play.Place({0.5f, 0.92f}, {0.5f, 0.5f}, {0, 0}, {104, 30});
            AddCenteredLabel(play, "TilePlayLabel", "PLAY", 16);

            Text& rate = tile.Add<Text>("TileReturn", "", 13);
            rate.bold = true;
            rate.color = Color::FromBytes(255, 236, 170);
            rate.hAlign = Text::HAlign::Center;
            rate.vAlign = Text::VAlign::Middle;
            rate.SetAnchors({0, 0.02f}, {1, 0.11f});
            rate.sizeDelta = {0, 0};
            // Remembers the blank label with its variant until Tick can write the rate.
            returnLabels_.emplace_back(mode, &rate);
        }
    }
}

// Holds the page dots and the note on what the return rates mean. The indicator is given its dots
// and its page count before Start is called.
void MainMenuSceneController::BuildBottomBar(Node& parent) {
    Node& bar = parent.Add<Node>("BottomBar");
    bar.SetAnchors({0, 1}, {1, 1});
    bar.pivot = {0.5f, 1};
    bar.sizeDelta = {0, kBottomBarHeight};
    bottomBar_ = &bar;
    Stack& dots = bar.Add<Stack>("PageIndicator", Stack::Direction::Horizontal);
    dots.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -6}, {60, 20});
    dots.spacing = 14;
    dots.mainAlign = Stack::Align::Center;
    dots.expandCross = false;
    pageIndicator.dots = &dots;
    pageIndicator.totalPages = kPages;
    Text& note = bar.Add<Text>("ReturnNote", "RETURN: WITH PERFECT PLAY AT MAX BET, DOUBLE-UP (AN EVEN BET) LEFT OUT", 11);
    note.color = Color::White().WithAlpha(0.55f);
    note.hAlign = Text::HAlign::Center;
    note.vAlign = Text::VAlign::Middle;
    returnNote_ = &note;
    pageIndicator.Start();
}

void MainMenuSceneController::SetupPaddings() {
    float f = Screen::AspectFactor();
    // Blends the phone and pad spacings by the aspect factor: 0 gives the phone values and 1 the
    // pad values. Portrait has a fixed pair. x is the space above the grid and y the space below
    // it.
    Vec2 spacing = portrait_ ? portraitTopDownPadding : phoneTopDownPadding + (padTopDownPadding - phoneTopDownPadding) * f;
    uILayoutConstraintMiddle.spacingTop = spacing.x;
    uILayoutConstraintMiddle.spacingBot = spacing.y;
    uILayoutConstraintMiddle.ApplyConstraint();
}

// Sets the side paddings in canvas units from the screen's safe area in pixels. The scale falls
// back to 1 so that the divisions hold while the canvas reports no scale.
void MainMenuSceneController::AdjustPadding() {
    Rect safe = Screen::SafeArea();
    const float scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    uiController.AdjustPadding({safe.x, safe.y, safe.width, safe.height}, Screen::Width(), scale);
    // The page arrows sit in the side paddings: the padding keeps an arrow's room beside the
    // safe area's side inset (on screens drawn at a large scale, 65 pixels are too little).
    sideInset_ = std::max(safe.x, Screen::Width() - (safe.x + safe.width)) / scale;
    // A notch of 80 pixels at scale 2 is an inset of 40, so at least 100 is needed. The larger of
    // the two sides counts, and both sides get the same padding to keep the grid centred.
    const float needed = sideInset_ + kArrowRoom;
    if (uiController.leftPadding < needed) {
        uiController.leftPadding = uiController.rightPadding = needed;
        // The value is written to both objects: the placing code reads uiController, while the
        // adjuster applies its own copy to the safe area.
        safeAreaPaddingAdjuster.leftPadding = safeAreaPaddingAdjuster.rightPadding = needed;
        safeAreaPaddingAdjuster.Apply();
    }
}

// Shows the lobby, the store on the way from a table, or neither when both flags are false. If
// both are true and a store view is set, the store wins.
void MainMenuSceneController::Display(bool showShopEntry, bool showMainMenu) {
    shouldReturnTOGameFromStore = false;
    // No store screen in this build: an entry to it shows the lobby instead.
    if (showShopEntry && !storeVisibilityController) {
        platform::Log::Line("[MainMenuSceneController] no store screen: showing the lobby");
        showShopEntry = false;
        showMainMenu = true;
    }
    canvas->shown = showShopEntry || showMainMenu;
    // On entry to the store from a table, the canvas is shown but the lobby's own content stays
    // inactive.
    mainMenuContainer->active = showMainMenu && !showShopEntry;
    if (!showShopEntry && !showMainMenu) return;
    if (showShopEntry) {
        // Remembered for the store's back button, which then leads to the table and not to the
        // lobby.
        shouldReturnTOGameFromStore = true;
        storeVisibilityController->AnimateToStoreFromGamePlay();
        isShowingStore = true;
    } else {
        ++DataManager::SelectMapTimesShownThisSession;
        if (storeVisibilityController) storeVisibilityController->HideStoreInstantly();
        isShowingStore = false;
    }
    RefreshBalance();
}

// Opens the store over the lobby. The lobby's content stays active and the return flag is left as
// Display set it, so after a normal showing of the lobby the back button leads here again.
void MainMenuSceneController::OpenStore() {
    if (!storeVisibilityController) return;
    storeVisibilityController->AnimateToStore();
    isShowingStore = true;
}

void MainMenuSceneController::SetStoreView(IStoreView* view) {
    storeVisibilityController = view;
    storeButton->interactable = view != nullptr;
}

void MainMenuSceneController::ToggleSettingsVisability() {
    if (SettingsSliderController::Instance) SettingsSliderController::Instance->ToggleVisibility();
    else platform::Log::Warning("[MainMenuSceneController] the settings panel is not loaded");
}

void MainMenuSceneController::HandleStoreBackButtonAction() {
    // Returning to the lobby goes through Display, which hides the store at once and counts as
    // another showing of the lobby.
    if (shouldReturnTOGameFromStore) GameManager::ShowGameScene(true, false);
    else Display(false, true);
}

// Coins fly to the balance that the player can see: the store's label while the store is open and
// has one, otherwise the lobby's.
Node* MainMenuSceneController::coinABAnimatorDestination() const {
    return isShowingStore && storeCashLabel ? static_cast<Node*>(storeCashLabel) : static_cast<Node*>(menuCashLabel);
}

// Closes one layer per press, topmost first: a popup, then the settings panel, then the store. On
// the bare lobby it does nothing, and it also does nothing while the canvas is hidden.
void MainMenuSceneController::OnEscape() {
    if (!canvas->shown || !canvas->active) return;
    if (PopUpManager::instance && PopUpManager::instance->EscapeTopPopUp()) return;
    if (SettingsSliderController::Instance && SettingsSliderController::Instance->IsVisible()) {
        ToggleSettingsVisability();
    } else if (isShowingStore) {
        HandleStoreBackButtonAction();
    }
}

// isShowingStore is needed as well, because OpenStore leaves the lobby's content active beneath
// the store.
bool MainMenuSceneController::Shown() const { return canvas->shown && mainMenuContainer->active && !isShowingStore; }

// Sets the goal and leaves the movement to Glide. The clamp makes a step past the first or last
// page stay there.
void MainMenuSceneController::ShowPage(int page) {
    targetPage_ = std::clamp(page, 0, kPages - 1);
    gliding_ = true;
}

// Writes the balance only when it differs from the one shown, so the call in each Tick costs
// little. While balanceCounting reports true the label is left alone, and a later Tick catches up.
// Without a DataManager the balance is 0.
void MainMenuSceneController::RefreshBalance() {
    if (balanceCounting && balanceCounting()) return;
    uint64_t coins = DataManager::HasInstance() ? DataManager::Instance().Data.backend.userData.TotalCoins : 0;
    if (coins == shownCoins_) return;
    shownCoins_ = coins;
    menuCashLabel->SetText(services.formatCash ? services.formatCash(coins) : std::to_string(coins));
}

// Changes just the top and bottom offsets and hands the side ones back as they were, because the
// padding code owns those. On a screen 1080 pixels high with a safe area from 60 to 1050 and a
// scale of 1.5, the top inset is 40 and the bottom one 20.
void MainMenuSceneController::ApplyVerticalSafeArea() {
    const Rect safe = Screen::SafeArea();
    const float scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    const float top = std::max(0.0f, safe.y) / scale;
    const float bottom = std::max(0.0f, Screen::Height() - (safe.y + safe.height)) / scale;
    safeArea_->SetOffsets({safeArea_->OffsetMin().x, top}, {safeArea_->OffsetMax().x, -bottom});
}

// The layout pass of each frame. The paddings come before ApplyOrientation, which reads them to
// place the bars, and SetupPaddings comes after it because the spacing depends on portrait_.
void MainMenuSceneController::Tick() {
    ApplyVerticalSafeArea();
    AdjustPadding();
    ApplyOrientation(Screen::Height() > Screen::Width());
    SetupPaddings();
    // The heading sits just above the grid.
    heading_->anchoredPosition = {0, -std::min(uILayoutConstraintMiddle.spacingTop / 2 - 15, 20.0f)};
    // The arrows sit in the side paddings, at the grid's height.
    float side = uiController.leftPadding - sideInset_;
    float y = middle_->LocalPosition().y + middle_->Size().y / 2;
    // Centres the arrow in the strip between the safe edge and the grid. A padding of 100 with an
    // inset of 40 leaves 60, so the centre lies 30 outside the grid and the 48 wide arrow has 6 on
    // each side.
    pageLeft_->Place({0, 0}, {0.5f, 0.5f}, {-side / 2, y}, {48, 48});
    pageLeft_->scale = {-1, 1};
    pageRight_->Place({1, 0}, {0.5f, 0.5f}, {side / 2, y}, {48, 48});
    // A page shows its columns: on screens taller than the layout's, the cells shrink to fit;
    // on wider ones the list narrows to the page's columns, centred, so that no column of
    // the next page shows at its edge.
    Vec2 cell = gridController.cellSize;
    const float room = middle_->Size().x;
    const float columns = static_cast<float>(ColumnsPerPage());
    const float rows = static_cast<float>(gridController.rows);
    // The width left for one column after the gaps: with a room of 1000, four columns and a
    // spacing of 20, it is (1000 - 60) / 4 = 235.
    float pageWidth = (room - (columns - 1) * gridController.spacing) / columns;
    // Tiles are shrunk, never enlarged. The test for a positive width keeps a very narrow window
    // from giving zero or negative sizes.
    if (cell.x > pageWidth && pageWidth > 0) {
        cell = cell * (pageWidth / cell.x);
        // Upright, a tall screen's spare height goes to the tiles, up to square ones.
        if (portrait_) cell.y = std::min(gridController.cellSize.y, cell.x);
    }
    // Splits the spare width between both sides. Four columns of 200 with gaps of 20 take 860 of
    // 1000, so each side gets 70.
    const float inset = std::max(0.0f, (room - columns * cell.x - (columns - 1) * gridController.spacing) / 2);
    scroll_->Stretch(inset, 0, inset, 0);
    for (Node* c : gridController.cells) c->sizeDelta = cell;
    // The column's height is its tiles plus the gaps between them, and has to match the sizes just
    // given to the tiles.
    for (Node* col : columns_) col->sizeDelta = {cell.x, cell.y * rows + (rows - 1) * gridController.spacing};
    // The card fan scales with the tile: its cards are 45% of the tile's height.
    float cardHeight = cell.y * 0.45f;
    // Keeps the proportions of the fan picture. A tile 220 high has cards 99 high, which gives a
    // fan of about 205 by 129.
    Vec2 fan{cardHeight * kCardPixels.x / kCardPixels.y * LobbyPictures::kFanWidth, cardHeight * LobbyPictures::kFanHeight};
    for (Node* f : fans_) f->sizeDelta = fan;
    // Two lines of a variant's name fit its box down to tiles of kNameTileHeight; smaller
    // tiles take a smaller font.
    if (cell.y > 0) {
        // A tile 165 high gives 19 * 0.75 = 14.25, rounded down to 14. Taller tiles keep the full
        // size.
        const int nameSize = static_cast<int>(std::floor(kNameFontSize * std::min(1.0f, cell.y / kNameTileHeight)));
        for (Text* n : names_) n->fontSize = nameSize;
    }
    // The scroll position moves first, then the indicator updates, and the arrows below use the
    // page it reports.
    Glide();
    pageIndicator.Update();
    // Fills the return labels once and then drops the list, so later frames skip this until
    // BuildColumns makes new labels. A variant without a rate keeps a blank label.
    if (!returnLabels_.empty() && returns_->Ready()) {
        for (const auto& [mode, label] : returnLabels_) {
            if (const std::optional<double> rate = returns_->Return(mode)) {
                label->SetText("RETURN " + VariantReturns::Format(*rate));
            }
        }
        returnLabels_.clear();
    }
    // Each arrow disappears on the page where it would lead nowhere.
    pageLeft_->active = pageIndicator.currentPage > 0;
    pageRight_->active = pageIndicator.currentPage < kPages - 1;
    RefreshBalance();
}

// Moves the list towards targetPage_ a step per frame. A drag cancels the glide, so the list does
// not pull against the player's finger.
void MainMenuSceneController::Glide() {
    if (scroll_->Dragging()) {
        gliding_ = false;
        return;
    }
    float now = scroll_->ScrollPosition();
    if (!gliding_) {
        // A released drag settles on the page nearest to where it was let go.
        int nearest = PageIndicator::PageFor(now, kPages);
        // Pages are spread evenly over the scroll range from 0 to 1, so two pages rest at 0 and 1.
        // A single page would divide by zero and is put at 0.
        float at = kPages > 1 ? static_cast<float>(nearest) / (kPages - 1) : 0;
        // Within this tolerance the list counts as resting, so no new glide starts each frame.
        // There is also nothing to do when the content does not scroll.
        if (std::fabs(now - at) < 1e-4f || scroll_->MaxOffset() <= 0) return;
        ShowPage(nearest);
    }
    float target = kPages > 1 ? static_cast<float>(targetPage_) / (kPages - 1) : 0;
    float dt = static_cast<float>(services.runtime.UnscaledDeltaTime());
    // Covers a share of the remaining distance, so the glide slows as it nears the page: about 23%
    // per frame at 60 frames a second. The limit of 1 makes a frame longer than about 71 ms land
    // on the page instead of overshooting.
    float next = now + (target - now) * std::min(1.0f, dt * 14);
    // The easing alone would only creep closer, so the last bit is snapped. Landing exactly on the
    // target also satisfies the resting test above on the next frame.
    if (std::fabs(target - next) < 0.002f || scroll_->MaxOffset() <= 0) {
        next = target;
        gliding_ = false;
    }
    scroll_->SetScrollPosition(next);
}

}  // namespace orv
