/*
 * Drives the lobby scene on a stage with no real input or display: a fixture loads it, and the
 * tests then tap nodes found by name, step frames, and read back node texts, bounds and recorded
 * calls. Navigation passes through static state (the screen size, the collaborators, the data
 * manager), so the fixture sets it before the load and unloads the scene before the base fixture
 * goes. Anything that depends on positions needs frames stepped first, because bounds come from
 * the last layout. The tests at the end work on the halo, padding, grid and page rules directly,
 * without a scene.
 */
#include "lobby/MainMenuSceneController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gameui/CoinGranter.h"
#include "lobby/AnimationEventManager.h"
#include "lobby/CoinABMover.h"
#include "lobby/LobbyMounts.h"
#include "lobby/MenuScene.h"
#include "platform/random/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keys.h"
#include "platform/ui/SceneManager.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDoubles.h"
#include "rules/EnumExtensions.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

using platform::ui::Button;
using platform::ui::Screen;

// The lobby scene over a stage with fixed-width fonts, the fake table and a data manager.
class LobbyTest : public testing::PlayerDataTest {
protected:
    // The lobby pointer is cleared, and the screen size and balance are set, before the load, so
    // that what a test finds registered or displayed comes from the scene itself. The base set-up
    // runs first because it provides the data manager that Data() returns.
    void SetUp() override {
        PlayerDataTest::SetUp();
        Collaborators::Shared().MainMenuSceneController = nullptr;
        Screen::SetSize(1280, 720);
        Data().backend.userData.TotalCoins = 123456;
        scenes.Register(MenuScene::kName, [this](platform::ui::Stage& s) {
            // The two formatters give different wording ("coins 5", "5 granted"), so an expected
            // text also proves which of them produced it.
            auto cash = [](uint64_t coins) { return "coins " + std::to_string(coins); };
            auto amount = [](uint64_t coins) { return std::to_string(coins) + " granted"; };
            return std::make_unique<MenuScene>(s, LobbyServices{runtime, s, pictures, nullptr, cash, amount, {}});
        });
        scene = static_cast<MenuScene*>(scenes.LoadScene(MenuScene::kName));
        // The layout rules read the sizes of the last layout: the chain settles in three frames.
        Frames(3);
    }
    // The scene goes before the base fixture takes down the player data it uses. A test may
    // already have unloaded it, so this pair of calls can run on a manager with no scene left.
    void TearDown() override {
        scenes.UnloadAll();
        scenes.ReleaseUnloaded();
        PlayerDataTest::TearDown();
    }
    // One frame is 1/60 s, so Frames(60) is about a second. Layout comes last, which means that
    // bounds read after this call reflect whatever the runtime step and the stage update changed.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Step(1.0 / 60);
            stage.Update(1.0f / 60, 1.0f / 60);
            stage.Layout();
        }
    }
    MainMenuSceneController& Lobby() { return scene->Controller(); }
    // Presses and releases at one point with no move between, so it counts as a click and not a
    // drag. The point comes from the last layout: step frames first if the node has just moved. A
    // missing node ends only this helper; the calling test goes on.
    void Tap(const std::string& name) {
        platform::ui::Node* node = stage.Find(name);
        ASSERT_NE(node, nullptr) << name;
        stage.PointerDown(node->WorldCenter());
        stage.PointerUp(node->WorldCenter());
    }
    // Returns the first dot with the active picture, so it would not notice a second active one;
    // "none" means that no dot has it.
    std::string ActiveDot() {
        for (int i = 0; i < MainMenuSceneController::kPages; ++i) {
            auto* dot = stage.FindAs<platform::ui::Image>("PageDot" + std::to_string(i));
            if (dot && dot->picture == "Lobby_DotActive") return dot->Name();
        }
        return "none";
    }

    // The order matters: the stage refers to the pictures and fonts, and the scene manager to the
    // stage. Members are destroyed in reverse, so each of these outlives what uses it.
    platform::Runtime runtime;
    platform::ui::testing::FixedFonts fonts;
    platform::ui::PictureRegistry pictures;
    platform::ui::Stage stage{pictures, &fonts};
    platform::ui::SceneManager scenes{stage};
    // Owned by the scene manager; not to be used once the scene has been unloaded and released.
    MenuScene* scene = nullptr;
};

// The tiles show each variant's return with perfect play once it is computed, and the
// result is kept in the data folder.
TEST_F(LobbyTest, TilesShowTheReturnWithPerfectPlay) {
    // The returns are computed off the main thread. Waiting for them removes the race, and the
    // frame after it lets the lobby write them into the tiles.
    Lobby().Returns().WaitReady();
    Frames(1);
    auto* tile = stage.Find(MainMenuSceneController::TileName(GameMode::JacksOrBetter));
    EXPECT_EQ(tile->FindAs<platform::ui::Text>("TileReturn")->GetText(), "RETURN 99.54 %");
    EXPECT_NE(stage.FindAs<platform::ui::Text>("ReturnNote")->GetText().find("DOUBLE-UP"), std::string::npos);
}

TEST_F(LobbyTest, RegistersAndShowsEveryVariantWithTheBalance) {
    EXPECT_EQ(Collaborators::Shared().MainMenuSceneController, &Lobby());
    EXPECT_EQ(MainMenuSceneController::instance, &Lobby());
    EXPECT_TRUE(GameManager::userLanded);
    // Casting the index relies on the variants being numbered from 0 to GameModeCount - 1 without
    // gaps.
    for (int i = 0; i < GameModeCount; ++i) {
        auto mode = static_cast<GameMode>(i);
        auto* tile = stage.FindAs<Button>(MainMenuSceneController::TileName(mode));
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_EQ(tile->FindAs<platform::ui::Text>("TileName")->GetText(), EnumExtensions::GetDescription(mode));
    }
    EXPECT_EQ(stage.FindAs<platform::ui::Text>(MainMenuSceneController::kCashLabel)->GetText(), "coins 123456");
    // the label follows the ledger
    Data().backend.userData.TotalCoins = 5;
    // Writing the field tells nobody; raising the event is what refreshes the label. No frame is
    // stepped before the check, so the refresh has to happen inside the event itself.
    EventManager::OnCoinsChanged.Raise();
    EXPECT_EQ(Lobby().menuCashLabel->GetText(), "coins 5");
    // No store screen in this build: its button is disabled.
    EXPECT_EQ(Lobby().storeButton->CurrentState(), Button::State::Disabled);

    // Releasing the scene must also clear its registration, or navigation would call a dead lobby.
    // From here on Lobby() and scene must not be used.
    scenes.UnloadAll();
    scenes.ReleaseUnloaded();
    EXPECT_EQ(Collaborators::Shared().MainMenuSceneController, nullptr);
}

TEST_F(LobbyTest, TappingAVariantStoresItAndOpensTheTable) {
    Collaborators::Shared().MainMenuSceneController = &Lobby();
    Tap(MainMenuSceneController::TileName(GameMode::JokerPoker));
    EXPECT_EQ(DataManager::CurrentGameMode, GameMode::JokerPoker);
    // The fake table records one bool per Display call, so this also proves that it was called
    // exactly once.
    EXPECT_EQ(table.displays, std::vector<bool>{true});
    EXPECT_FALSE(Lobby().Shown());
    EXPECT_FALSE(Lobby().canvas->shown);

    // Home from the table: back in the lobby, one more visit counted.
    int visits = DataManager::SelectMapTimesShownThisSession;
    // The first argument leaves the table, and the second says whether the store is wanted:
    // (false, false) leads to the lobby, (false, true) to the store.
    GameManager::ShowGameScene(false, false);
    EXPECT_TRUE(Lobby().Shown());
    EXPECT_EQ(DataManager::SelectMapTimesShownThisSession, visits + 1);
    // A store entry (no store screen yet) shows the lobby and counts it.
    Lobby().Display(true, false);
    EXPECT_TRUE(Lobby().Shown());
    EXPECT_FALSE(Lobby().isShowingStore);
    // Without an open store the coins aim at the lobby's own balance label.
    EXPECT_EQ(Lobby().coinABAnimatorDestination(), Lobby().menuCashLabel);
    Lobby().Display(false, false);
    EXPECT_FALSE(Lobby().canvas->shown);
    // Two visits in total: the return from the table and the store entry that fell back to the
    // lobby. Hiding the lobby adds none.
    EXPECT_EQ(DataManager::SelectMapTimesShownThisSession, visits + 2);
}

// A store view that records what the lobby asks of it.
struct RecordingStoreView : IStoreView {
    void AnimateToStore() override { calls.push_back("AnimateToStore"); }
    void AnimateToStoreFromGamePlay() override { calls.push_back("AnimateToStoreFromGamePlay"); }
    void HideStoreInstantly() override { calls.push_back("HideStoreInstantly"); }
    std::vector<std::string> calls;
};

TEST_F(LobbyTest, StoreViewOpensFromTheButtonAndFromATableAndLeavesAsEntered) {
    Collaborators::Shared().MainMenuSceneController = &Lobby();
    RecordingStoreView store;
    platform::ui::Text storeCash;
    Lobby().storeCashLabel = &storeCash;
    Lobby().SetStoreView(&store);
    EXPECT_EQ(Lobby().storeButton->CurrentState(), Button::State::Normal);

    // From the lobby: the store slides in; back leaves it for the lobby (one more visit).
    int visits = DataManager::SelectMapTimesShownThisSession;
    Tap(MainMenuSceneController::kStoreButton);
    // Comparing the whole list also shows that attaching the view called nothing on it.
    EXPECT_EQ(store.calls, std::vector<std::string>{"AnimateToStore"});
    EXPECT_TRUE(Lobby().isShowingStore);
    EXPECT_FALSE(Lobby().Shown());
    // While the store is open, coin flights must end at its balance label, since the lobby's is
    // hidden with the main content.
    EXPECT_EQ(Lobby().coinABAnimatorDestination(), &storeCash);
    Lobby().HandleStoreBackButtonAction();
    EXPECT_EQ(store.calls.back(), "HideStoreInstantly");
    EXPECT_TRUE(Lobby().Shown());
    // The store was entered from the lobby, so its back button must not bring up the table.
    EXPECT_EQ(table.displays, std::vector<bool>{});

    // From a table: the store comes in without counting a visit; back returns to the table.
    visits = DataManager::SelectMapTimesShownThisSession;
    GameManager::ShowGameScene(false, true);
    EXPECT_EQ(store.calls.back(), "AnimateToStoreFromGamePlay");
    // The store is hosted by the lobby's canvas, so the canvas stays on while only the main
    // content is switched off.
    EXPECT_TRUE(Lobby().canvas->shown);
    EXPECT_FALSE(Lobby().mainMenuContainer->active);
    EXPECT_EQ(DataManager::SelectMapTimesShownThisSession, visits);
    Lobby().HandleStoreBackButtonAction();
    // The false comes from leaving the table for the store, the true from the back button
    // returning to it.
    EXPECT_EQ(table.displays, std::vector<bool>({false, true}));
    EXPECT_FALSE(Lobby().canvas->shown);

    // The view is local to this test while the lobby lives until TearDown, so it is detached
    // before it goes out of scope.
    Lobby().SetStoreView(nullptr);
    EXPECT_EQ(Lobby().storeButton->CurrentState(), Button::State::Disabled);
}

TEST_F(LobbyTest, PagesTurnByArrowKeyAndDragAndTheDotsFollow) {
    EXPECT_EQ(ActiveDot(), "PageDot0");
    // A tile counts as visible when its centre lies inside the scroll view, so one that is cut off
    // at the edge by less than half still passes.
    auto visible = [&](GameMode mode) {
        platform::ui::Node* tile = stage.Find(MainMenuSceneController::TileName(mode));
        auto* view = stage.Find(MainMenuSceneController::kScroll);
        return view->WorldBounds().Contains(tile->WorldCenter());
    };
    EXPECT_TRUE(visible(GameMode::JacksOrBetter));
    EXPECT_TRUE(visible(GameMode::DoubleBonusDeuces));
    EXPECT_FALSE(visible(GameMode::BonusVideoPoker));
    EXPECT_FALSE(stage.Find(MainMenuSceneController::kPageLeft)->ActiveInHierarchy());

    Tap(MainMenuSceneController::kPageRight);
    // The page glides over many frames, so the dots and tiles are checked only after a second has
    // passed.
    Frames(60);
    EXPECT_EQ(ActiveDot(), "PageDot1");
    EXPECT_TRUE(visible(GameMode::BonusVideoPoker));
    EXPECT_TRUE(visible(GameMode::TripleDoubleBonus));
    EXPECT_FALSE(visible(GameMode::JacksOrBetter));
    EXPECT_FALSE(stage.Find(MainMenuSceneController::kPageRight)->ActiveInHierarchy());
    stage.KeyDown(platform::ui::Keys::Right);  // already the last page
    EXPECT_EQ(Lobby().TargetPage(), 1);

    stage.KeyDown(platform::ui::Keys::Left);
    Frames(60);
    EXPECT_EQ(ActiveDot(), "PageDot0");

    // A drag released a little past the middle settles on the next page.
    auto* view = stage.FindAs<platform::ui::ScrollView>(MainMenuSceneController::kScroll);
    platform::ui::Vec2 from = view->WorldCenter();
    stage.PointerDown(from);
    // Ten moves of 65 add up to 650, just over half of the 1280-wide screen (640).
    for (int i = 1; i <= 10; ++i) stage.PointerMove(from - platform::ui::Vec2{65.0f * i, 0});
    stage.PointerUp(from - platform::ui::Vec2{650, 0});
    Frames(60);
    EXPECT_EQ(ActiveDot(), "PageDot1");
    // With two pages, scroll position 1 is exactly the second page: the drag has to settle there
    // and not stop where it was released.
    EXPECT_FLOAT_EQ(view->ScrollPosition(), 1);
    EXPECT_EQ(DataManager::CurrentGameMode, GameMode::JacksOrBetter);  // a drag is no tap
}

TEST_F(LobbyTest, AGrantFliesCoinsFromItsSpawnToTheBalanceAndPulsesTheHalo) {
    // A fixed seed makes the flight repeatable. The generator is shared by the whole process, so
    // the test resets it at the end.
    platform::Random::SetShared(std::make_unique<platform::MersenneRandom>(5));
    platform::ui::Canvas& popups = stage.AddCanvas("Popups", 20);
    auto& granter = popups.Add<CoinGranter>("Granter");
    granter.Stretch();
    auto& spawn = granter.Add<platform::ui::Node>("Spawn");
    // The spawn's pivot is its middle, so its centre is at (640, 500). The text offset of (0, -80)
    // then puts the label at (640, 420), which is checked below.
    spawn.Place({0, 0}, {0.5f, 0.5f}, {640, 500}, {100, 100});
    granter.grantedTextAnimationPosition = {0, -80};
    granter.coinsGranted = 2500;
    Frames(1);

    granter.OnGrant();  // not a coin granter
    EXPECT_FALSE(scene->CoinFlight().Busy());
    granter.isCoinGranter = true;
    granter.grantSpawn = &spawn;
    int arrivals = 0;
    // The returned handle keeps the subscription alive, so it has to stay in scope for as long as
    // arrivals are counted. Being declared after the counter, it is released first.
    auto counting = AnimationEventManager::OnCoinArrived.Subscribe([&] { ++arrivals; });
    granter.OnGrant();
    auto* label = stage.FindAs<platform::ui::Text>("GrantedCoinsLabel");
    EXPECT_EQ(label->GetText(), "<sprite=0>2500 granted");
    Frames(1);
    EXPECT_NEAR(label->WorldCenter().x, 640, 1);
    EXPECT_NEAR(label->WorldCenter().y, 420, 1);

    // Coins appear 0.2 s apart, within the radius of the spawn, and all fly to the balance.
    ASSERT_EQ(scene->CoinFlight().CoinsFlying(), 1u);
    float closest = 1e9f;
    platform::ui::Vec2 balance = Lobby().menuCashLabel->WorldCenter();
    // The limit of 600 frames (ten seconds) turns a flight that never ends into a failed check
    // below instead of a hang.
    for (int i = 0; i < 600 && scene->CoinFlight().Busy(); ++i) {
        Frames(1);
        for (const auto& child : stage.Find("CoinFlightLayer")->Children()) {
            // The layer may hold other nodes, and coins already marked as destroyed; neither may
            // count towards the closest distance.
            if (auto* coin = dynamic_cast<CoinABMover*>(child.get()); coin && !coin->Destroyed()) {
                platform::ui::Vec2 d = coin->WorldCenter() - balance;
                closest = std::min(closest, std::sqrt(d.x * d.x + d.y * d.y));
            }
        }
    }
    EXPECT_FALSE(scene->CoinFlight().Busy());
    EXPECT_GT(arrivals, 5);
    EXPECT_LE(arrivals, 15);
    // Positions are sampled once a frame, and a coin may cover its last stretch between two
    // samples, hence a tolerance of 40 and not an exact hit.
    EXPECT_LT(closest, 40);
    // Each arrival pulsed a free halo.
    EXPECT_EQ(Lobby().haloController.Count(), arrivals);
    platform::Random::SetShared(nullptr);
}

// Widgets in the bottom row's slots sit side by side above the page dots on every screen
// shape, the occasional button over the ticker's start.
TEST_F(LobbyTest, BottomRowSlotsSitSideBySideAboveThePageDots) {
    struct Size {
        int x, y;
    };
    for (Size size : {Size{1280, 720}, Size{1024, 768}, Size{2400, 1080}}) {
        Screen::SetSize(size.x, size.y);
        std::vector<platform::ui::Node*> row;
        // The order matters for the checks below: the first four run from left to right, while the
        // ticker's start comes last because it overlaps the ticker (index 2).
        for (const char* name : {LobbyMounts::kCalendar, LobbyMounts::kBonus, LobbyMounts::kTicker, LobbyMounts::kVideo,
                                 LobbyMounts::kTickerStart}) {
            const MountPoints::Slot* slot = Lobby().mounts.Find(name);
            ASSERT_NE(slot, nullptr) << name;
            row.push_back(&slot->Add<platform::ui::Node>(std::string("Probe") + name));
        }
        Frames(3);
        const float dotsTop = stage.Find("PageDot0")->WorldBounds().y;
        // Compares the neighbours 0-1, 1-2 and 2-3; index 4, the ticker's start, is left out. Y
        // grows downwards, so a slot above the dots has a bottom no greater than their top.
        for (size_t i = 0; i + 1 < 4; ++i) {
            const auto left = row[i]->WorldBounds();
            const auto right = row[i + 1]->WorldBounds();
            EXPECT_LT(left.Right(), right.x) << row[i]->Name() << " at " << size.x << "x" << size.y;
            EXPECT_LE(left.Bottom(), dotsTop) << row[i]->Name();
            EXPECT_GT(left.width, 0) << row[i]->Name();
        }
        EXPECT_LE(row[3]->WorldBounds().Right(), static_cast<float>(size.x));
        const auto ticker = row[2]->WorldBounds();
        const auto start = row[4]->WorldBounds();
        EXPECT_EQ(start.x, ticker.x);
        EXPECT_LT(start.width, ticker.width);
        // The slots outlive each pass, so probes left in them would share the slots with those of
        // the next screen size.
        for (platform::ui::Node* probe : row) probe->Destroy();
    }
}

TEST_F(LobbyTest, PortraitPagesHoldTwoColumnsOfFourInReadingOrderAndRotateBack) {
    // Looks the tile up on every call, because a change of orientation builds the columns anew and
    // a kept node pointer could be stale.
    auto tile = [&](GameMode mode) { return stage.Find(MainMenuSceneController::TileName(mode))->WorldBounds(); };
    auto visible = [&](GameMode mode) {
        return stage.Find(MainMenuSceneController::kScroll)->WorldBounds().Contains(tile(mode).Center());
    };
    auto probe = [&](const char* slot) -> platform::ui::Node& {
        return Lobby().mounts.Find(slot)->Add<platform::ui::Node>(std::string("Probe") + slot);
    };
    platform::ui::Node& tickerProbe = probe(LobbyMounts::kTicker);
    platform::ui::Node& calendarProbe = probe(LobbyMounts::kCalendar);
    platform::ui::Node& videoProbe = probe(LobbyMounts::kVideo);
    Screen::SetSize(720, 1280);
    Frames(3);
    const platform::ui::Rect first = tile(GameMode::JacksOrBetter);
    // Two tiles to a row, filled row by row: DeucesWild stands beside the first tile, JokerPoker
    // below it, and DoubleBonusDeuces in the right column of the same page.
    EXPECT_FLOAT_EQ(tile(GameMode::DeucesWild).y, first.y);
    EXPECT_GT(tile(GameMode::DeucesWild).x, first.Right());
    EXPECT_FLOAT_EQ(tile(GameMode::JokerPoker).x, first.x);
    EXPECT_GT(tile(GameMode::JokerPoker).y, first.Bottom());
    EXPECT_FLOAT_EQ(tile(GameMode::DoubleBonusDeuces).x, tile(GameMode::DeucesWild).x);
    EXPECT_TRUE(visible(GameMode::DoubleBonusDeuces));
    EXPECT_FALSE(visible(GameMode::BonusVideoPoker));
    // The tiles take most of the width and keep their shape.
    EXPECT_GT(tile(GameMode::DeucesWild).Right() - first.x, 0.6f * 720);
    // 480:392 is the same ratio as the grid's 240 x 196 cell, about 1.22.
    EXPECT_NEAR(first.width / first.height, 480.0f / 392.0f, 0.01f);
    // The ticker has a row of its own above the calendar's, the buttons reach across.
    const platform::ui::Rect ticker = tickerProbe.WorldBounds();
    const platform::ui::Rect calendar = calendarProbe.WorldBounds();
    const platform::ui::Rect video = videoProbe.WorldBounds();
    EXPECT_LE(ticker.Bottom(), calendar.y);
    EXPECT_LT(calendar.x, first.x);
    EXPECT_LE(video.Right(), 720.0f);
    EXPECT_GT(video.Right(), tile(GameMode::DeucesWild).Right());

    Tap(MainMenuSceneController::kPageRight);
    Frames(60);
    EXPECT_TRUE(visible(GameMode::BonusVideoPoker));
    EXPECT_TRUE(visible(GameMode::TripleDoubleBonus));
    EXPECT_FALSE(visible(GameMode::JacksOrBetter));

    Screen::SetSize(1280, 720);
    Frames(3);
    // Back to four in a row: TensOrBetter joins the first tile's row and DoubleDeucesWild starts
    // the next. The positions are compared with the first tile's, so the page on show does not
    // matter.
    EXPECT_FLOAT_EQ(tile(GameMode::TensOrBetter).y, tile(GameMode::JacksOrBetter).y);
    EXPECT_FLOAT_EQ(tile(GameMode::DoubleDeucesWild).x, tile(GameMode::JacksOrBetter).x);
}

// With skipEvery at 2, the first arrival takes a, the second finds a busy and takes b, and the
// third is skipped and sets the count back to 0. The event is static, so the controller hears it
// without a scene.
TEST(HaloTest, SkipsEveryNthArrivalAndUsesAFreeHalo) {
    HaloVFXController halos;
    CoinBoxHaloAnimator a, b;
    halos.halos = {&a, &b};
    halos.skipEvery = 2;
    AnimationEventManager::OnCoinArrived.Raise();
    EXPECT_TRUE(a.Animating());
    AnimationEventManager::OnCoinArrived.Raise();
    EXPECT_TRUE(b.Animating());
    AnimationEventManager::OnCoinArrived.Raise();  // the count is 2: skipped, count reset
    EXPECT_EQ(halos.Count(), 0);
    // After 0.1 s the pulse is under way, enlarged and visible; after 0.25 s in all it must be
    // over and fully transparent again.
    a.Update(0.1f, 0.1f);
    EXPECT_GT(a.scale.x, 1);
    EXPECT_GT(a.color.a, 0);
    a.Update(0.15f, 0.15f);
    EXPECT_FALSE(a.Animating());
    EXPECT_EQ(a.color.a, 0);
}

struct AspectCase {
    float width, height;
    float top, bottom;  // expected spacing of the middle area
};

TEST_F(LobbyTest, TopAndBottomSpacingBlendPhoneAndTabletByAspect) {
    MainMenuSceneController& lobby = Lobby();
    const platform::ui::Vec2 phone = lobby.phoneTopDownPadding, pad = lobby.padTopDownPadding;
    // The blend runs from 16:9 (0, phone) to 4:3 (1, tablet), and wider screens stay at phone. For
    // 3:2 it is (1.778 - 1.5) / (1.778 - 1.333) = 0.625, so the top is 60 + 0.625 * 110 = 128.75
    // and the bottom 56 + 0.625 * 120 = 131.
    const AspectCase cases[] = {
        {1024, 768, pad.x, pad.y},                                                      // 4:3 tablet
        {1920, 1080, phone.x, phone.y},                                                 // 16:9
        {2340, 1080, phone.x, phone.y},                                                 // 19.5:9
        {1080, 720, phone.x + 0.625f * (pad.x - phone.x), phone.y + 0.625f * (pad.y - phone.y)}  // 3:2
    };
    for (const AspectCase& c : cases) {
        Screen::SetSize(c.width, c.height);
        lobby.SetupPaddings();
        EXPECT_NEAR(lobby.uILayoutConstraintMiddle.spacingTop, c.top, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(lobby.uILayoutConstraintMiddle.spacingBot, c.bottom, 1e-3) << c.width << "x" << c.height;
        // Every page still shows four whole columns, and nothing of the next page.
        Frames(3);
        // The fourth tile ends the first row of page one and the fifth column opens page two, so
        // the view's right edge must fall between them; half a unit allows for rounding.
        auto* view = stage.Find(MainMenuSceneController::kScroll);
        auto* fourth = stage.Find(MainMenuSceneController::TileName(GameMode::TensOrBetter));
        auto* fifth = stage.Find(MainMenuSceneController::TileName(GameMode::BonusVideoPoker));
        EXPECT_LE(fourth->WorldBounds().Right(), view->WorldBounds().Right() + 0.5f) << c.width << "x" << c.height;
        EXPECT_GE(fifth->WorldBounds().x, view->WorldBounds().Right() - 0.5f) << c.width << "x" << c.height;
    }
}

TEST(LobbyLayoutTest, SidePaddingComesFromTheWiderInsetOr65) {
    MainMenuUIController ui;
    UISafeAreaPaddingAdjuster grid;
    platform::ui::Node element;
    grid.element = &element;
    grid.additionalPadding = 4;
    ui.gameModesGrid = &grid;
    // The arguments are the safe area, the screen width and the canvas scale. There is no inset
    // here, so 65 applies; the grid adds its own 4, giving 69 on the left and -69 on the right,
    // where offsets run inwards as negatives.
    ui.AdjustPadding({0, 0, 1280, 720}, 1280, 1);
    EXPECT_FLOAT_EQ(ui.leftPadding, 65);
    EXPECT_FLOAT_EQ(element.OffsetMin().x, 69);
    EXPECT_FLOAT_EQ(element.OffsetMax().x, -69);
    // The right inset is 2340 - 88 - 2100 = 152, wider than the 88 on the left, and dividing by
    // the scale turns it into canvas units: about 101.3.
    ui.AdjustPadding({88, 0, 2100, 1080}, 2340, 1.5f);  // notch left, home bar right
    EXPECT_FLOAT_EQ(ui.rightPadding, 152 / 1.5f);
    ui.AdjustPadding({0, 0, 0, 0}, 2340, 2);  // no safe area known: 65 units before scaling
    EXPECT_FLOAT_EQ(ui.leftPadding, 32.5f);
}

TEST(LobbyLayoutTest, GridCellsKeepTheirShapeInTwoOrFourRows) {
    MenuGameModeGridController grid;
    grid.spacing = 20;
    // Two rows share the height less one gap: (412 - 20) / 2 = 196. The width follows from the
    // cell's shape: 196 * 240 / 196 = 240. Four rows have three gaps: (844 - 60) / 4 = 196, the
    // same cell.
    platform::ui::Vec2 cell = grid.CellSize(412);
    EXPECT_FLOAT_EQ(cell.y, 196);
    EXPECT_FLOAT_EQ(cell.x, 240);
    grid.rows = 4;  // portrait
    EXPECT_EQ(grid.CellSize(844), (platform::ui::Vec2{240, 196}));
    // Without a parent the height counts as -1 (logged): the cells collapse, never invert.
    platform::ui::Node lonely;
    platform::ui::Node cellNode;
    grid.gridLayoutGroup = &lonely;
    grid.cells = {&cellNode};
    // A height of -1 less three gaps of 20 gives a negative cell height, which has to be clamped
    // to 0.
    grid.ApplyConstraint();
    EXPECT_EQ(cellNode.sizeDelta, (platform::ui::Vec2{0, 0}));
}

TEST(LobbyLayoutTest, PageFollowsScrollPositionRoundingHalvesToEven) {
    struct Case {
        float position;
        int pages;
        int page;
    };
    // The page is position * (pages - 1), rounded and then clamped: 0.5 on two pages gives 0.5 and
    // goes to the even 0, while 1.5 / 3 on four pages gives 1.5 and goes to the even 2. Positions
    // of -3 and 7 end at the first and last page, and a single page or NaN gives page 0.
    const Case cases[] = {{0, 2, 0}, {0.49f, 2, 0}, {0.5f, 2, 0}, {0.51f, 2, 1}, {1, 2, 1}, {1.5f / 3, 4, 2},
                          {0.5f / 3, 4, 0}, {-3, 4, 0}, {7, 4, 3}, {0.7f, 1, 0}, {NAN, 2, 0}};
    for (const Case& c : cases) EXPECT_EQ(PageIndicator::PageFor(c.position, c.pages), c.page) << c.position;
}

}  // namespace
}  // namespace orv
