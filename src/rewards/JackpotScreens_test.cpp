/*
 * Runs the jackpot widgets for a signed-in player and checks both their state and the pixels they
 * draw. The fixture starts the app, waits for the login data, and then builds a stage of its own
 * that is updated on every runtime frame. A test fills in winners, clock or stake, calls Advance
 * so that animations and rebuilds happen, and reads the nodes. Shot draws the stage into a bitmap,
 * in which At and Any look for colours inside a node's bounds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gameui/TablePictures.h"
#include "lobby/LobbyPictures.h"
#include "online/ConnectivityManager.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlBitmaps.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/StockPictures.h"
#include "platform/ui/Text.h"
#include "rewards/EpicJackpotAnouncmentPopUp.h"
#include "rewards/EpicJackpotOpenButton.h"
#include "rewards/EpicJackpotRemainingTimeTimer.h"
#include "rewards/GamePlayLiveJackpotScreen.h"
#include "rewards/JackpotHeaderComponent.h"
#include "rewards/JackpotWinPopUp.h"
#include "rewards/JackpotWinnersListElement.h"
#include "rewards/JackpotWinnersListPopUp.h"
#include "rewards/JackpotWinnersScroller.h"
#include "server/embedded/EmbeddedCloud.h"
#include "table/GamePlayAnimationLayerController.h"
#include "testing/online/StartupFixture.h"

namespace orv {
namespace {

using platform::ui::Bitmap;
using platform::ui::Color;

constexpr int32_t kSaturdayNoon = 1766232000;  // 2025-12-20 12:00 UTC: 36 h left of the default epic window

// The colour tests compare channels with a margin, so white and grey, whose channels are equal,
// pass neither this one nor Reddish.
bool Greenish(Color c) { return c.g > c.r + 0.2f && c.g > c.b + 0.1f; }
bool Reddish(Color c) { return c.r > c.g + 0.3f && c.r > c.b + 0.3f; }
// The ticker's gold #FBCB45 is about 0.98, 0.80, 0.27 and passes. Its red leads its green by only
// 0.19, so Reddish does not take it for red.
bool Goldish(Color c) { return c.r > 0.7f && c.g > 0.5f && c.b < 0.5f; }

// The jackpot displays over a signed-in player, drawn by SDL's software renderer; with
// ORV_SCREENSHOT_DIR set each picture is saved there as jackpot_NAME.png.
class JackpotScreensTest : public testing::StartupTest {
protected:
    void SetUp() override {
        // A failed assertion here ends SetUp, and the test body is then skipped instead of running
        // without a renderer or fonts.
        ASSERT_TRUE(sdl.Ok());
        ASSERT_TRUE(sdlFonts.Ok());
        StartupTest::SetUp();
        Start();
        // The login must be through before the rest: the player's id is read below, and the tests
        // use the loaded player data.
        ASSERT_TRUE(AdvanceUntil([&] { return loginDataLoaded > 0; }, 10));
        platform::ui::StockPictures::Register(sdlPictures, renderer);
        LobbyPictures::Register(sdlPictures, renderer);
        TablePictures::Register(sdlPictures, renderer);
        JackpotWinnersScroller::RegisterSprites(sdlPictures);
        screen = std::make_unique<platform::ui::Stage>(sdlPictures, &sdlFonts);
        canvas = &screen->AddCanvas("Jackpot", 100);
        // The same size as `target`, so a canvas unit is one pixel and At and Any can use world
        // bounds as pixel coordinates.
        canvas->referenceSize = {1280, 720};
        // Without this registration Advance would move the app but not the nodes of this stage.
        frame = runtime.OnUpdate([this] {
            screen->Update(static_cast<float>(runtime.DeltaTime()), static_cast<float>(runtime.UnscaledDeltaTime()));
        });
        me = cloud->PlayerId();
    }
    void TearDown() override {
        // The frame callback dereferences `screen`, so it is unregistered before the stage is
        // destroyed. Both go before the base class takes down what they run on.
        frame.Reset();
        screen.reset();
        StartupTest::TearDown();
    }
    Bitmap Shot(const std::string& name) {
        // Laying out before drawing makes the bounds read afterwards match the returned picture.
        screen->Layout();
        screen->Draw(renderer);
        Bitmap pixels = renderer.ReadPixels();
        // Only the saved file depends on the variable; the bitmap is returned either way.
        if (const char* dir = std::getenv("ORV_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            platform::sdl::SavePng(pixels, std::filesystem::path(dir) / ("jackpot_" + name + ".png"));
        }
        return pixels;
    }
    // The colour at a fraction of a node's screen rectangle.
    Color At(const Bitmap& pixels, const platform::ui::Node& node, float fx, float fy) {
        // The fractions run from the top left corner: 0.02 and 0.5 on a row 600 wide and 50 high
        // is the point 12 to the right and 25 down.
        const auto r = node.WorldBounds();
        return pixels.Pixel(static_cast<int>(r.x + r.width * fx), static_cast<int>(r.y + r.height * fy));
    }
    // Whether any pixel of the node's rectangle passes `test`.
    template <class Test>
    bool Any(const Bitmap& pixels, const platform::ui::Node& node, Test test) {
        // Every second pixel in each direction is tested, a quarter of the area: 1000 tests for
        // 100 by 40. A lone pixel can be missed, and an empty rectangle gives false.
        const auto r = node.WorldBounds();
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.Bottom()); y += 2)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.Right()); x += 2)
                if (test(pixels.Pixel(x, y))) return true;
        return false;
    }
    // Swaps the list without raising an event; a test that needs an open view to rebuild raises
    // JackpotWinnersChanged itself.
    void Winners(std::vector<JackpotWinEvent> events) { DataManager::Instance().jackpotWinEvents = std::move(events); }
    JackpotWinEvent Win(int32_t agoSeconds, std::string name, std::string user, uint64_t amount, GameMode mode) {
        // The age counts back from kNow and not from the clock, so a test that moves the clock
        // changes the age shown.
        return {static_cast<int32_t>(kNow - agoSeconds), std::move(name), std::move(user), amount, static_cast<int32_t>(mode)};
    }

    // Members are built in this order and destroyed in reverse: the renderer takes the target and
    // the fonts, and the stage takes the pictures and the fonts, so each comes after what it uses.
    platform::sdl::SdlSystem sdl{true};
    platform::sdl::OffscreenTarget target{1280, 720};
    platform::sdl::SdlFonts sdlFonts{platform::sdl::SdlFonts::FindDejaVu().first,
                                     platform::sdl::SdlFonts::FindDejaVu().second};
    platform::sdl::SdlRenderer renderer{target.Renderer(), sdlFonts};
    platform::ui::PictureRegistry sdlPictures;
    std::unique_ptr<platform::ui::Stage> screen;
    platform::ui::Canvas* canvas = nullptr;
    platform::Runtime::Registration frame;
    std::string me;
};

TEST_F(JackpotScreensTest, WinnersListMarksThePlayersOwnWinsAndAlternatesTheOthers) {
    std::vector<JackpotWinEvent> events;
    // Nine wins two hours apart, newest first. With i % 4 == 1 the player's own are rows 1 and 5,
    // and the name there is a long one on purpose for the overlap check below.
    for (int i = 0; i < 9; ++i)
        events.push_back(Win(600 + i * 7200, i % 4 == 1 ? "Anonymous Player" : "Player " + std::to_string(i), i % 4 == 1 ? me : "someone-" + std::to_string(i),
                             450000 + static_cast<uint64_t>(i) * 1000, static_cast<GameMode>(i)));
    Winners(events);
    auto& list = canvas->Add<JackpotWinnersListPopUp>();
    list.Show(true);
    EXPECT_EQ(list.Rows().size(), 6u);  // six rows a frame
    Advance(1);
    // Nine rows need a second frame after the first six, so the full count is only checked after
    // advancing.
    ASSERT_EQ(list.Rows().size(), 9u);

    const JackpotWinnersListElement& first = *list.Rows()[0];
    EXPECT_EQ(first.amount->GetText(), "$4,500.00");
    EXPECT_EQ(first.displayName->GetText(), "Player 0");
    EXPECT_EQ(first.variant->GetText(), "JACKS OR BETTER");
    EXPECT_EQ(first.time->GetText(), "0h 10m");
    // 600 + 2 x 7200 = 15000 seconds, which is 4 h 10 min.
    EXPECT_EQ(list.Rows()[2]->time->GetText(), "4h 10m");
    for (size_t i = 0; i < list.Rows().size(); ++i) {
        const JackpotWinnersListElement& row = *list.Rows()[i];
        const bool mine = i % 4 == 1;
        EXPECT_EQ(row.youTag->active, mine) << i;
        // The shade follows the row's index and the player's rows do not shift it: row 1 is the
        // player's, 2 takes color0, 3 color1, 4 color0.
        EXPECT_EQ(row.background->color, mine ? row.colorYou : i % 2 == 0 ? row.color0 : row.color1) << i;
    }
    const Bitmap pixels = Shot("winners_list");
    for (size_t i = 1; i < list.Rows().size(); i += 4) {  // a long name keeps clear of the tag
        const JackpotWinnersListElement& row = *list.Rows()[i];
        EXPECT_LE(row.displayName->WorldBounds().Right(), row.youTag->WorldBounds().x) << i;
    }
    // A point 2% in from the left edge is meant to hit the row's background and not its texts.
    EXPECT_TRUE(Greenish(At(pixels, *list.Rows()[1], 0.02f, 0.5f)));  // the player's own row
    EXPECT_FALSE(Greenish(At(pixels, *list.Rows()[2], 0.02f, 0.5f)));
    EXPECT_TRUE(Any(pixels, *list.Rows()[0]->amount, Goldish));

    // A new winner while it is open: rebuilt, newest first.
    events.insert(events.begin(), Win(5, "Newest", "someone-new", 999900, GameMode::DeucesWild));
    Winners(events);
    // Raised after the new list is in place, since the rebuild reads it from the DataManager.
    EventManager::JackpotWinnersChanged();
    Advance(0.5);
    ASSERT_EQ(list.Rows().size(), 10u);
    EXPECT_EQ(list.Rows()[0]->displayName->GetText(), "Newest");
    EXPECT_FALSE(list.emptyLabel->active);
}

// The list takes the ticker's name for the winners (see the ticker's test), in the epic
// window as on a weekday.
TEST_F(JackpotScreensTest, WinnersListIsTitledAsTheTicker) {
    // Two moments, one outside the epic window and one inside it, must give the same title on
    // different labels.
    for (int32_t now : {static_cast<int32_t>(kNow), kSaturdayNoon}) {
        // The clock is set before the popup is created because the look is checked straight after
        // Add, with no Show and no frame between.
        platform::Clock::SetFixed(now);
        DataManager::LastGlobalJackpotClaimTime = now - 3600;
        auto& list = canvas->Add<JackpotWinnersListPopUp>();
        const bool epic = DataManager::IsEpicJackpot();
        EXPECT_EQ(epic, now == kSaturdayNoon);
        const platform::ui::Node* shown = epic ? list.header->epic : list.header->regular;
        EXPECT_TRUE(shown->active);
        // The header keeps its two labels as plain nodes, but its constructor makes both of them
        // Text, which allows the static cast.
        EXPECT_EQ(static_cast<const platform::ui::Text*>(shown)->GetText(), "MEGA JACKPOT WINNERS") << now;
    }
}

TEST_F(JackpotScreensTest, TickerNamesEachWinnerAndLoopsSeamlessly) {
    const std::vector<JackpotWinEvent> two{Win(90 * 60, "Ann", "a", 512345, GameMode::DeucesWild),
                                           Win(26 * 3600, "Bo", "b", 400000, GameMode::JacksOrBetter)};
    // 90 minutes reads as hours and minutes, 26 hours as a day and 2 hours. The spaces follow the
    // last winner too, which leaves a gap where the line starts over.
    EXPECT_EQ(JackpotWinnersScroller::LineText(two),
              "<sprite=20>Ann won <color=#FBCB45>$5,123.45</color> on<sprite=26> (1h 30m)           "
              "<sprite=21>Bo won <color=#FBCB45>$4,000.00</color> on<sprite=25> (1d 2h)           ");

    auto& strip = canvas->Add<platform::ui::Image>("TickerBack", "ProgressBar_Back");
    strip.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 40});
    auto& ticker = strip.Add<JackpotWinnersScroller>();
    ticker.Stretch();
    Winners({});
    Advance(0.1);
    // An empty list still shows the header, with the winners' one name.
    auto* header = ticker.FindAs<platform::ui::Text>(JackpotWinnersScroller::kHeader);
    ASSERT_NE(header, nullptr);
    EXPECT_NE(header->GetText().find("MEGA JACKPOT WINNERS"), std::string::npos) << header->GetText();
    EXPECT_EQ(ticker.FindAs<platform::ui::Text>(JackpotWinnersScroller::kLine)->GetText(), "");

    // The first winners after an empty list come without a change event.
    Winners(two);
    Advance(0.1);
    Shot("ticker_start");
    // The line has to be wider than the 800 strip, or the scrolling checked below would prove
    // little.
    ASSERT_GT(ticker.width, 800);
    EXPECT_GT(ticker.contentX, -20);
    EXPECT_NE(ticker.FindAs<platform::ui::Text>(JackpotWinnersScroller::kLine)->GetText().find("Ann won"), std::string::npos);
    const float loop = ticker.width;
    // Stops about half a second before the loop ends. Say the line is 1000 wide at 100 a second:
    // with the 0.1 s before, 9.6 s bring it to about -960, past the limit of -920.
    Advance(loop / ticker.scrollSpeedPixelsPerSecond - 0.5);
    EXPECT_LT(ticker.contentX, -(loop - 80));
    Advance(1);
    // In the same example 10.6 s have passed, so the second round stands at about -60.
    EXPECT_GT(ticker.contentX, -120);  // started again
    const Bitmap pixels = Shot("ticker");
    EXPECT_TRUE(Any(pixels, strip, Goldish));
}

TEST_F(JackpotScreensTest, AWinnersMarkupAndLineBreaksShowAsPlainTextInTheTickerAndTheList) {
    // Three things that a text could act on: style tags, a line break and a numbered placeholder.
    // The tags and the placeholder must come out letter for letter, the line break as a space.
    const std::string hostile = "<size=512><color=#FF0000>HACKED\n{2}";
    const std::vector<JackpotWinEvent> winners{Win(60, hostile, "x", 400000, GameMode::JacksOrBetter),
                                               Win(120, "Bo", "b", 400000, GameMode::JacksOrBetter)};
    // The name is one plain span; the amount after it keeps its gold.
    const auto spans = platform::ui::RichText::Parse(JackpotWinnersScroller::LineText(winners));
    ASSERT_GE(spans.size(), 3u);
    EXPECT_EQ(spans[1].text, "<size=512><color=#FF0000>HACKED {2} won ");
    // No size and no colour were taken from the name's tags.
    EXPECT_EQ(spans[1].size, 0);
    EXPECT_FALSE(spans[1].color);
    EXPECT_EQ(spans[2].text, "$4,000.00");

    auto& strip = canvas->Add<platform::ui::Image>("TickerBack", "ProgressBar_Back");
    strip.Place({0.5f, 0.3f}, {0.5f, 0.3f}, {0, 0}, {800, 40});
    auto& ticker = strip.Add<JackpotWinnersScroller>();
    ticker.Stretch();
    Winners(winners);
    Advance(0.1);
    // Had the colour tag been obeyed, the name would be pure red. The gold amounts beside it do
    // not pass Reddish, so red here could only come from the name.
    EXPECT_FALSE(Any(Shot("hostile_name_ticker"), strip, Reddish));
    auto& list = canvas->Add<JackpotWinnersListPopUp>();
    list.Show(true);
    Advance(1);
    ASSERT_FALSE(list.Rows().empty());
    EXPECT_EQ(list.Rows()[0]->displayName->GetText(), "<size=512><color=#FF0000>HACKED {2}");
    // The list shows the name in a label of its own with markup turned off. The ticker has name
    // and coloured amount in one text, so there the parsed spans are checked instead.
    EXPECT_FALSE(list.Rows()[0]->displayName->richText);
    EXPECT_FALSE(Any(Shot("hostile_name_list"), *list.Rows()[0]->displayName, Reddish));
}

TEST_F(JackpotScreensTest, EpicButtonAndNewsShowTheTimeLeftOnlyInTheEpicWindow) {
    auto& button = canvas->Add<EpicJackpotOpenButton>();
    button.Place({0, 0}, {0, 0}, {20, 20}, {170, 46});
    auto& news = canvas->Add<EpicJackpotAnouncmentPopUp>();
    // The button opens whatever popup it is given, so the click below can only reach the news
    // through this link.
    button.popUp = &news;
    Advance(0.1);
    EXPECT_FALSE(button.content->active);  // a Wednesday

    platform::Clock::SetFixed(kSaturdayNoon);
    // A win an hour earlier fixes the growth, so the amount in the news can be foretold.
    DataManager::LastGlobalJackpotClaimTime = kSaturdayNoon - 3600;
    Advance(0.1);
    ASSERT_TRUE(button.content->active);
    EXPECT_EQ(button.timerLabel->GetText(), "1d 12h");
    const Bitmap buttonShot = Shot("epic_button");
    EXPECT_TRUE(Any(buttonShot, *button.timerLabel, [](Color c) { return c.r > 0.8f && c.g > 0.7f; }));  // the bright timer
    button.content->Click();
    Advance(1);
    ASSERT_TRUE(news.isShowing);
    EXPECT_EQ(news.timer->GetText(), "Ends in 1d 12h");
    // $12,000 and 3600 s at 30 cents make $13,080. The cents are left out of the comparison
    // because the amount goes on counting while the popup opens.
    EXPECT_EQ(news.amount->GetText().substr(0, 7), "$13,080");  // the epic floor and an hour's growth
    EXPECT_TRUE(news.header->epic->active);
    const Bitmap pixels = Shot("epic_news");
    EXPECT_TRUE(Any(pixels, *news.amount, Greenish));

    // The clock jumps while the popup is open, and the button has to hide its content on the next
    // frames without an event from the test.
    platform::Clock::SetFixed(kSaturdayNoon + 36 * 3600);  // Monday 00:00: over
    Advance(0.1);
    EXPECT_FALSE(button.content->active);
    // A header off the stage, started by hand. It is built with the regular look, so this shows
    // that Start leaves it so once the window is over.
    JackpotHeaderComponent header("Header", "MEGA", "EPIC");
    header.Start();
    EXPECT_TRUE(header.regular->active);
    EXPECT_FALSE(header.epic->active);
}

TEST_F(JackpotScreensTest, BannerLooksInactiveThenGrowsGreenAtAQualifyingStake) {
    auto& band = canvas->Add<platform::ui::Node>("InfoBand");
    band.Place({1, 0}, {1, 0}, {-20, 300}, {500, 43});
    GamePlayLiveJackpotScreen banner(band, 0.42f);
    // A stake this low does not qualify, and it is set before Start so that the banner begins
    // inactive.
    Data().localSettings.CoinDenomination = 5;
    banner.Start();
    Advance(3);
    Bitmap pixels = Shot("banner_inactive");
    EXPECT_EQ(banner.label->GetText(), "INACTIVE");
    EXPECT_TRUE(Any(pixels, *banner.label, Reddish));
    // Kept as the measure for the grown banner and for the collapse when offline.
    const float compact = banner.root->WorldBounds().height;
    // The next two waits take the banner through its later displays. They only make pictures and
    // check nothing.
    Advance(6);
    Shot("banner_marquee");
    Advance(7);
    Shot("banner_amount");

    Data().localSettings.CoinDenomination = 100;
    Data().localSettings.CreditBetIndex = 5;
    // One event is enough for both changed settings, as the banner turns active without
    // DenominationChanged. A denomination of 100 at bet level 5 qualifies.
    EventManager::BetIndexChanged();
    Advance(2.5);
    pixels = Shot("banner_active");
    EXPECT_EQ(banner.label->GetText(), "ACTIVE");
    EXPECT_TRUE(Any(pixels, *banner.label, Greenish));
    EXPECT_TRUE(Any(pixels, *banner.label2, Reddish));
    // Grown, but inside its band: the held markers are under it.
    EXPECT_GT(banner.root->WorldBounds().height, compact * 1.2f);
    // The half unit allows for rounding in the scaled bounds.
    EXPECT_LE(banner.root->WorldBounds().height, band.WorldBounds().height + 0.5f);

    // The connection goes: collapsed to "OFFLINE" until it returns.
    auto* embedded = dynamic_cast<platform::EmbeddedCloud*>(cloud.get());
    // Only the embedded cloud has the network switch used here, so another kind of cloud fails the
    // test at this point.
    ASSERT_NE(embedded, nullptr);
    embedded->SetNetworkAvailable(false);
    ConnectivityManager::CheckInternetConnectionManualy();
    Advance(3);
    pixels = Shot("banner_offline");
    EXPECT_EQ(banner.label->GetText(), "OFFLINE");
    EXPECT_TRUE(Any(pixels, *banner.label, Reddish));
    // Offline has the compact size again, although the stake still qualifies.
    EXPECT_NEAR(banner.root->WorldBounds().height, compact, 0.5f);
    embedded->SetNetworkAvailable(true);
    ConnectivityManager::CheckInternetConnectionManualy();
    Advance(2.5);
    // The banner returns to its active state by itself; the test raises no stake event after the
    // connection is back.
    EXPECT_EQ(banner.label->GetText(), "ACTIVE");
}

TEST_F(JackpotScreensTest, WinPopUpShowsTheEstimateThenTheServersAmountAndItsClaimRunsOnceAndEndsTheFireworks) {
    auto& layer = canvas->Add<platform::ui::Node>("FireworksLayer");
    layer.Stretch();
    GamePlayAnimationLayerController fireworks(layer);
    // Started before the popup, since the test is about the popup ending fireworks that already
    // run.
    fireworks.ShowFireworks();
    auto& popUp = canvas->Add<JackpotWinPopUp>();
    int claims = 0;
    // The callback counts how often the claim is passed on; the amount is the estimate shown until
    // a correction arrives.
    popUp.Present(508000, [&] { ++claims; });
    Advance(1);
    ASSERT_TRUE(popUp.isShowing);
    EXPECT_EQ(popUp.amountLabel->GetText(), "$5,080.00");
    EXPECT_TRUE(popUp.header->regular->active);  // a Wednesday: the Mega look

    popUp.CorrectAmount(40000, false);  // a refused claim: the paytable win, said so
    EXPECT_EQ(popUp.amountLabel->GetText(), "$400.00");
    EXPECT_EQ(popUp.message->GetText(), JackpotWinPopUp::kNotClaimedText);
    EXPECT_TRUE(Any(Shot("win_popup_refused"), *popUp.amountLabel, Goldish));
    // A later correction replaces both the amount and the message, so nothing of the refusal stays
    // on the screen.
    popUp.CorrectAmount(612345, true);
    EXPECT_EQ(popUp.amountLabel->GetText(), "$6,123.45");
    EXPECT_EQ(popUp.message->GetText(), JackpotWinPopUp::kWonText);
    const Bitmap pixels = Shot("win_popup");
    EXPECT_TRUE(Any(pixels, *popUp.amountLabel, Goldish));

    auto* claim = dynamic_cast<platform::ui::Button*>(canvas->Find(JackpotWinPopUp::kClaim));
    ASSERT_NE(claim, nullptr);
    claim->Click();
    claim->Click();  // during the close: claims nothing more
    EXPECT_EQ(claims, 1);
    // The claim carries the corrected amount and not the estimate of 508000 from Present.
    EXPECT_TRUE(log.Contains("PerformClaimJackpotCoins OnClaim amount : 612345"));
    Advance(1);
    EXPECT_FALSE(popUp.isShowing);
    EXPECT_TRUE(fireworks.Showing());  // they run on after the close
    // Twice the configured time leaves room for the close animation and the fireworks' own ending.
    Advance(popUp.fireworksDurationAfterClose * 2);
    EXPECT_FALSE(fireworks.Showing());
}

}  // namespace
}  // namespace orv
