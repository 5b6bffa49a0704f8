/*
 * Drives the debug menu over a real table: tests press its buttons or call its panels, let time
 * pass with Settle, and then check the hand, the record, the log or the shown text. The fixture
 * builds a new menu for each test on a canvas above the table. The expected times rest on a clock
 * that reads 1766000000.
 */
#include <gtest/gtest.h>

#include "debug/DebuggerMenu.h"
#include "debug/DebuggerMenuAccountPannel.h"
#include "debug/DebuggerMenuCardsPannel.h"
#include "debug/DebuggerMenuCoinPannel.h"
#include "debug/DebuggerMenuLogsPannel.h"
#include "platform/native/HeadlessClipboard.h"
#include "platform/ui/Text.h"
#include "playerdata/GameInfoFileHandler.h"
#include "telemetry/OrvLogger.h"
#include "testing/table/TableTestFixture.h"

namespace orv {
namespace {

constexpr Suit S = Suit::Spades, H = Suit::Hearts, C = Suit::Clubs, D = Suit::Diamonds;

// The table of the fixture with the menu on its own canvas above it.
class DebuggerMenuTest : public testing::TableTest {
protected:
    // The base fixture comes first because the menu needs its runtime and stage. The layout runs
    // last, when the menu's nodes exist.
    void SetUp() override {
        TableTest::SetUp();
        menuCanvas = &stage->AddCanvas(DebuggerMenu::kCanvas, 100);
        menu = std::make_unique<DebuggerMenu>(runtime, *menuCanvas, "device-1");
        stage->Layout();
    }
    // The menu goes while the runtime and canvas it was built on still exist. The time scale
    // returns to 1 whatever a slider button left behind.
    void TearDown() override {
        menu.reset();
        runtime.SetTimeScale(1);
        TableTest::TearDown();
    }
    DebuggerMenuCardsPannel& Panel() { return menu->cards(); }
    // The label holds the card's place in the order of choice, counted from 0, and is empty for a
    // card not chosen. The index must belong to an existing button, since the result of Find is
    // used unchecked.
    std::string LabelOf(int index) { return Panel().Find(index)->FindAs<platform::ui::Text>("Position")->GetText(); }
    // Goes through the same handler as a tap, so a normal card listed twice would end up unchosen.
    void Choose(std::initializer_list<Card> cards) {
        for (const Card& card : cards) Panel().OnCardClick(DebuggerMenuCardsPannel::IndexOf(card));
    }
    // Plays a whole deal and returns the hand from slot 0 to slot 4.
    std::array<Card, 5> Dealt() {
        Manager().OnDeal();
        Settle();
        return Cards().GetCards();
    }

    // Owned by the stage; the fixture only keeps the pointer.
    platform::ui::Canvas* menuCanvas = nullptr;
    std::unique_ptr<DebuggerMenu> menu;
};

TEST_F(DebuggerMenuTest, ButtonsStandForTheSuitsInOrderThenJokers) {
    // The first and last card of each suit: the index is 13 * suit + rank - 1, so the king of
    // hearts is 13 + 12 = 25. Both joker buttons give the same card.
    const std::pair<int, Card> cases[] = {{0, Card(1, S)},   {12, Card(13, S)}, {13, Card(1, H)}, {25, Card(13, H)},
                                          {26, Card(1, C)},  {38, Card(13, C)}, {39, Card(1, D)}, {51, Card(13, D)},
                                          {52, Card::Joker()}, {53, Card::Joker()}};
    for (const auto& [index, card] : cases) {
        EXPECT_EQ(DebuggerMenuCardsPannel::CardOf(index), card) << index;
        EXPECT_NE(Panel().Find(index), nullptr) << index;
    }
    // 4 * 13 + 2 = 54 buttons, so 53 is the last valid index.
    EXPECT_EQ(Panel().Find(54), nullptr);
}

TEST_F(DebuggerMenuTest, ChoosingACardTwiceUnchoosesItAndJokersAddOnEveryTap) {
    Panel().OnCardClick(0);
    // Index 14 is 13 + 1, the two of hearts.
    Panel().OnCardClick(14);
    EXPECT_EQ(LabelOf(0), "0");
    EXPECT_EQ(LabelOf(14), "1");
    Panel().OnCardClick(0);
    EXPECT_EQ(LabelOf(0), "");
    Panel().OnCardClick(52);
    Panel().OnCardClick(52);
    // Unchoosing the ace closes the gap and leaves the two of hearts first; the two taps on one
    // joker button give two entries.
    EXPECT_EQ(Panel().cardDeck, (std::vector<Card>{Card(2, H), Card::Joker(), Card::Joker()}));
}

TEST_F(DebuggerMenuTest, RoyalFlushButtonDealsKingQueenJackTenAceAndClosesTheMenu) {
    menu->ToggleVisibility();
    // An unrelated card is chosen beforehand to show that it neither enters the hand nor stays
    // chosen.
    Panel().OnCardClick(5);
    ASSERT_TRUE(Panel().SetStraightRoyalFlush());
    EXPECT_FALSE(menu->Visible());
    EXPECT_TRUE(Panel().cardDeck.empty());
    EXPECT_EQ(LabelOf(5), "");
    EXPECT_EQ(Dealt(), (std::array<Card, 5>{Card(13, H), Card(12, H), Card(11, H), Card(10, H), Card(1, H)}));
    EXPECT_EQ(TextOf("MiddleLabel"), "ROYAL FLUSH");
}

TEST_F(DebuggerMenuTest, CardsBeyondFiveComeAtTheDrawIntoTheReplacedSlotsLeftToRight) {
    // Replacements first, in reverse; then the hand from slot 4 to slot 0.
    Choose({Card(9, C), Card(8, C), Card(2, D), Card(7, S), Card(11, H), Card(11, S), Card(3, C)});
    ASSERT_TRUE(Panel().SetCards());
    // The last five chosen, read backwards: the three of clubs was last and lands in slot 0, the
    // two of diamonds in slot 4. The nine and eight of clubs remain in the deck.
    EXPECT_EQ(Dealt(), (std::array<Card, 5>{Card(3, C), Card(11, S), Card(11, H), Card(7, S), Card(2, D)}));
    // Clicking holds slots 1 to 3, so only 0 and 4 are replaced. The eight of clubs, chosen after
    // the nine, comes off first and goes to slot 0.
    Cards().cardSlots[1]->DidClicked();
    Cards().cardSlots[2]->DidClicked();
    Cards().cardSlots[3]->DidClicked();
    Manager().OnDraw();
    Settle();
    EXPECT_EQ(Cards().GetCards(), (std::array<Card, 5>{Card(8, C), Card(11, S), Card(11, H), Card(7, S), Card(9, C)}));
}

TEST_F(DebuggerMenuTest, EasyDoubleDownWinWinsEveryPick) {
    for (int pick = 1; pick <= 4; ++pick) {
        // A pair of jacks with all five cards held gives a win that can be doubled. Every pick
        // gets a round of its own.
        PlayRound({Card(11, S), Card(11, H), Card(4, C), Card(9, D), Card(2, S)}, {0, 1, 2, 3, 4}, {});
        Manager().OnDouble();
        // Called after the double-up has begun but before time passes, so the prepared cards are
        // in place when the picks open.
        ASSERT_TRUE(Panel().SetupEasyDoubleDownWin());
        Settle(1);
        ASSERT_EQ(State(), GameState::ON_SELECT_DOUBLE);
        ButtonNamed("Pick" + std::to_string(pick)).Click();
        Settle();
        EXPECT_EQ(TextOf("MiddleLabel"), "YOU WIN") << "pick " << pick;
        // The same 10 for each pick, since no win carries over from the round before.
        EXPECT_EQ(Manager().data.coinWinCount, 10u);
    }
}

// A refused call must leave everything usable: the two cards stay chosen and the menu stays open,
// so the tester can add the missing three.
TEST_F(DebuggerMenuTest, DoubleUpCardsNeedFiveAndStayChosenWithFewer) {
    menu->ToggleVisibility();
    Choose({Card(2, C), Card(13, H)});
    EXPECT_FALSE(Panel().SetDoubleCards());
    EXPECT_EQ(Panel().cardDeck.size(), 2u);
    EXPECT_TRUE(menu->Visible());
    EXPECT_TRUE(log.Contains("Choose five cards"));
}

TEST_F(DebuggerMenuTest, OpensOnTheCardsPanelThenOnTheOneLastShown) {
    EXPECT_FALSE(menu->Visible());
    // The canvas is modal only while the menu shows; a hidden menu must not block the table.
    EXPECT_FALSE(menuCanvas->modal);
    menu->ToggleVisibility();
    EXPECT_TRUE(menu->Visible());
    EXPECT_TRUE(menuCanvas->modal);
    EXPECT_TRUE(stage->Find("DebugCardsPanel")->ActiveInHierarchy());
    menu->ShowCoinsPanel();
    EXPECT_FALSE(stage->Find("DebugCardsPanel")->ActiveInHierarchy());
    menu->ExitDebugger();
    // Checks the panel's own flag, not just the hierarchy: leaving the menu switches the panel off
    // itself, and the next opening has to switch it on again.
    EXPECT_FALSE(stage->Find("DebugCoinsPanel")->active);
    menu->ToggleVisibility();
    EXPECT_TRUE(stage->Find("DebugCoinsPanel")->ActiveInHierarchy());
    EXPECT_EQ(menu->LastShown(), DebuggerMenu::Panel::Coins);
}

TEST_F(DebuggerMenuTest, TimeSliderSetsTheTimeScaleAndZeroFreezesTimedLogic) {
    menu->ToggleVisibility();
    EXPECT_EQ(TextOf("DebugTimeLabel"), "Time scale 1x");
    // The number in a button's name is its position, not its scale: TimeScale4 sets 2x.
    ButtonNamed("TimeScale4").Click();
    EXPECT_EQ(runtime.TimeScale(), 2);
    EXPECT_EQ(TextOf("DebugTimeLabel"), "Time scale 2x");

    ButtonNamed("TimeScale0").Click();
    EXPECT_EQ(runtime.TimeScale(), 0);
    StackDeck({Card(2, S), Card(5, H), Card(7, C), Card(9, D), Card(13, S)});
    Manager().OnDeal();
    Settle();
    EXPECT_EQ(State(), GameState::DEALING);  // the cards never finish turning
    // The button still responds at scale 0. No second deal is made: the frozen one resumes and
    // reaches CAN_DRAW.
    ButtonNamed("TimeScale3").Click();
    Settle();
    EXPECT_EQ(State(), GameState::CAN_DRAW);
}

TEST_F(DebuggerMenuTest, CoinButtonsGoThroughTheLedgerWithTheirReason) {
    int changes = 0;
    auto subscription = EventManager::OnCoinsChanged.Subscribe([&changes] { ++changes; });
    menu->ToggleVisibility();
    menu->ShowCoinsPanel();
    ButtonNamed("DebugAdd100000").Click();
    EXPECT_EQ(Balance(), kStartCoins + 100000);
    EXPECT_TRUE(log.Contains("AddCoins 100000 TotalCoinsBefore :100000 reason: DEBUG_MENU"));
    // The balance text changes on a frame update, so some time must pass before it is read.
    Settle(0.1);
    EXPECT_EQ(TextOf("DebugBalance"), "$2,000.00");
    ButtonNamed("DebugRemoveAll").Click();
    EXPECT_EQ(Balance(), 0u);
    EXPECT_TRUE(log.Contains("SubstractCoins 200000 TotalCoinsBefore :200000 reason: DEBUG_MENU"));
    // One event for each of the two clicks.
    EXPECT_EQ(changes, 2);
}

TEST_F(DebuggerMenuTest, AccountButtonsChangeTheRecord) {
    GameInfo& info = Data();
    GameStats& stats = info.backend.userData.gameStats;
    stats.DrawCount = 40;
    stats.IapPurchases = 2;
    stats.IapTotalPurchaseAmount = 9.99f;
    // Ad revenue and the jackpot total start non-zero, so the checks below can tell that the reset
    // left them alone.
    stats.AdRevenue = 0.5f;
    stats.TotalJackpotWin = 7000;
    // The highest weekly count, so that one more day shows the wrap to 0.
    info.backend.userData.calendarRewardData.CurrentWeeklyClaims = 6;
    info.backend.adPresentation.LastRewardTime = 1765999000;
    DebuggerMenuAccountPannel& account = menu->account();

    account.ResetAccount();
    EXPECT_EQ(info.backend.userData.TotalCoins, 0u);
    EXPECT_EQ(stats.DrawCount, 0);
    EXPECT_EQ(stats.IapPurchases, 0);
    EXPECT_EQ(stats.IapTotalPurchaseAmount, 0);
    EXPECT_EQ(stats.AdRevenue, 0.5f);
    EXPECT_EQ(stats.TotalJackpotWin, 7000u);

    account.PlusWeekly1Day();
    EXPECT_EQ(info.backend.userData.calendarRewardData.CurrentWeeklyClaims, 0);
    account.PlusMontly5Days();
    account.PlusMontly1Day();
    // 5 + 1, added up over two calls.
    EXPECT_EQ(info.backend.userData.calendarRewardData.CurrentMonthlyClaims, 6);
    account.MakeWeeklyClaimable();
    EXPECT_EQ(info.backend.userData.calendarRewardData.LastWeeklyClaimDate, 1766000000 - 86400);
    account.ResetBonusTimer();
    EXPECT_EQ(info.backend.adPresentation.LastRewardTime, 0);

    account.SetLastSession7daysBefore();
    // Read back from the file, because this action writes it directly; the checks above look at
    // the record in memory.
    const GameInfo saved = GameInfoFileHandler::ReadFromFile();
    EXPECT_EQ(saved.backend.appData.LastSessionTime, 1766000000 - 604800);
    EXPECT_EQ(saved.backend.adPresentation.LapsedPlayerCoinClaimTime, 1766000000 - 630000);
}

TEST_F(DebuggerMenuTest, DataViewListsTheRecordsInOrderWithTheBonusTime) {
    Data().backend.adPresentation.LastRewardTime = 1766000000;
    menu->ToggleVisibility();
    menu->ShowAccountPanel();
    const std::string text = TextOf("DebugDataText");
    const std::vector<std::string> inOrder = {"TotalCoins: 100000\n", "DrawCount: ", "---------\n", "LastSessionTime: ",
                                              "LastRewardTime: 1766000000\n", "Remote Control: ---------\n",
                                              "Local Settings: ---------\n", "CoinDenomination: 5\n",
                                              "Free bonus time: 1766000000\n",
                                              "Free bonus time: 2025-12-17 19:33:20 UTC\n",
                                              "Seconds to free bonus: ", "Device: device-1\n"};
    // Each search starts where the last match ended, so the parts must appear in this order, and
    // repeated text such as the dashes cannot match twice at one place.
    size_t at = 0;
    for (const std::string& part : inOrder) {
        const size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << part;
        at = found + part.size();
    }
    EXPECT_EQ(DebuggerMenuAccountPanelDataView::Describe(nullptr, 0, ""), "Data object is null.");
}

// A clipboard the desktop refuses.
struct RefusingClipboard : platform::Clipboard {
    // Refuses every copy and reports empty content, which leads Share into its failure branch.
    bool SetText(const std::string&) override { return false; }
    std::string GetText() const override { return {}; }
};

TEST_F(DebuggerMenuTest, ShareCopiesTheConsoleTextToTheClipboardAndSaysSo) {
    // Created before the line is logged, so that its console text contains it.
    OrvLogger logger(dir.Path());
    platform::Log::Line("a line for the testers");
    platform::HeadlessClipboard headless;
    RefusingClipboard refusing;
    struct Case {
        platform::Clipboard* clipboard;
        const char* result;
        const char* panel;
    };
    for (const Case& c : {Case{&headless, "Shared", "Console text copied to the clipboard ("},
                          Case{&refusing, "NotShared", "The console text could not be copied to the clipboard\n"}}) {
        platform::Clipboard::SetShared(c.clipboard);
        const std::string console = logger.logString();
        // Drops earlier messages, since the check below expects the result line and nothing else.
        log.Clear();
        menu->ToggleVisibility();
        menu->ShowLogsPanel();
        ButtonNamed("DebugShareLogs").Click();
        menu->ToggleVisibility();
        EXPECT_EQ(log.Messages(), std::vector<std::string>{std::string("Share Sheet was closed. Result code: ") + c.result});
        const std::string shown = TextOf("DebugLogText");
        // A match at position 0 means that the panel text begins with the result; the console text
        // follows it in both cases.
        EXPECT_EQ(shown.rfind(c.panel, 0), 0u) << shown;
        EXPECT_NE(shown.find("a line for the testers"), std::string::npos);
        EXPECT_EQ(c.clipboard->GetText(), c.clipboard == &headless ? console : "");
    }
    // Both clipboards are locals of this test, so the shared pointer is cleared before they go.
    platform::Clipboard::SetShared(nullptr);
}

}  // namespace
}  // namespace orv
