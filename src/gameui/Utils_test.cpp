/*
 * Checks the money texts in two ways: the pure formatters against tables of values, and the
 * balance texts against player data set through the fixture.
 */
#include <gtest/gtest.h>

#include "gameui/Utils.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

TEST(MoneyFormatTest, CoinsDollarsAndDenominations) {
    struct Case {
        uint64_t value;
        bool division, dollar, decimals;
        const char* text;
    };
    // 999999999 and 1500000000 lie on either side of the limit for decimals, so the second shows
    // whole dollars although decimals are requested. 99999 without decimals rounds 999.99 up to
    // 1,000.
    for (Case c : {Case{123456, true, true, true, "$1,234.56"}, Case{1500000000, true, true, true, "$15,000,000"},
                   Case{999999999, true, true, true, "$9,999,999.99"}, Case{1200, false, false, false, "1,200"},
                   Case{5, true, false, true, "0.05"}, Case{0, true, true, true, "$0.00"},
                   Case{99999, true, true, false, "$1,000"}}) {
        EXPECT_EQ(Utils::FormatAsUSCurrency(c.value, c.division, c.dollar, c.decimals), c.text) << c.value;
    }
    struct Denomination {
        uint64_t coins;
        const char* text;
    };
    // The values sit at the edges of the ranges: 99999 is still written in full and rounds to
    // "$1,000", 100000 is the first with a K, and 99999999 truncates to "$999K" just before the M
    // range.
    for (Denomination d : {Denomination{1, "1\xC2\xA2"}, Denomination{25, "25\xC2\xA2"}, Denomination{100, "$1"},
                           Denomination{2500, "$25"}, Denomination{99999, "$1,000"}, Denomination{100000, "$1K"},
                           Denomination{2500000, "$25K"}, Denomination{99999999, "$999K"},
                           Denomination{100000000, "$1M"}}) {
        EXPECT_EQ(Utils::getLocalizedDenominimationValue(d.coins), d.text) << d.coins;
    }
}

class CreditFormatTest : public testing::PlayerDataTest {};

TEST_F(CreditFormatTest, CreditsAreWholeCreditsOfTheCurrentDenomination) {
    // 1234 coins at 100 per credit make 12 credits, the remaining 34 showing only in the cash
    // text.
    Data().backend.userData.TotalCoins = 1234;
    Data().localSettings.CoinDenomination = 100;
    EXPECT_EQ(Utils::FormatCreditStringValue(), "CREDIT 12");
    EXPECT_EQ(Utils::FormatCashStringValue(), "$12.34");
    Data().localSettings.CoinDenomination = 0;
    EXPECT_EQ(Utils::FormatCreditStringValue(), "CREDIT 0");
}

}  // namespace
}  // namespace orv
