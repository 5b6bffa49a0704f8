/*
 * Runs the cache through its life in one temporary folder: computed, read back, outdated, damaged
 * and impossible to write. Each step depends on the file the previous one left, so their order
 * matters. A planted rate of 0.5 tells a cache read from a computation.
 */
#include "strategy/VariantReturns.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/Assets.h"
#include "testing/TempDir.h"

namespace orv {
namespace {

// Jacks or Better alone keeps each computation short.
Payouts JacksOnly(float fullHouse) {
    // Starts from the shipped document and changes a single pay, which is enough to change the
    // fingerprint.
    Payouts payouts = *Payouts::FromJsonText(*platform::ReadFileText(ORV_ASSETS_DIR "/paytables.json"));
    GameModePayout jacks = *payouts.FindGameModePayoutByMode(GameMode::JacksOrBetter);
    for (PayoutHandValue& row : jacks.hands) {
        if (row.handID == Hand::FullHouse) row.value = fullHouse;
    }
    payouts.payouts = {jacks};
    return payouts;
}

// Constructs directly instead of through Shared, so the file is all that one call hands to the
// next. A missing rate becomes -1, which no expectation accepts.
double ReturnOf(const Payouts& payouts, const std::filesystem::path& cache) {
    const VariantReturns returns(payouts, cache);
    returns.WaitReady();
    EXPECT_FALSE(returns.Return(GameMode::DeucesWild)) << "a variant without a paytable";
    return returns.Return(GameMode::JacksOrBetter).value_or(-1.0);
}

TEST(VariantReturnsTest, ComputesOnceAndKeepsTheResultWhileThePaytablesStay) {
    testing::TempDir dir;
    const auto cache = dir.Path() / "returns.txt";
    EXPECT_NEAR(ReturnOf(JacksOnly(9), cache), 0.99543904, 5e-9);
    ASSERT_TRUE(std::filesystem::exists(cache));

    // The next start reads the file: a value planted in it comes back.
    std::string text = *platform::ReadFileText(cache);
    // Finds the row of mode 0, Jacks or Better; cutting there keeps the header and the matching
    // fingerprint.
    const size_t line = text.find("\n0 ");
    ASSERT_NE(line, std::string::npos) << text;
    text = text.substr(0, line) + "\n0 0.5\n";
    std::ofstream(cache) << text;
    EXPECT_EQ(ReturnOf(JacksOnly(9), cache), 0.5);

    // Other paytables, or a damaged file, are computed again.
    EXPECT_NEAR(ReturnOf(JacksOnly(8), cache), 0.98390, 5e-5);
    std::ofstream(cache) << "orvanta-returns 1\nzz\n0 x\n";
    EXPECT_NEAR(ReturnOf(JacksOnly(9), cache), 0.99543904, 5e-9);
    // The step above rewrote the file with a matching fingerprint, so only the range check on
    // rates can reject this row.
    std::ofstream(cache, std::ios::app) << "0 1e300\n";
    EXPECT_NEAR(ReturnOf(JacksOnly(9), cache), 0.99543904, 5e-9);

    EXPECT_EQ(VariantReturns::Format(0.99543904), "99.54 %");

    // No folder, no cache file; the same paytables share one computation.
    EXPECT_NEAR(ReturnOf(JacksOnly(9), dir.Path() / "absent" / "returns.txt"), 0.99543904, 5e-9);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "absent"));
    const auto shared = VariantReturns::Shared(JacksOnly(7), cache);
    // Same paytables with another path: the instance is found by content alone.
    EXPECT_EQ(VariantReturns::Shared(JacksOnly(7), dir.Path() / "other.txt"), shared);
    EXPECT_NE(VariantReturns::Shared(JacksOnly(6), cache), shared);
    shared->WaitReady();
}

}  // namespace
}  // namespace orv
