#include "playerdata/GameInfoBinder.h"

#include <array>

#include "platform/log/Log.h"

namespace orv {

namespace {

const std::array kRecordClasses = {
    GameInfoBinder::ClassName<GameInfo>(),           GameInfoBinder::ClassName<BackendData>(),
    GameInfoBinder::ClassName<UserData>(),           GameInfoBinder::ClassName<Review>(),
    GameInfoBinder::ClassName<GameStats>(),          GameInfoBinder::ClassName<CalendarRewardData>(),
    GameInfoBinder::ClassName<MontlyClaimData>(),    GameInfoBinder::ClassName<AppData>(),
    GameInfoBinder::ClassName<AdPresentation>(),     GameInfoBinder::ClassName<LocalSettings>(),
    GameInfoBinder::ClassName<AppSettings>(),        GameInfoBinder::ClassName<RemoteConfigDataSet>(),
    GameInfoBinder::ClassName<RCCalendarRewardData>(), GameInfoBinder::ClassName<RCDailyWeeklyIAPData>(),
    GameInfoBinder::ClassName<RCIAPData>(),          GameInfoBinder::ClassName<RoundInProgress>(),
};

}  // namespace

std::optional<std::string> GameInfoBinder::BindToType(std::string_view assemblyName, std::string_view typeName) {
    if (typeName == "TitleDataSet" || typeName == "GameInfo+TitleDataSet") return ClassName<RemoteConfigDataSet>();
    if (typeName == "TitleDataSet+RCDailyWeeklyIAPData") return ClassName<RCDailyWeeklyIAPData>();
    platform::Log::Line("assemblyName: " + std::string(assemblyName) + " typeName: " + std::string(typeName));
    // Record classes are found by their full name; the library a file recorded them with is
    // not compared, so files of earlier builds under another library name still load.
    for (const char* name : kRecordClasses)
        if (typeName == name) return std::string(name);
    return std::nullopt;
}

}  // namespace orv
