#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlBitmaps.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CardPainter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StockPictures.h"
#include "rules/EnumExtensions.h"
#include "table/CoachDrawPopUp.h"
#include "table/GamePlayMessageUI.h"
#include "table/GamePlayTopBarController.h"
#include "table/NotEnoughCoinsPopUp.h"
#include "table/TableCoach.h"
#include "table/TrainingScreen.h"
#include "testing/LayoutRules.h"
#include "testing/table/TableTestFixture.h"

namespace orv {
namespace {

using platform::ui::Bitmap;
using platform::ui::Color;
using platform::ui::Node;
using platform::ui::Rect;

struct ScreenSize {
    int width, height;
    bool notch = false;
};

void PrintTo(const ScreenSize& size, std::ostream* out) { *out << size.width << "x" << size.height << (size.notch ? " notch" : ""); }

std::string SizeName(const ScreenSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height) + (size.notch ? "_notch" : "");
}

// The table drawn by SDL's software renderer at one screen size; with ORV_SCREENSHOT_DIR set
// every screen is also saved there as a PNG to look at.
class TableScreenTest : public testing::TableTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        platform::ui::Screen::SetNotchEmulation(GetParam().notch);
        ASSERT_TRUE(sdl.Ok());
        ASSERT_TRUE(fonts.Ok());
        platform::ui::StockPictures::Register(pictures, renderer);
        platform::ui::CardPainter(fonts).RegisterDeck(pictures, renderer);
        TableTest::SetUp();
    }
    platform::ui::FontProvider* Fonts() override { return &fonts; }
    platform::ui::Renderer* TableRenderer() override { return &renderer; }
    platform::ui::Vec2 ScreenSize() const override {
        return {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    }

    // Draws a frame (saved as table_NAME_WxH.png when asked for).
    Bitmap Shot(const std::string& name) {
        runtime.Step(1.0 / 60);
        stage->Layout();
        stage->Draw(renderer);
        Bitmap pixels = renderer.ReadPixels();
        if (const char* dir = std::getenv("ORV_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            platform::sdl::SavePng(pixels, std::filesystem::path(dir) / ("table_" + name + "_" + SizeName(GetParam()) + ".png"));
        }
        return pixels;
    }
    Node& NodeNamed(const char* name) {
        Node* n = stage->Find(name);
        EXPECT_NE(n, nullptr) << name;
        return *n;
    }
    Color At(const Bitmap& pixels, const char* name, float fx, float fy) {
        Rect r = NodeNamed(name).WorldBounds();
        return pixels.Pixel(static_cast<int>(r.x + r.width * fx), static_cast<int>(r.y + r.height * fy));
    }
    bool Inside(const char* name) {
        Rect r = NodeNamed(name).WorldBounds();
        return r.x >= 0 && r.y >= 0 && r.Right() <= static_cast<float>(GetParam().width) + 0.5f &&
               r.Bottom() <= static_cast<float>(GetParam().height) + 0.5f && r.width > 10 && r.height > 10;
    }
    static bool Paper(Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.85f; }
    static bool Blue(Color c) { return c.b > c.r + 0.15f && c.b > c.g + 0.1f; }

    // Members are built in this order and destroyed in reverse: SDL starts first and stops last,
    // and the renderer comes after the target and fonts it refers to.
    platform::sdl::SdlSystem sdl{true};
    platform::sdl::OffscreenTarget target{GetParam().width, GetParam().height};
    platform::sdl::SdlFonts fonts{platform::sdl::SdlFonts::FindDejaVu().first, platform::sdl::SdlFonts::FindDejaVu().second};
    platform::sdl::SdlRenderer renderer{target.Renderer(), fonts};
};

TEST_P(TableScreenTest, RoundScreensShowCardsPaytableAndPopUp) {
    for (const char* name : {"Card1", "Card5", "Deal", "DoubleUp", "Home", "PayColumn5", "CreditLabel", "WinBox"}) {
        EXPECT_TRUE(Inside(name)) << name;
    }
    // Before the deal: card backs, the paytable on its dark stripes, the bet column lit.
    Bitmap before = Shot("1_before_deal");
    EXPECT_TRUE(Blue(At(before, "Card3", 0.5f, 0.3f)));
    EXPECT_TRUE(Blue(At(before, "PayNames", 0.02f, 0.5f)));
    Color column = At(before, "PayColumn1", 0.1f, 0.5f);
    EXPECT_GT(column.r, column.b + 0.3f);

    // After the deal with two holds: faces and the yellow held markers.
    Data().localSettings.CreditBetIndex = 5;
    StackDeck({Card(11, Suit::Spades), Card(11, Suit::Hearts), Card(4, Suit::Clubs), Card(9, Suit::Diamonds),
               Card(2, Suit::Spades)});
    Manager().OnDeal();
    Settle(2);
    Cards().cardSlots[0]->DidClicked();
    Cards().cardSlots[1]->DidClicked();
    Bitmap dealt = Shot("2_dealt_with_holds");
    EXPECT_TRUE(Paper(At(dealt, "Card3", 0.5f, 0.08f)));
    EXPECT_TRUE(NodeNamed("Held1").ActiveInHierarchy());
    EXPECT_FALSE(NodeNamed("Held3").ActiveInHierarchy());

    // A winning draw: the full house row is lit and named.
    StackDeck({Card(11, Suit::Clubs), Card(4, Suit::Hearts), Card(4, Suit::Spades)});
    Manager().OnDraw();
    Settle(1.2);
    Bitmap won = Shot("3_winning_draw");
    Color lit = At(won, "PayNamesMarker", 0.5f, 0.5f);
    Color unlit = At(won, "PayNames", 0.97f, 0.04f);
    EXPECT_GT(lit.r + lit.g + lit.b, unlit.r + unlit.g + unlit.b + 0.3f);
    Settle();

    // The double-up: the dealer's card open, four backs to pick from.
    Manager().OnDouble();
    Settle(1);
    Bitmap doubling = Shot("4_double_up");
    EXPECT_TRUE(Paper(At(doubling, "Card1", 0.5f, 0.08f)));
    EXPECT_TRUE(Blue(At(doubling, "Card2", 0.5f, 0.3f)));
    EXPECT_TRUE(NodeNamed("DealerLabel").ActiveInHierarchy());
    ButtonNamed("Pick2").Click();
    Settle();
    // The pick revealed among the others: marked YOUR PICK in green above it.
    Bitmap picked = Shot("4_double_up_pick");
    EXPECT_TRUE(NodeNamed("Picked2").ActiveInHierarchy());
    EXPECT_FALSE(NodeNamed("Picked1").ActiveInHierarchy());
    EXPECT_TRUE(Paper(At(picked, "Card3", 0.5f, 0.08f)));

    // The denomination picker rings the current denomination (5 cents, the second).
    Manager().OnDenominationClick();
    Settle(1);
    Bitmap picker = Shot("8_denomination_picker");
    const Rect ring = NodeNamed("DenominationCurrent2").WorldBounds();
    const Color edge = picker.Pixel(static_cast<int>(ring.x + ring.width / 2), static_cast<int>(ring.y + 4));
    EXPECT_GT(edge.g, edge.r + 0.3f);
    EXPECT_FALSE(NodeNamed("DenominationCurrent3").ActiveInHierarchy());
    ButtonNamed("DenominationClose").Click();
    Settle(1);

    // Out of coins: a modal panel over the dimmed table.
    Data().backend.userData.TotalCoins = 3;
    Manager().OnDeal();
    Settle(1);
    Bitmap broke = Shot("5_out_of_coins");
    Color panel = At(broke, "OutOfCoinsPanel", 0.1f, 0.5f);
    EXPECT_TRUE(Blue(panel));
    Color dimmed = broke.Pixel(5, GetParam().height / 2);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 0.6f);
}

TEST_P(TableScreenTest, LongTextsKeepInsideTheirRoom) {
    // The longest hand name in the tallest paytable, a long result beside the jackpot
    // display, and the strip's longest variant name between the coach's buttons.
    DataManager::CurrentGameMode = GameMode::TripleDoubleBonus;
    BuildTable();
    ui->coach->SetMode(TableCoach::Mode::Practice);
    ui->midleLabel->SetText("ROYAL FLUSH WITH WILDS");
    ui->messageUI->Show(EnumExtensions::GetDescription(GameMode::TripleDoubleBonus));
    Settle(1.2);
    Shot("6_long_texts");
    Shot("6_long_texts");  // the fitted sizes are laid out
    platform::ui::UiContext& ctx = stage->Context();
    auto textSpan = [&](const char* name) {
        auto& text = dynamic_cast<platform::ui::Text&>(NodeNamed(name));
        const Rect r = text.WorldBounds();
        const float width = text.PreferredWidth(ctx) * r.width / text.Size().x;
        switch (text.hAlign) {
            case platform::ui::Text::HAlign::Left: return std::pair{r.x, r.x + width};
            case platform::ui::Text::HAlign::Right: return std::pair{r.Right() - width, r.Right()};
            default: return std::pair{r.x + (r.width - width) / 2, r.x + (r.width + width) / 2};
        }
    };

    const Node& names = NodeNamed("PayNames");
    const Rect column = NodeNamed("PayColumn1").WorldBounds();
    const size_t rows = ui->topBarController->names->texts.size();
    ASSERT_EQ(rows, 13u);
    for (platform::ui::Text* row : ui->topBarController->names->texts) {
        EXPECT_LE(textSpan(row->Name().c_str()).second, column.x) << row->GetText();
        EXPECT_LE(static_cast<float>(row->fontSize), names.Size().y / static_cast<float>(rows)) << row->GetText();
    }

    const auto result = textSpan("MiddleLabel");
    EXPECT_GE(result.first, textSpan("VariantLabel").second);
    EXPECT_GE(result.second - result.first, 100);
    EXPECT_LE(result.second, textSpan("CoachRecord").first);
    EXPECT_LE(textSpan("CoachRecord").second, textSpan("JackpotTag").first);

    const Rect strip = NodeNamed("MessageStrip").WorldBounds();
    EXPECT_GE(strip.x, NodeNamed("CoachMode").WorldBounds().Right());
    EXPECT_LE(strip.Right(), NodeNamed("CoachHint").WorldBounds().x);
    EXPECT_LE(textSpan("MessageText").second - textSpan("MessageText").first, strip.width);
    ui->coach->SetMode(TableCoach::Mode::Off);
}

TEST_P(TableScreenTest, BarButtonsKeepRightOfWhatSitsBesideHome) {
    // A wide button beside home, as another part may add: the bar's buttons narrow to keep
    // clear of it and their labels still fit.
    Node& bar = NodeNamed("BottomBar");
    platform::ui::Button& extra = bar.Add<platform::ui::Button>("ExtraBarButton");
    extra.SetAnchors({0, 0}, {0, 1});
    extra.pivot = {0, 0.5f};
    // The same 122 at which the bar's own buttons normally start, so they overlap this one unless
    // they give way.
    extra.anchoredPosition = {122, 0};
    extra.sizeDelta = {200, 0};
    Shot("7_bar");
    // The second frame fits the buttons against a layout that already includes the new one.
    Shot("7_bar");
    const Rect extraBounds = extra.WorldBounds();
    EXPECT_GE(NodeNamed("BetOne").WorldBounds().x, extraBounds.Right());
    EXPECT_LE(NodeNamed("Deal").WorldBounds().Right(), bar.WorldBounds().Right() + 0.5f);
    for (const char* name : {"BetOne", "MaxBet", "Denomination", "Speed", "DoubleUp", "Deal"}) {
        // The label is the button's first child; a child of another type gives null and fails the
        // next line.
        auto* label = dynamic_cast<platform::ui::Text*>(NodeNamed(name).Child(0));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_LE(label->PreferredWidth(stage->Context()), label->Size().x + 0.5f) << name;
    }
}

TEST_P(TableScreenTest, CoachModesAndTheTrainingScreenFit) {
    ui->coach->SetMode(TableCoach::Mode::Practice);
    ui->coach->WaitReady();
    auto rect = [&](const char* name) { return NodeNamed(name).WorldBounds(); };
    // Practice: one jack kept of a pair; the verdict and the rule over the cards' tops.
    StackDeck({Card(11, Suit::Spades), Card(11, Suit::Hearts), Card(4, Suit::Clubs), Card(9, Suit::Diamonds),
               Card(2, Suit::Spades), Card(11, Suit::Clubs), Card(4, Suit::Hearts), Card(4, Suit::Spades),
               Card(12, Suit::Diamonds)});
    Manager().OnDeal();
    Settle();
    Cards().cardSlots[0]->DidClicked();
    Manager().OnDraw();
    Settle();
    Shot("7_coach_practice");
    ASSERT_EQ(TextOf("CoachRule").find("why: "), 0u);
    platform::ui::UiContext& ctx = stage->Context();
    auto textRight = [&](const char* name) {
        auto& text = dynamic_cast<platform::ui::Text&>(NodeNamed(name));
        return text.WorldBounds().x + text.PreferredWidth(ctx) * text.WorldBounds().width / text.Size().x;
    };
    EXPECT_LE(textRight("CoachVerdict"), rect("CoachRule").x);
    EXPECT_LE(textRight("CoachRule"), rect("CoachLine").Right());
    EXPECT_LE(rect("CoachLine").Bottom(), rect("Card1").y + 1);
    EXPECT_GE(rect("CoachLine").y, rect("InfoBand").Bottom() - 1);
    // The record reads at a glance: at least 16 px type, both lines inside the band.
    Shot("7_coach_practice");
    auto& record = dynamic_cast<platform::ui::Text&>(NodeNamed("CoachRecord"));
    const float pixelsPerUnit = rect("CoachRecord").height / record.Size().y;
    EXPECT_GE(static_cast<float>(record.fontSize) * pixelsPerUnit, 16);
    EXPECT_LE(record.PreferredHeight(ctx, record.Size().x) * pixelsPerUnit, rect("InfoBand").height + 0.5f);

    // Lesson: a mistake opens the lesson inside the screen.
    ui->coach->SetMode(TableCoach::Mode::Lesson);
    StackDeck({Card(1, Suit::Hearts), Card(13, Suit::Hearts), Card(12, Suit::Hearts), Card(11, Suit::Hearts),
               Card(5, Suit::Hearts), Card(10, Suit::Hearts)});
    Manager().OnDeal();
    Settle();
    for (size_t i = 0; i < 5; ++i) Cards().cardSlots[i]->DidClicked();
    Manager().OnDraw();
    Settle(1);
    Shot("8_coach_lesson");
    EXPECT_TRUE(ui->coachPopUp->isShowing);
    EXPECT_TRUE(Inside("CoachDrawPanel"));
    ButtonNamed("CoachUseBest").Click();
    Settle();

    // The training screen over the table: the chart, the record and the mistake.
    platform::ui::Canvas& canvas = stage->AddCanvas("TrainingCanvas", 300);
    canvas.referenceSize = {1280, 720};
    canvas.expand = true;
    TrainingScreen& screen = canvas.Add<TrainingScreen>();
    Manager().FinishRound();  // the win's round goes into the history
    screen.Open(mode, *Manager().payout, 1);
    Settle(1);
    Shot("9_training");
    EXPECT_TRUE(screen.ChartShown());
    EXPECT_TRUE(Inside("TrainingPanel"));
    const Rect panel = rect("TrainingPanel"), close = rect(TrainingScreen::kClose);
    EXPECT_TRUE(close.x >= panel.x && close.Right() <= panel.Right() && close.y >= panel.y);
    EXPECT_LE(close.Bottom(), rect("TrainingStatsFrame").y);
    EXPECT_LE(rect("TrainingChartFrame").Right(), rect("TrainingStatsFrame").x);
    EXPECT_EQ(TextOf("TrainingChartRow2").rfind("Playing this chart: ", 0), 0u);
    EXPECT_EQ(TextOf("TrainingStatsRow1").rfind("JACKS OR BETTER: 0 of 2 best", 0), 0u) << TextOf("TrainingStatsRow1");
    // Newest first: the flush kept over four to the royal, then the lone jack.
    EXPECT_EQ(TextOf("TrainingStatsRow8").rfind("Ah Kh Qh Jh 5h", 0), 0u) << TextOf("TrainingStatsRow8");
    EXPECT_EQ(TextOf("TrainingStatsRow10").rfind("Js Jh 4c 9d 2s", 0), 0u) << TextOf("TrainingStatsRow10");
    // The chart is longer than its column and scrolls; every row stays inside the column.
    EXPECT_GT(screen.chartView->MaxOffset(), 0);
    for (const auto& row : screen.chartView->Content().Children()) {
        EXPECT_LE(row->WorldBounds().Right(), rect("TrainingChartFrame").Right()) << row->Name();
    }
    screen.chartView->SetScrollPosition(1);
    Shot("9_training_chart_end");
    ui->coach->SetMode(TableCoach::Mode::Off);
}

// Several hands: the choice beside the paytable, the extra hands above the main one with the
// held cards, their final cards after the draw and their wins lit one after the other.
TEST_P(TableScreenTest, SeveralHandsShowBesideANarrowerPaytable) {
    Data().localSettings.CreditBetIndex = 5;
    for (const int hands : {3, 5, 10}) {
        SCOPED_TRACE(hands);
        const std::string name = "10_hands" + std::to_string(hands);
        ButtonNamed("Hands" + std::to_string(hands)).Click();
        StackDeck({Card(11, Suit::Spades), Card(11, Suit::Hearts), Card(4, Suit::Clubs), Card(9, Suit::Diamonds),
                   Card(2, Suit::Spades)});
        Manager().OnDeal();
        Settle(2);
        EXPECT_FALSE(ButtonNamed("Hands1").interactable);
        Cards().cardSlots[0]->DidClicked();
        Cards().cardSlots[1]->DidClicked();
        const std::string last = "Hand" + std::to_string(hands);
        stage->Layout();
        for (const std::string& card : {last + "Card1", last + "Card5", std::string("Hands10"), std::string("Card1")}) {
            EXPECT_TRUE(Inside(card.c_str())) << card;
        }
        Bitmap dealt = Shot(name + "_dealt");
        EXPECT_TRUE(Paper(At(dealt, (last + "Card1").c_str(), 0.15f, 0.5f)));  // held: its face
        EXPECT_TRUE(Blue(At(dealt, (last + "Card3").c_str(), 0.5f, 0.2f)));    // to draw: its back
        if (Node* next = stage->Find("Hand" + std::to_string(hands + 1))) {
            EXPECT_FALSE(next->ActiveInHierarchy());
        }

        Manager().OnDraw();
        Settle();
        EXPECT_EQ(State(), GameState::CAN_DEAL);
        EXPECT_TRUE(Paper(At(Shot(name + "_won"), (last + "Card3").c_str(), 0.15f, 0.5f)));
        const auto& wins = Manager().round.HandWins();
        ASSERT_EQ(wins.size(), static_cast<size_t>(hands));
        for (size_t h = 1; h < wins.size(); ++h) {  // a pair of jacks or better in every hand
            EXPECT_EQ(TextOf("Hand" + std::to_string(h + 1) + "Win"),
                      "WIN " + std::to_string(wins[h].win / Manager().data.savedDenomination));
        }
        EXPECT_FALSE(ButtonNamed("DoubleUp").interactable);
        EXPECT_EQ(TextOf("SingleHandDoubleUpNote"), "DOUBLE UP IN SINGLE-HAND PLAY ONLY");
    }
    ButtonNamed("Hands1").Click();
    Shot("10_hands1");
    EXPECT_FALSE(NodeNamed("ExtraHands").ActiveInHierarchy());
}

// A window turned to portrait and back: every control where it was.
TEST_P(TableScreenTest, TurningToPortraitAndBackRestoresTheLayout) {
    const std::vector<std::string> names{"PayTablePanel", "Hands10", "VariantLabel", "MiddleLabel", "CardSlot1", "CardSlot5",
                                         "Held5", "Home", "BetOne", "DoubleUp", "Deal", "CreditBox"};
    auto rects = [&] {
        for (int frame = 0; frame < 4; ++frame) Shot("turn");  // each frame's layout follows the last one's sizes
        std::vector<Rect> out;
        for (const std::string& name : names) out.push_back(NodeNamed(name.c_str()).WorldBounds());
        return out;
    };
    const std::vector<Rect> before = rects();
    platform::ui::Screen::SetSize(720, 1280);
    const std::vector<Rect> portrait = rects();
    EXPECT_GE(portrait[10].y, portrait[8].Bottom());  // laid out anew: DEAL under BET ONE
    platform::ui::Screen::SetSize(ScreenSize().x, ScreenSize().y);
    const std::vector<Rect> after = rects();
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 0.01f) << names[i];
        EXPECT_NEAR(after[i].y, before[i].y, 0.01f) << names[i];
        EXPECT_NEAR(after[i].width, before[i].width, 0.01f) << names[i];
        EXPECT_NEAR(after[i].height, before[i].height, 0.01f) << names[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TableScreenTest, ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1024, 768}),
                         [](const auto& info) { return SizeName(info.param); });

// The table's controls at every screen shape: inside the safe area, apart, their texts in
// their boxes; with one hand and with several, the held markers on their cards.
class TableLayoutRulesTest : public TableScreenTest {
protected:
    void TearDown() override {
        TableScreenTest::TearDown();
        platform::ui::Screen::SetNotchEmulation(false);
    }

    std::vector<std::string> Violations(const std::vector<std::string>& extra) {
        std::vector<std::string> controls{"PayTablePanel", "Hands1",  "Hands10", "VariantLabel", "MiddleLabel",
                                          "Card1",         "Card5",   "Held1",   "Held5",        "WinBox",
                                          "BetBox",        "CreditBox", "Home",  "BetOne",       "MaxBet",
                                          "Denomination",  "Speed",   "DoubleUp", "Deal"};
        controls.insert(controls.end(), extra.begin(), extra.end());
        // The variant name's and the result's boxes share their band, whose bottom edge the
        // held markers' boxes reach; their texts are checked against the boxes.
        testing::LayoutRules rules(platform::ui::Screen::SafeArea());
        rules.Controls(controls).AllowOverlap("VariantLabel", "MiddleLabel");
        for (const char* text : {"VariantLabel", "MiddleLabel"}) {
            for (const char* held : {"Held1", "Held5"}) rules.AllowOverlap(text, held);
        }
        return rules.Check(*stage);
    }

    void DealAndHoldAll() {
        StackDeck({Card(11, Suit::Spades), Card(11, Suit::Hearts), Card(11, Suit::Clubs), Card(9, Suit::Diamonds),
                   Card(12, Suit::Spades)});
        Manager().OnDeal();
        Settle(2);
        for (size_t i = 0; i < 5; ++i) Cards().cardSlots[i]->DidClicked();
        Shot("held");  // the layout follows the hands the round plays
        Shot("held");
    }

    // The held marker's bottom on its card's top edge as drawn.
    void ExpectMarkerOnCard(int position) {
        const std::string n = std::to_string(position);
        auto& card = dynamic_cast<platform::ui::Image&>(NodeNamed(("Card" + n).c_str()));
        const Rect slot = card.WorldBounds();
        const float drawnHeight = card.PreferredHeight(stage->Context(), card.Size().x);
        const float drawnTop = slot.y + (slot.height - std::min(slot.height, drawnHeight * slot.height / card.Size().y)) / 2;
        const float markerBottom = NodeNamed(("Held" + n).c_str()).WorldBounds().Bottom();
        EXPECT_NEAR(markerBottom, drawnTop, 12.0f) << "Held" << n;
    }
};

TEST_P(TableLayoutRulesTest, OneHandKeepsTheRules) {
    DealAndHoldAll();
    const auto violations = Violations({});
    EXPECT_TRUE(violations.empty()) << testing::LayoutRules::Join(violations);
    ExpectMarkerOnCard(1);
    ExpectMarkerOnCard(5);
    Shot("layout_hands1");
}

TEST_P(TableLayoutRulesTest, SeveralHandsKeepTheRules) {
    for (const int hands : {3, 5, 10}) {
        SCOPED_TRACE(hands);
        const std::string last = "Hand" + std::to_string(hands);
        ButtonNamed("Hands" + std::to_string(hands)).Click();
        DealAndHoldAll();
        const auto violations = Violations({"Hand2Card1", last + "Card5", "Hand2Win", last + "Win", "ExtraHandsCaption"});
        EXPECT_TRUE(violations.empty()) << testing::LayoutRules::Join(violations);
        ExpectMarkerOnCard(5);
        // Portrait stacks the extra hands between the paytable and the main hand.
        if (GetParam().height > GetParam().width) {
            EXPECT_GE(NodeNamed("Hand2Card1").WorldBounds().y, NodeNamed("PayTablePanel").WorldBounds().Bottom());
            EXPECT_LE(NodeNamed((last + "Card5").c_str()).WorldBounds().Bottom(), NodeNamed("Held1").WorldBounds().y);
        }
        Manager().OnDraw();
        Settle();
        Shot("layout_hands" + std::to_string(hands));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TableLayoutRulesTest,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1024, 768}, ScreenSize{720, 1280},
                                           ScreenSize{1080, 2400, true}, ScreenSize{2400, 1080},
                                           ScreenSize{2400, 1080, true}),
                         [](const auto& info) { return SizeName(info.param); });

}  // namespace
}  // namespace orv
