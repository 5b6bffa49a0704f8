/*
 * Checks price conversion against small rate tables written to a temporary directory, and then
 * against the table found when no directory is set. The asset directory is static state shared by
 * the tests, so the fixture clears it after each one.
 */
#include "online/CurrencyConverter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "platform/files/Assets.h"
#include "testing/TempDir.h"

namespace orv {
namespace {

class CurrencyConverterTest : public ::testing::Test {
protected:
    // Without this reset the shipped-table test could look in the directory of an earlier test.
    void TearDown() override { platform::Assets::SetDirectory({}); }
    void UseRates(const std::string& xml) {
        std::ofstream(dir.Path() / CurrencyConverter::kResource) << xml;
        platform::Assets::SetDirectory(dir.Path());
    }
    testing::TempDir dir;
};

TEST_F(CurrencyConverterTest, FirstUsableItemOfTheCurrencyGivesTheRate) {
    UseRates(R"(<rates>
        <item><targetCurrency>XYZ</targetCurrency><exchangeRate>not a number</exchangeRate></item>
        <item><targetCurrency>XYZ</targetCurrency><exchangeRate>1.1</exchangeRate></item>
        <item><targetCurrency>XYZ</targetCurrency><exchangeRate>7</exchangeRate></item>
        <item><targetCurrency>xyz</targetCurrency><exchangeRate>3</exchangeRate></item>
        <other><targetCurrency>ABC</targetCurrency><exchangeRate>3</exchangeRate></other>
    </rates>)");
    // The unparsable rate is skipped and the next XYZ item gives 1.1, so 4.99 becomes 5.489; the 7
    // is not reached. ABC sits in an "other" element and so counts as unlisted.
    EXPECT_DOUBLE_EQ(CurrencyConverter::Exchange(4.99, "XYZ"), 4.99 * 1.1);
    EXPECT_NEAR(CurrencyConverter::Exchange(4.99, "XYZ"), 5.489, 1e-9);
    EXPECT_DOUBLE_EQ(CurrencyConverter::Exchange(4.99, "ABC"), 4.99);
    EXPECT_DOUBLE_EQ(CurrencyConverter::Exchange(4.99, "QQQ"), 4.99);
}

TEST_F(CurrencyConverterTest, MissingOrMalformedTableFails) {
    platform::Assets::SetDirectory(dir.Path());
    EXPECT_THROW(CurrencyConverter::Exchange(1, "EUR"), std::runtime_error);
    UseRates("<rates><item>");
    EXPECT_THROW(CurrencyConverter::Exchange(1, "EUR"), std::runtime_error);
}

TEST_F(CurrencyConverterTest, ShippedTableConvertsCommonStoreCurrencies) {
    for (const char* currency : {"EUR", "GBP", "JPY", "BRL", "INR"}) {
        const double dollars = CurrencyConverter::Exchange(100, currency);
        EXPECT_GT(dollars, 0) << currency;
        // Exactly 100 would mean that the currency is not listed.
        EXPECT_NE(dollars, 100) << currency;
    }
}

}  // namespace
}  // namespace orv
