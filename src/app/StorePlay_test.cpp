#include "store/StoreScreens.h"

#include <algorithm>
#include <cstdlib>

#include "app/PlayScriptTest.h"

namespace orv {
namespace {

using platform::ui::Color;

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

bool Light(Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
bool Teal(Color c) { return c.g > c.r + 0.15f && c.b > c.r + 0.15f; }
// The biggest pack's wine-red card.
bool Wine(Color c) { return c.r > c.g + 0.2f && c.r > c.b + 0.12f; }
// The offer countdown's pale yellow digits.
bool PaleYellow(Color c) { return c.r > 0.9f && c.g > 0.85f && c.b > 0.5f && c.b < c.g - 0.1f; }

// Whether any pixel of the rectangle passes.
template <typename Test>
bool AnyPixel(const platform::ui::Bitmap& shot, int x0, int y0, int x1, int y1, Test test) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(shot.Pixel(x, y))) return true;
    return false;
}

// A real purchase through the store sheet: Cancel credits nothing and shows no alert; Buy
// credits the pack once, then "Coins Granted".
TEST_F(PlayScriptTest, StoreSheetCancelThenBuyCreditsThePackOnce) {
    const std::string script = kCollectWelcome + std::string("click StoreButton\nwait 1\nscreenshot ") + Path("store.png") +
                               "\nclick StorePack2Buy\nwait 0.5\nscreenshot " + Path("sheet.png") +
                               "\nclick StoreSheetCancel\nwait 0.5\nclick StorePack2Buy\nwait 0.5\nclick StoreSheetBuy\nwait 0.5\n"
                               "alert Ok\nwait 0.5\nclick StoreBack\nwait 0.5\n";
    ASSERT_EQ(Play(script), 0) << Read("err.txt");
    const std::string log = Read("out.txt") + Read("err.txt");
    EXPECT_EQ(Count(log, "AddCoins 6000 "), 1u) << log;
    EXPECT_EQ(Count(log, "Yes button clicked"), 1u);  // no alert for the cancel
    EXPECT_EQ(Count(log, "OnPurchaseFailed: cancelled orvanta_pack_6000coins"), 1u);

    // The store: the daily offer's teal card over the packs, the last pack's red card.
    const auto store = Shot("store.png");
    EXPECT_TRUE(Teal(store.Pixel(400, 292)));
    EXPECT_TRUE(Wine(store.Pixel(1045, 400)));
    EXPECT_TRUE(Greenish(store.Pixel(352, 545)));  // a pack's buy button
    // The daily offer's countdown after "ENDS IN" (the card is centred alone, or at the left
    // beside the weekly special in its window), and the store's bonus button top right.
    EXPECT_TRUE(AnyPixel(store, 300, 266, 710, 290, PaleYellow));
    EXPECT_TRUE(Greenish(store.Pixel(1200, 46)));
    // The sheet over the dimmed store: its light face and blue Buy button.
    const auto sheet = Shot("sheet.png");
    EXPECT_TRUE(Light(sheet.Pixel(640, 440)));
    EXPECT_TRUE(Blueish(sheet.Pixel(400, 590)));
    EXPECT_FALSE(Wine(sheet.Pixel(1045, 400)));  // dimmed
}

TEST_F(PlayScriptTest, DeclinedPurchaseShowsTheFailureAlertAndCreditsNothing) {
    setenv("ORVANTA_STORE_OUTCOME", "declined", 1);
    const int code = Play(kCollectWelcome + std::string("click StoreButton\nwait 1\nclick StorePack1Buy\nwait 0.5\nalert Ok\nwait 0.5\n"));
    unsetenv("ORVANTA_STORE_OUTCOME");
    ASSERT_EQ(code, 0) << Read("err.txt");
    const std::string log = Read("out.txt") + Read("err.txt");
    EXPECT_EQ(Count(log, "AddCoins 1000 "), 0u);
    EXPECT_EQ(Count(log, "OnPurchaseFailed: PaymentDeclined"), 1u) << log;
}

// The table's store entry shows the store; its back button returns to the same table. The
// lobby's return sequence sees the store up and asks for no interstitial over it.
TEST_F(PlayScriptTest, StoreFromTheTableReturnsToTheTable) {
    const std::string script = kCollectWelcome + std::string("click GameMode_JacksOrBetter\nwait 1\nclick BonusReadyLaterButton\n") +
                               "wait 0.5\nclick Denomination\nwait 0.5\nclick GetMoreCredits\n"
                               "wait 1.5\nscreenshot " + Path("store.png") + "\nclick StoreBack\nwait 1\nscreenshot " +
                               Path("table.png") + "\n";
    ASSERT_EQ(Play(script), 0) << Read("err.txt");
    EXPECT_EQ(Count(Read("out.txt") + Read("err.txt"), "ADS: showInterstitial called"), 0u);
    EXPECT_TRUE(Wine(Shot("store.png").Pixel(1045, 400)));
    // The table's dark-blue paytable where the store has its balance box.
    const Color table = Shot("table.png").Pixel(300, 60);
    EXPECT_GT(table.b, table.r + 0.2f);
}

// A second session's third lobby display brings the sale popup; its "More packs" leads on to
// the store popup, which a purchase closes.
TEST_F(PlayScriptTest, SalePopUpOnTheThirdReturnLeadsToTheStorePopUp) {
    ASSERT_EQ(Play(kCollectWelcome), 0) << Read("err.txt");
    const std::string trip = "click GameMode_JacksOrBetter\nwait 1\nclick Home\nwait 1.5\n";
    const std::string script = std::string(kCloseCalendar) + "click GameMode_JacksOrBetter\nwait 1\nclick BonusReadyLaterButton\n" +
                               "wait 0.5\nclick Home\nwait 1.5\n" + trip + trip + "screenshot " + Path("sale.png") +
                               "\nclick SaleMorePacks\nwait 1\nscreenshot " + Path("shop.png") +
                               "\nclick ShopPack1Buy\nwait 0.5\nclick StoreSheetBuy\nwait 0.5\nalert Ok\nwait 1\nscreenshot " +
                               Path("lobby.png") + "\n";
    ASSERT_EQ(Play(script), 0) << Read("err.txt");
    const std::string log = Read("out.txt") + Read("err.txt");
    EXPECT_EQ(Count(log, "POPUPS: Showing Sale Popup"), 1u) << log;
    EXPECT_EQ(Count(log, "AddCoins 1000 "), 1u);

    // The sale card's wine-red face with its green buy button, in the panel over the lobby.
    const auto sale = Shot("sale.png");
    EXPECT_TRUE(Wine(sale.Pixel(400, 250)));
    EXPECT_TRUE(Greenish(sale.Pixel(700, 420)));
    EXPECT_TRUE(Blueish(sale.Pixel(510, 545)));  // "More packs"
    // The store popup: six pack cards from blue to wine red, their buy buttons, the bonus
    // button's red arrow tab.
    const auto shop = Shot("shop.png");
    EXPECT_TRUE(Blueish(shop.Pixel(120, 230)));
    EXPECT_TRUE(Wine(shop.Pixel(1070, 240)));
    EXPECT_TRUE(Greenish(shop.Pixel(355, 420)));
    EXPECT_TRUE(Reddish(shop.Pixel(1030, 168)));
    // Back in the lobby after the purchase: no popup panel where the store popup was.
    EXPECT_FALSE(Wine(Shot("lobby.png").Pixel(1070, 240)));
}

}  // namespace
}  // namespace orv
