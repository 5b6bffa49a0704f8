/*
 * Drives real credits through GameManager::AddCoins and looks at what reaches a recording sink, so
 * the ledger hook is tested along with the table of reasons. Each case checks the balance as well,
 * since a credit must count whether or not it is reported.
 */
#include "telemetry/CoinCreditReport.h"

#include <gtest/gtest.h>

#include "platform/sdk/RecordingEventSink.h"
#include "playerdata/GameManager.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

using platform::Json;

class CoinCreditReportTest : public testing::PlayerDataTest {
protected:
    void TearDown() override {
        // The reporter's pointer is static and would outlive the fixture's sink. Clearing it here
        // also covers a test that stopped early at an ASSERT.
        CoinCreditReport::SetSink(nullptr);
        PlayerDataTest::TearDown();
    }
    platform::RecordingEventSink sink;
};

TEST_F(CoinCreditReportTest, DeviceCreditsOfTheLedgerAreReportedWithTheirSourceAndOthersAreNot) {
    CoinCreditReport::SetSink(&sink);
    const struct {
        const char* reason;
        uint64_t coins;
        const char* source;  // null: not reported
    } cases[] = {
        {"CALENDAR_REWARD", 2500, "calendar"},
        {"WATCHED_RV", 300, "rewarded_video"},
        {"RVStreakBonusAmount", 150, "rewarded_video"},
        {"SECOND_DAY_COIN_GRANT", 10000, "welcome_grant"},
        {"LAPSED_PLAYER_COIN_GRANT", 20000, "welcome_grant"},
        {"Jackpot_Anouncment_Reward", 5000, "announcement_reward"},
        {"WINNINGS", 90, nullptr},         // the round events carry wins
        {"Coins Granted", 6000, nullptr},  // a purchase is reported with its price
        {"DEBUG_MENU", 1000, nullptr},
        {"ROUND_NOT_RESUMED", 25, nullptr},
        {"CALENDAR_REWARD", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reason) + " " + std::to_string(c.coins));
        // Leaves only the current credit's events in the sink, so the comparisons below can be
        // exact.
        sink.Clear();
        const uint64_t before = Data().backend.userData.TotalCoins;
        GameManager::AddCoins(c.coins, c.reason, true);
        EXPECT_EQ(Data().backend.userData.TotalCoins, before + c.coins);
        if (c.source == nullptr) {
            EXPECT_TRUE(sink.names.empty());
            continue;
        }
        // An ASSERT, because params[0] must not be read when nothing was sent.
        ASSERT_EQ(sink.names, std::vector<std::string>{"coins_credited"});
        EXPECT_EQ(sink.params[0], (Json{{"source", c.source}, {"coins", c.coins}}));
    }

    sink.Clear();
    CoinCreditReport::SetSink(nullptr);
    // The same credit was reported in the first case, so silence now can only come from the
    // cleared sink.
    GameManager::AddCoins(2500, "CALENDAR_REWARD", true);
    EXPECT_TRUE(sink.names.empty());
    EXPECT_FALSE(GameManager::coinsAdded) << "the ledger no longer reports";
}

}  // namespace
}  // namespace orv
