#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace orv {

struct GameInfo;
struct BackendData;
struct UserData;
struct Review;
struct GameStats;
struct CalendarRewardData;
struct MontlyClaimData;
struct AppData;
struct AdPresentation;
struct RoundInProgress;
struct LocalSettings;
struct AppSettings;
class RemoteConfigDataSet;
struct RCCalendarRewardData;
struct RCDailyWeeklyIAPData;
struct RCIAPData;

// The class names the save file records for the player record, and the mapping of recorded
// names (current and those of earlier versions) back to the current classes.
class GameInfoBinder {
public:
    // The library every record class is recorded with.
    static constexpr const char* kLibrary = "Orvanta, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    // The name recorded for record class T: "GameInfo+UserData+Review" and so on.
    template <class T>
    static const char* ClassName();

    // The current class name that a recorded class name stands for, or nullopt when it names
    // no record class. Names of earlier versions map to their current classes; any other name
    // is logged and taken as recorded.
    static std::optional<std::string> BindToType(std::string_view assemblyName, std::string_view typeName);
};

// clang-format off
template <> inline const char* GameInfoBinder::ClassName<GameInfo>() { return "GameInfo"; }
template <> inline const char* GameInfoBinder::ClassName<BackendData>() { return "GameInfo+BackendData"; }
template <> inline const char* GameInfoBinder::ClassName<UserData>() { return "GameInfo+UserData"; }
template <> inline const char* GameInfoBinder::ClassName<Review>() { return "GameInfo+UserData+Review"; }
template <> inline const char* GameInfoBinder::ClassName<GameStats>() { return "GameInfo+UserData+GameStats"; }
template <> inline const char* GameInfoBinder::ClassName<CalendarRewardData>() { return "GameInfo+UserData+CalendarRewardData"; }
template <> inline const char* GameInfoBinder::ClassName<MontlyClaimData>() { return "GameInfo+UserData+CalendarRewardData+MontlyClaimData"; }
template <> inline const char* GameInfoBinder::ClassName<AppData>() { return "GameInfo+AppData"; }
template <> inline const char* GameInfoBinder::ClassName<AdPresentation>() { return "GameInfo+AdPresentation"; }
template <> inline const char* GameInfoBinder::ClassName<RoundInProgress>() { return "GameInfo+RoundInProgress"; }
template <> inline const char* GameInfoBinder::ClassName<LocalSettings>() { return "GameInfo+LocalSettings"; }
template <> inline const char* GameInfoBinder::ClassName<AppSettings>() { return "GameInfo+LocalSettings+AppSettings"; }
template <> inline const char* GameInfoBinder::ClassName<RemoteConfigDataSet>() { return "RemoteConfigDataSet"; }
template <> inline const char* GameInfoBinder::ClassName<RCCalendarRewardData>() { return "RemoteConfigDataSet+RCCalendarRewardData"; }
template <> inline const char* GameInfoBinder::ClassName<RCDailyWeeklyIAPData>() { return "RemoteConfigDataSet+RCDailyWeeklyIAPData"; }
template <> inline const char* GameInfoBinder::ClassName<RCIAPData>() { return "RemoteConfigDataSet+RCDailyWeeklyIAPData+RCIAPData"; }
// clang-format on

}  // namespace orv
