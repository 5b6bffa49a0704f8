/*
 * Checks a table of recorded class names against the binder's result and against whether it logged
 * the name.
 */
#include "playerdata/GameInfoBinder.h"

#include <gtest/gtest.h>

#include "testing/LogCapture.h"

namespace orv {
namespace {

TEST(GameInfoBinderTest, MapsRecordedNamesToCurrentClasses) {
    struct Case {
        const char* recorded;
        std::optional<std::string> bound;
        // False just for the three earlier names, which BindToType answers before it reaches its
        // log line.
        bool logged;
    };
    const Case cases[] = {
        {"TitleDataSet", "RemoteConfigDataSet", false},
        {"GameInfo+TitleDataSet", "RemoteConfigDataSet", false},
        {"TitleDataSet+RCDailyWeeklyIAPData", "RemoteConfigDataSet+RCDailyWeeklyIAPData", false},
        {"RemoteConfigDataSet", "RemoteConfigDataSet", true},
        {"GameInfo+UserData+CalendarRewardData+MontlyClaimData", "GameInfo+UserData+CalendarRewardData+MontlyClaimData", true},
        {"RemoteConfigDataSet+RCDailyWeeklyIAPData+RCIAPData", "RemoteConfigDataSet+RCDailyWeeklyIAPData+RCIAPData", true},
        {"titledataset", std::nullopt, true},  // names compare case-sensitively
        {"GameInfo+MonthlyClaimData", std::nullopt, true},
    };
    // A new capture per case keeps a line logged for one name from satisfying the next. The
    // assembly name matches no real library, which shows that it does not affect the result.
    for (const Case& c : cases) {
        testing::LogCapture log;
        EXPECT_EQ(GameInfoBinder::BindToType("Old, Version=0.9.0.0", c.recorded), c.bound) << c.recorded;
        EXPECT_EQ(log.Contains(std::string("assemblyName: Old, Version=0.9.0.0 typeName: ") + c.recorded), c.logged)
            << c.recorded;
    }
}

}  // namespace
}  // namespace orv
