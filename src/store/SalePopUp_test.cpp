/*
 * Exercises the sale popup together with a real store popup, on fake collaborators. One test opens
 * and closes the sale twice under a fixed clock and compares the recorded time in memory and on
 * disk; the other follows the way to the store and samples the popup manager's flag as the sale
 * closes.
 */
#include "store/SalePopUp.h"

#include <gtest/gtest.h>

#include "gameui/PopUpManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playerdata/GameInfoFileHandler.h"
#include "store/ShopPopUp.h"
#include "store/SingleIAPHandler.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

class SalePopUpTest : public testing::PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        sale = std::make_unique<SalePopUp>();
        shop = std::make_unique<ShopPopUp>();
    }
    void TearDown() override {
        // Both popups go before the base class takes down the surroundings they were built in.
        sale.reset();
        shop.reset();
        PlayerDataTest::TearDown();
    }
    void Frames(double seconds = 1) {
        // Steps both popups by hand in frames of 0.05, about 20 for the default second.
        for (double t = 0; t < seconds; t += 0.05) {
            sale->Update(0.05f, 0.05f);
            shop->Update(0.05f, 0.05f);
        }
    }
    platform::ui::Button& Find(const char* name) {
        auto* button = dynamic_cast<platform::ui::Button*>(sale->Find(name));
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }
    size_t SaleEvents() const {
        size_t n = 0;
        for (const std::string& line : log.Messages()) n += line.find("Sale button tapped.") != std::string::npos;
        return n;
    }

    // Constructed with the fixture, so it exists before SetUp creates the popups.
    PopUpManager registry;
    std::unique_ptr<SalePopUp> sale;
    std::unique_ptr<ShopPopUp> shop;
};

TEST_F(SalePopUpTest, EachOpeningRecordsItsTimeAndSavesOnTheDeviceOnly) {
    EXPECT_EQ(SaleEvents(), 1u);  // once, when it is created
    EXPECT_EQ(sale->saleCard->coinAmountLabel->GetText(), "20,000");
    EXPECT_EQ(sale->saleCard->coin2Amount->GetText(), "6,000");

    // The two times are 900 apart, so the second pass cannot succeed on the value left by the
    // first.
    for (int64_t at : {int64_t{1766000000}, int64_t{1766000900}}) {
        platform::Clock::SetFixed(at);
        sale->Show(true);
        EXPECT_EQ(Data().backend.adPresentation.LastSalePopupShownTime, at);
        EXPECT_EQ(GameInfoFileHandler::ReadFromFile().backend.adPresentation.LastSalePopupShownTime, at);
        Frames();
        Find("SaleClose").Click();
        Frames();
        EXPECT_FALSE(sale->isShowing);
    }
    EXPECT_TRUE(backend.setUserDataCalls.empty());  // no cloud push
    EXPECT_EQ(SaleEvents(), 1u);
}

// "More packs" opens the store popup before the sale closes, so the interstitial that the
// return sequence asks for when the sale has closed finds a popup up and is held back.
TEST_F(SalePopUpTest, MorePacksOpensTheStorePopUpBeforeTheSaleCloses) {
    bool heldBack = false;
    // Sampled inside the close callback because the flag matters at that moment; heldBack starts
    // false, so a callback that never runs fails the test too.
    sale->closeAction = [&] { heldBack = PopUpManager::shouldIgnoreISShowRequest; };
    sale->Show(true);
    Frames();
    Find("SaleMorePacks").Click();
    Frames();
    EXPECT_FALSE(sale->isShowing);
    EXPECT_TRUE(shop->isShowing);
    EXPECT_TRUE(heldBack);
}

}  // namespace
}  // namespace orv
