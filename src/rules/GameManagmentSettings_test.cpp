/*
 * Checks the settings record in three parts: parsing hand-written text, the shipped paytables seen
 * through the shared instance, and the time scale with and without a runtime. The parsing and time
 * scale tests build records of their own, so the shared one stays as it was loaded.
 */
#include "rules/GameManagmentSettings.h"

#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "rules/Utils.h"
#include "testing/LogCapture.h"

namespace orv {
namespace {

TEST(GameManagmentSettingsTest, ParsePayoutDataReplacesPayoutsOnlyWhenTheTextParses) {
    GameManagmentSettings settings;
    settings.jsonFile = R"({"payouts":[{"gameId":3,"hands":[{"handID":32,"value":1}]}]})";
    {
        testing::LogCapture log;
        EXPECT_TRUE(settings.ParsePayoutData());
        EXPECT_TRUE(log.Contains("ParsePayoutData Completed"));
    }
    ASSERT_EQ(settings.payouts.payouts.size(), 1u);

    // The tables of the first parse must survive this failure, which is why one entry is still
    // expected below.
    settings.jsonFile = "not json";
    testing::LogCapture log;
    EXPECT_FALSE(settings.ParsePayoutData());
    EXPECT_FALSE(log.Contains("ParsePayoutData Completed"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_EQ(settings.payouts.payouts.size(), 1u);
    EXPECT_EQ(settings.problem, "not a JSON document");

    // A row that pays below 0 makes the whole document unusable.
    settings.jsonFile = R"({"payouts":[{"gameId":3,"hands":[{"handID":32,"value":1},{"handID":31,"value":-1}]}]})";
    // Empties the capture so that the next check sees only messages of the third parse.
    log.Clear();
    EXPECT_FALSE(settings.ParsePayoutData());
    EXPECT_TRUE(log.Contains("paytables unusable: payouts[0].hands[1].value -1.000000 is below 0"));
    // The rejected document has two rows in its entry, so a count of 1 shows that the earlier
    // tables stayed.
    EXPECT_EQ(settings.payouts.payouts.front().hands.size(), 1u);
    EXPECT_NE(settings.problem.find("below 0"), std::string::npos);
}

TEST(GameManagmentSettingsTest, InstanceCarriesTheShippedPaytables) {
    const Payouts& shipped = GameManagmentSettings::Instance().payouts;
    ASSERT_EQ(shipped.payouts.size(), 16u);
    for (int32_t value = 0; value < GameModeCount; ++value) {
        const auto mode = static_cast<GameMode>(value);
        const GameModePayout* table = shipped.FindGameModePayoutByMode(mode);
        ASSERT_NE(table, nullptr) << value;
        // 250 times the royal factor 16 at bet level 5 times denomination 100 gives 400000.
        EXPECT_EQ(table->JackpotPayTableWin(100), 400000u) << "every royal row is 250";
        EXPECT_EQ(table->hands.front().handID, Utils::IsWild(mode) ? Hand::NaturalRoyalFlush : Hand::RoyalFlush);
    }
    const GameModePayout* jacks = shipped.FindGameModePayoutByMode(GameMode::JacksOrBetter);
    // Column 0 has factor 1, so these texts are the plain row values.
    EXPECT_EQ(jacks->GetPayoutColumnStringValues(0),
              (std::vector<std::string>{"250", "50", "25", "9", "6", "4", "3", "2", "1"}));
    EXPECT_EQ(&GameManagmentSettings::Instance(), &GameManagmentSettings::Instance());
}

}  // namespace
}  // namespace orv

TEST(GameManagmentSettingsTest, TimeScaleIsTheRuntimes) {
    orv::GameManagmentSettings settings;
    // No runtime exists at this point, so the default applies; the one constructed next becomes
    // current and receives the write.
    EXPECT_EQ(settings.timeScale(), 1.0);
    orv::platform::Runtime runtime;
    settings.timeScale(0.25);
    EXPECT_EQ(runtime.TimeScale(), 0.25);
    EXPECT_EQ(settings.timeScale(), 0.25);
}
