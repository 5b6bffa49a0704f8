#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"
#include "playerdata/CloudSync.h"
#include "playerdata/RCCalendarRewardData.h"
#include "playerdata/RCDailyWeeklyIAPData.h"

namespace orv {

// Every tunable value of the game. Starts with the built-in values; Init() replaces
// every field from the remote configuration document, key by key, with a fallback
// default and a log line for each missing or unusable key.
class RemoteConfigDataSet {
public:
    double AdDelayNewUserFactor = 1.5;
    double AdDelayNewUserMaxSessions = 2;
    int32_t BonusCoins = 50;
    int32_t HourlyBonusInterval = 7200;
    int32_t HourlyBonusIntervalPayer = 3600;
    int32_t MinTimeBetweenSalePopup = 600;
    int32_t MinTimeBetweenCollectReminder = 180;

private:
    // Read through the ad-pacing properties below; stored as "_MinTimeBetweenAds" etc.
    int32_t minTimeBetweenAds_ = 180;
    int32_t minDrawsBeforeAdShow_ = 30;
    int32_t drawsBetweenAds_ = 30;
    int32_t sessionTimeUntilFirstAd_ = 30;

public:
    bool IsGameStartAdUnitOn = false;
    bool IsSelectMapAdUnitOn = true;
    bool IsRVSelectScreenButtonOn = true;
    bool IsDrawCountAdUnitOn = true;
    int32_t SessionsUntilReviewPrompt = 2;
    int32_t MinDrawCountInSessionForRatingsToShow = 10;
    int32_t RVBonusCoinAmount = 50;
    uint64_t RVStreakBonusAmount = 150;
    bool IsDoubleBonusCoinsForRVOn = false;
    bool IsRvCoinClaimPopupExtended = true;
    float JackpotIncrementalReward = 0;
    uint64_t JackpotFloorReward = 300000;
    uint64_t EpicJackpotFloorReward = 1100000;
    uint64_t StartingCoinGrant = 0;
    uint64_t SecondDayCoinGrant = 0;
    uint64_t LapsedPlayerCoinGrant = 0;
    int32_t LapsedPlayerDuration = 604800;
    bool IsLapsedPlayerFeatureOn = false;
    int32_t MinTimeBetweenRatingsShow = 259200;
    int32_t MinTimeBetweenRatingsShowIfReviewed = 2592000;
    int32_t MaxRatingsShowPerVersion = 3;
    bool IsRatingsDialogOn = true;
    int32_t NewLayoutAndJackpotRewardQualifyTimestamp = 0;
    uint64_t NewLayoutAndJackpotReward = 0;
    std::optional<RCCalendarRewardData> calendarRewardData;
    std::optional<RCDailyWeeklyIAPData> dailyWeeklyIAPData;
    std::string GamePlaySceneName = "GamePlayScene";

    // Applies the remote document (a JSON object). Never fails.
    void Init(const platform::Json& data);

    // 1 once the player has had more than AdDelayNewUserMaxSessions sessions, else
    // AdDelayNewUserFactor.
    double NewUserMulti(int32_t sessionsTotal) const;
    // The stored pacing values scaled by NewUserMulti, rounded to the nearest whole number.
    int32_t MinTimeBetweenAds(int32_t sessionsTotal) const;
    int32_t MinDrawsBeforeAdShow(int32_t sessionsTotal) const;
    int32_t DrawsBetweenAds(int32_t sessionsTotal) const;
    int32_t SessionTimeUntilFirstAd(int32_t sessionsTotal) const;

    // The value of `key` converted to T; `defaultValue` with a warning when the key is
    // missing or null, or with an error when the value does not convert or is a number below 0.
    // T: bool, int32_t, uint64_t, float, double, std::string.
    template <class T>
    static T TryGetValue(const platform::Json& data, std::string_view key, T defaultValue);

    // The record under `key`; nothing (with a warning or an error) when missing, null
    // or not of the record's shape. T: RCCalendarRewardData, RCDailyWeeklyIAPData.
    template <class T>
    static std::optional<T> TryDeserialize(const platform::Json& data, std::string_view key);

    bool operator==(const RemoteConfigDataSet&) const = default;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("AdDelayNewUserFactor", self.AdDelayNewUserFactor, CloudSync::No);
        visit("AdDelayNewUserMaxSessions", self.AdDelayNewUserMaxSessions, CloudSync::No);
        visit("BonusCoins", self.BonusCoins, CloudSync::No);
        visit("HourlyBonusInterval", self.HourlyBonusInterval, CloudSync::No);
        visit("HourlyBonusIntervalPayer", self.HourlyBonusIntervalPayer, CloudSync::No);
        visit("MinTimeBetweenSalePopup", self.MinTimeBetweenSalePopup, CloudSync::No);
        visit("MinTimeBetweenCollectReminder", self.MinTimeBetweenCollectReminder, CloudSync::No);
        visit("_MinTimeBetweenAds", self.minTimeBetweenAds_, CloudSync::No);
        visit("_MinDrawsBeforeAdShow", self.minDrawsBeforeAdShow_, CloudSync::No);
        visit("_DrawsBetweenAds", self.drawsBetweenAds_, CloudSync::No);
        visit("_SessionTimeUntilFirstAd", self.sessionTimeUntilFirstAd_, CloudSync::No);
        visit("IsGameStartAdUnitOn", self.IsGameStartAdUnitOn, CloudSync::No);
        visit("IsSelectMapAdUnitOn", self.IsSelectMapAdUnitOn, CloudSync::No);
        visit("IsRVSelectScreenButtonOn", self.IsRVSelectScreenButtonOn, CloudSync::No);
        visit("IsDrawCountAdUnitOn", self.IsDrawCountAdUnitOn, CloudSync::No);
        visit("SessionsUntilReviewPrompt", self.SessionsUntilReviewPrompt, CloudSync::No);
        visit("MinDrawCountInSessionForRatingsToShow", self.MinDrawCountInSessionForRatingsToShow, CloudSync::No);
        visit("RVBonusCoinAmount", self.RVBonusCoinAmount, CloudSync::No);
        visit("RVStreakBonusAmount", self.RVStreakBonusAmount, CloudSync::No);
        visit("IsDoubleBonusCoinsForRVOn", self.IsDoubleBonusCoinsForRVOn, CloudSync::No);
        visit("IsRvCoinClaimPopupExtended", self.IsRvCoinClaimPopupExtended, CloudSync::No);
        visit("JackpotIncrementalReward", self.JackpotIncrementalReward, CloudSync::No);
        visit("JackpotFloorReward", self.JackpotFloorReward, CloudSync::No);
        visit("EpicJackpotFloorReward", self.EpicJackpotFloorReward, CloudSync::No);
        visit("StartingCoinGrant", self.StartingCoinGrant, CloudSync::No);
        visit("SecondDayCoinGrant", self.SecondDayCoinGrant, CloudSync::No);
        visit("LapsedPlayerCoinGrant", self.LapsedPlayerCoinGrant, CloudSync::No);
        visit("LapsedPlayerDuration", self.LapsedPlayerDuration, CloudSync::No);
        visit("IsLapsedPlayerFeatureOn", self.IsLapsedPlayerFeatureOn, CloudSync::No);
        visit("MinTimeBetweenRatingsShow", self.MinTimeBetweenRatingsShow, CloudSync::No);
        visit("MinTimeBetweenRatingsShowIfReviewed", self.MinTimeBetweenRatingsShowIfReviewed, CloudSync::No);
        visit("MaxRatingsShowPerVersion", self.MaxRatingsShowPerVersion, CloudSync::No);
        visit("IsRatingsDialogOn", self.IsRatingsDialogOn, CloudSync::No);
        visit("NewLayoutAndJackpotRewardQualifyTimestamp", self.NewLayoutAndJackpotRewardQualifyTimestamp, CloudSync::No);
        visit("NewLayoutAndJackpotReward", self.NewLayoutAndJackpotReward, CloudSync::No);
        visit("calendarRewardData", self.calendarRewardData, CloudSync::No);
        visit("dailyWeeklyIAPData", self.dailyWeeklyIAPData, CloudSync::No);
        visit("GamePlaySceneName", self.GamePlaySceneName, CloudSync::No);
    }
};

}  // namespace orv
