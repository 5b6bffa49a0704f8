/*
 * Checks the currency conversion against small XML rate tables that the tests write to a temporary
 * directory, and lastly against the table in the default asset directory. The fixture points the
 * asset lookup at its directory and resets it afterwards. Exchange reads the table anew on each
 * call, so a test can swap tables between two calls without clearing anything.
 */
#include "online/CurrencyConverter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "platform/files/Assets.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace orv {
namespace {

class CurrencyConverterTest : public ::testing::Test {
protected:
    // The asset directory is shared by the whole process. Without this reset the shipped-table
    // test, which sets no directory, would look in a temporary one left by an earlier test.
    void TearDown() override { platform::Assets::SetDirectory({}); }
    void UseRates(const std::string& xml) {
        // The unnamed stream closes at the end of this statement, so the table is fully on disk
        // before Exchange opens it.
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
    // The first XYZ item does not parse and is passed over, the second gives 1.1, and the 7 after
    // it is not reached: 4.99 * 1.1 = 5.489. Codes are compared with case, so "xyz" is another
    // currency.
    EXPECT_DOUBLE_EQ(CurrencyConverter::Exchange(4.99, "XYZ"), 4.99 * 1.1);
    EXPECT_NEAR(CurrencyConverter::Exchange(4.99, "XYZ"), 5.489, 1e-9);
    // ABC is listed, but under "other" instead of "item", so it counts as unlisted, like QQQ.
    EXPECT_DOUBLE_EQ(CurrencyConverter::Exchange(4.99, "ABC"), 4.99);
    EXPECT_DOUBLE_EQ(CurrencyConverter::Exchange(4.99, "QQQ"), 4.99);
}

TEST_F(CurrencyConverterTest, RatesThatAreNotAPositiveSizeAreSkippedWithALineNamingTheCurrency) {
    // The values fail at different checks in ParseRate: "1e400" is out of range for a double,
    // "nan" parses but is not above 0, and "inf" and "1e308" parse but exceed 1000.
    for (const char* bad : {"NaN", "nan", "inf", "-inf", "-1", "0", "9223372036854775808", "1e308", "1e400", ""}) {
        SCOPED_TRACE(bad);
        UseRates(std::string("<rates><item><targetCurrency>XYZ</targetCurrency><exchangeRate>") + bad +
                 "</exchangeRate></item><item><targetCurrency>QQQ</targetCurrency><exchangeRate>" + bad +
                 "</exchangeRate></item><item><targetCurrency>XYZ</targetCurrency><exchangeRate>0.5"
                 "</exchangeRate></item></rates>");
        testing::LogCapture log;
        // XYZ has a usable 0.5 after the bad item, so 10 becomes 5. QQQ has just the bad one, so
        // the loop ends and 10 comes back.
        EXPECT_DOUBLE_EQ(CurrencyConverter::Exchange(10, "XYZ"), 5);
        EXPECT_TRUE(log.Contains("ExchangeRates.xml: exchangeRate of XYZ")) << log.Messages().size();
        EXPECT_DOUBLE_EQ(CurrencyConverter::Exchange(10, "QQQ"), 10) << "no usable rate: the amount is unchanged";
    }
}

TEST_F(CurrencyConverterTest, DeeplyNestedTableFailsWithoutACrash) {
    std::string deep;
    for (int i = 0; i < 200000; ++i) deep += "<a>";
    UseRates("<rates>" + deep);
    EXPECT_THROW(CurrencyConverter::Exchange(1, "EUR"), std::runtime_error);
    // Closing the tags makes the nesting balanced, so the second failure must come from the depth
    // itself, not from missing end tags.
    for (int i = 0; i < 200000; ++i) deep += "</a>";
    UseRates("<rates>" + deep + "</rates>");
    EXPECT_THROW(CurrencyConverter::Exchange(1, "EUR"), std::runtime_error);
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
        // An unlisted currency would return exactly 100, so this catches a code that is absent
        // from the table.
        EXPECT_NE(dollars, 100) << currency;
    }
}

}  // namespace
}  // namespace orv
