/*
 * Drives the real popup on a stage drawn in software and checks what the player would see: card
 * states, countdown texts, gift pictures, the tooltip, the bar and sampled pixel colours. Two
 * kinds of time are moved separately: the runtime plays frames, animations and delayed closes,
 * while the fixed Clock decides the calendar day. The tests tap nodes with Click or edit the
 * player's record directly, then redraw and compare. Steps within a test build on the record left
 * by the steps before them.
 */
#include "rewards/CalendarRewardPopUpView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "lobby/LobbyPictures.h"
#include "platform/files/Assets.h"
#include "platform/json/Json.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlBitmaps.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/PictureRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Stage.h"
#include "platform/ui/StockPictures.h"
#include "platform/ui/Text.h"
#include "rewards/CalendarMonthlyComponent.h"
#include "rewards/CalendarPictures.h"
#include "rewards/CalendarRewardDataExtension.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

using platform::Clock;
using platform::DateTime;
using platform::ui::Bitmap;
using platform::ui::Color;
using State = CalendarRewardCard::DailyBonusCardState;

// The shipped calendar (gift days 3, 7, 14, 21, 30; strip 100 ... 1000) drawn by SDL's
// software renderer; with ORV_SCREENSHOT_DIR set every state is saved there as a PNG.
class CalendarViewTest : public testing::PlayerDataTest {
protected:
    // The configuration, clock and pictures are in place before the view is shown, because showing
    // it draws from them.
    void SetUp() override {
        ASSERT_TRUE(sdl.Ok());
        ASSERT_TRUE(fonts.Ok());
        PlayerDataTest::SetUp();
        const auto text = platform::ReadFileText(std::string(ORV_ASSETS_DIR) + "/remote-config.json");
        ASSERT_TRUE(text.has_value());
        Data().remoteConfigData.Init(platform::Json::parse(*text));
        // Noon is seven hours into the calendar day that began at 05:00 UTC, so 17 hours remain
        // until the next reset. The countdown texts expected below rest on this.
        Clock::SetFixed(Clock::FromUtc(DateTime{2026, 12, 1, 12, 0, 0, 0}));
        platform::ui::StockPictures::Register(pictures, renderer);
        CalendarPictures::Register(pictures, renderer);
        LobbyPictures::Register(pictures, renderer);
        platform::ui::Screen::SetSize(1280, 720);
        stage = std::make_unique<platform::ui::Stage>(pictures, &fonts);
        // The stage advances from the runtime's frame callback, so runtime.Advance also runs the
        // popup's Update and its animations.
        frame = runtime.OnUpdate([this] {
            stage->Update(static_cast<float>(runtime.DeltaTime()), static_cast<float>(runtime.UnscaledDeltaTime()));
        });
        auto& canvas = stage->AddCanvas("CalendarCanvas", 100);
        canvas.referenceSize = {1280, 720};
        view = &canvas.Add<CalendarRewardPopUpView>([] { return true; });
        view->Show(true);
        runtime.Advance(1, 30);
    }
    void TearDown() override {
        // The frame callback uses the stage, so it is unregistered before the stage is destroyed.
        frame.Reset();
        stage.reset();
        PlayerDataTest::TearDown();
    }

    // Runs 1.5 seconds first so that animations settle. That also outlasts both close delays of
    // the popup, so a pending close will have fired by the time the pixels are read.
    Bitmap Shot(const std::string& name) {
        runtime.Advance(1.5, 30);
        stage->Layout();
        stage->Draw(renderer);
        Bitmap pixels = renderer.ReadPixels();
        if (const char* dir = std::getenv("ORV_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            platform::sdl::SavePng(pixels, std::filesystem::path(dir) / ("calendar_" + name + ".png"));
        }
        return pixels;
    }
    // Samples one pixel at a fraction of the node's bounds. The default is the middle of the
    // width, 12 percent down: 24 below the top of a 200 high card. A missing node fails the test
    // and gives a default colour instead of reading through null.
    Color At(const Bitmap& pixels, const char* name, float fx = 0.5f, float fy = 0.12f) {
        platform::ui::Node* node = stage->Find(name);
        EXPECT_NE(node, nullptr) << name;
        if (!node) return {};
        const auto r = node->WorldBounds();
        return pixels.Pixel(static_cast<int>(r.x + r.width * fx), static_cast<int>(r.y + r.height * fy));
    }
    std::vector<State> States() {
        std::vector<State> states;
        for (const auto& card : view->weekly.cards) states.push_back(card->state);
        return states;
    }
    // Claims today's card with a tap and moves on to the next calendar day.
    void ClaimDay() {
        runtime.Advance(2, 30);  // the previous claim's close
        // The previous claim may have closed the popup, so it is shown again before the next tap.
        view->Show(true);
        runtime.Advance(1, 30);
        for (const auto& card : view->weekly.cards)
            if (card->IsClaimable()) {
                card->root->Click();
                // Stops at the first claimable card, because the tap redraws the strip and changes
                // the states being looped over.
                break;
            }
        runtime.Advance(2, 30);
        // A whole day keeps the time at noon, so the next claim falls on the following calendar
        // day and the streak goes on.
        Clock::Advance(86400);
    }
    uint64_t Coins() { return Data().backend.userData.TotalCoins; }

    platform::sdl::SdlSystem sdl{true};
    platform::sdl::OffscreenTarget target{1280, 720};
    platform::sdl::SdlFonts fonts{platform::sdl::SdlFonts::FindDejaVu().first, platform::sdl::SdlFonts::FindDejaVu().second};
    platform::sdl::SdlRenderer renderer{target.Renderer(), fonts};
    platform::ui::PictureRegistry pictures;
    platform::Runtime runtime;
    std::unique_ptr<platform::ui::Stage> stage;
    platform::Runtime::Registration frame;
    // Owned by the canvas, so it is valid only until TearDown resets the stage.
    CalendarRewardPopUpView* view = nullptr;
};

// Day 7 sits at 0.25, day 21 at 0.75 and day 30 at 1, whatever the number of days between gifts.
// Between gifts the bar is linear: day 10 is 3 of the 7 days from 7 to 14, giving 0.25 + 3/7 *
// 0.25, about 0.357. Before the first gift, day 2 gives 2 / 7 / 5, about 0.057, and day 31 is held
// at 1.
TEST_F(CalendarViewTest, BarPositionsGiftsEvenlyAlongTheCycle) {
    const std::pair<int32_t, float> cases[] = {
        {0, 0}, {2, 2.0f / 7 / 5}, {7, 0.25f}, {10, 0.25f + 3.0f / 7 * 0.25f}, {21, 0.75f}, {30, 1}, {31, 1},
    };
    for (const auto& [day, expected] : cases) EXPECT_FLOAT_EQ(CalendarMonthlyComponent::CalculateProgress(day), expected) << day;
}

TEST_F(CalendarViewTest, StripAndBarFollowTheClaimsDayByDay) {
    // First day: only card 1 can be claimed; the gold card stands out from the blue ones.
    std::vector<State> first(7, State::NotClaimable);
    first[0] = State::Claimable;
    EXPECT_EQ(States(), first);
    Bitmap day1 = Shot("1_first_day");
    Color claimable = At(day1, "CalendarCard1");
    Color future = At(day1, "CalendarCard2");
    // The margins compare channels with each other, not with exact colours, so small changes to
    // the card art do not break the test.
    EXPECT_GT(claimable.r, claimable.b + 0.3f);
    EXPECT_GT(future.b, future.r + 0.2f);
    EXPECT_FLOAT_EQ(view->monthly->Bar().Position(), 0);

    // The tap claims the day: the card is claimed today and card 2 counts down to 05:00 UTC.
    const uint64_t before = Coins();
    view->weekly.cards[0]->root->Click();
    EXPECT_EQ(Coins(), before + 100);
    view->Draw();
    EXPECT_EQ(view->weekly.cards[0]->state, State::ClaimedToday);
    // The next card carries the countdown to the moment it can be claimed, 17 hours from noon.
    EXPECT_EQ(view->weekly.cards[1]->endTime, CalendarRewardDataExtension::NextResetTime());
    EXPECT_EQ(view->weekly.cards[1]->tabLabel->GetText(), "17h 0m");
    EXPECT_FALSE(view->weekly.cards[0]->root->interactable);  // a second tap claims nothing
    Clock::Advance(86400);

    // Mid-streak: two cards claimed before, the fourth is today's.
    ClaimDay();
    ClaimDay();
    view->Draw();  // the third claim reached the first gift: the popup stayed open
    runtime.Advance(1, 30);
    // Three daily claims are in and the clock stands on the fourth day, so card 4 is the one to
    // claim.
    EXPECT_EQ(States(), (std::vector<State>{State::Claimed, State::Claimed, State::Claimed, State::Claimable,
                                             State::NotClaimable, State::NotClaimable, State::NotClaimable}));
    Shot("2_mid_streak");

    // With the first gift waiting, claiming today's card opens its tooltip with the claim button.
    view->weekly.cards[3]->root->Click();
    view->Show(true);
    view->Draw();
    runtime.Advance(1, 30);
    EXPECT_TRUE(view->monthly->toolTipVisible);
    // Index 0 is the gift of day 3, which was left uncollected when the streak passed it.
    EXPECT_EQ(view->SelectedGiftIndex(), 0);
    platform::ui::Node* claim = stage->Find("CalendarToolTipClaim");
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(claim->ActiveInHierarchy());
    // After four claims day 3 is reached and day 7 is not, so the first box is ready and the
    // second locked.
    EXPECT_EQ(stage->FindAs<platform::ui::Button>("CalendarGift0")->picture, CalendarPictures::kGiftReady);
    EXPECT_EQ(stage->FindAs<platform::ui::Button>("CalendarGift1")->picture, CalendarPictures::kGiftLocked);
    Shot("3_claimable_gift");
    const uint64_t beforeGift = Coins();
    static_cast<platform::ui::Button*>(claim)->Click();
    EXPECT_EQ(Coins(), beforeGift + 500);
    view->Draw();
    runtime.Advance(1, 30);
    EXPECT_FALSE(view->monthly->toolTipVisible);
    Shot("4_gift_claimed");

    // A gift not yet reached shows its amount without the claim button.
    view->monthly->DrawToolTipAt(1);
    EXPECT_TRUE(view->monthly->toolTipVisible);
    // The button found earlier is still the same node; it is switched off rather than removed.
    EXPECT_FALSE(claim->ActiveInHierarchy());
}

TEST_F(CalendarViewTest, EverythingClaimedLocksTheStripAndTicksTheReachedGifts) {
    // The seventh card claimed today on cycle day 28, the four gifts up to day 21 collected.
    const int32_t now = Clock::CurrentUnixTime();
    CalendarRewardData& record = Data().backend.userData.calendarRewardData;
    // A claim one minute ago together with a weekly count of 0 is the state just after the seventh
    // claim, when the strip has wrapped.
    record.LastWeeklyClaimDate = now - 60;
    record.CurrentWeeklyClaims = 0;
    record.CurrentMonthlyClaims = 28;
    // The claims are 20, 16, 9 and 2 days old, all under 30 days, so these gifts still count as
    // collected.
    record.MonthlyClaimMap = {{3, now - 20 * 86400}, {7, now - 16 * 86400}, {14, now - 9 * 86400}, {21, now - 2 * 86400}};
    EXPECT_FALSE(CalendarRewardDataExtension::isClaimableNow());
    view->Draw();
    // The wrapped strip shows the coming week, and nothing in it can be claimed until the reset.
    // Card 1 is next, so it holds the countdown.
    EXPECT_EQ(States(), std::vector<State>(7, State::NotClaimable));
    EXPECT_EQ(view->weekly.cards[0]->endTime, CalendarRewardDataExtension::NextResetTime());
    EXPECT_EQ(view->weekly.cards[0]->tabLabel->GetText(), "17h 0m");
    const Bitmap pixels = Shot("5_all_claimed");
    EXPECT_FALSE(view->monthly->toolTipVisible);
    // Gifts 0 to 3 are the collected days 3 to 21; gift 4 is day 30, still locked on day 28.
    for (int gift = 0; gift < 5; ++gift) {
        platform::ui::Node* tick = stage->Find("CalendarGiftTick" + std::to_string(gift));
        ASSERT_NE(tick, nullptr);
        EXPECT_EQ(tick->ActiveInHierarchy(), gift < 4) << gift;
        auto* box = stage->FindAs<platform::ui::Button>("CalendarGift" + std::to_string(gift));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->picture, gift < 4 ? CalendarPictures::kGiftClaimed : CalendarPictures::kGiftLocked) << gift;
    }
    EXPECT_EQ(stage->FindAs<platform::ui::Text>("CalendarGiftAmount4")->GetText(), "10,000");
    // No claimable card: every card is the locked blue but the last, whose dark texts sit on gold.
    for (const char* card : {"CalendarCard1", "CalendarCard4"}) {
        const Color c = At(pixels, card, 0.5f, 0.5f);
        EXPECT_GT(c.b, c.r + 0.2f) << card;
    }
    const Color last = At(pixels, "CalendarCard7", 0.5f, 0.5f);
    EXPECT_GT(last.r, last.b + 0.3f);
    EXPECT_GT(last.r + last.g, 1.4f);
    // Day 28 is 7 of the 9 days from 21 to 30, so the bar stands at 0.75 + 7/9 * 0.25, about
    // 0.944.
    EXPECT_NEAR(view->monthly->Bar().Position(), 0.75f + 7.0f / 9 * 0.25f, 1e-5f);
}

}  // namespace
}  // namespace orv
