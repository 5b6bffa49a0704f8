#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/json/CloudItem.h"
#include "platform/json/Json.h"
#include "playerdata/BackendData.h"
#include "playerdata/GameInfo.h"

namespace orv {

// Conversions between the player record and flat key/value maps: the cloud player map
// (keys are field names, values JSON) and the legacy map of the earlier app generation.
class GameInfoTransformer {
public:
    using FlatMap = std::map<std::string, platform::Json>;
    using CloudItems = std::map<std::string, platform::CloudItem>;
    using LegacyMap = std::map<std::string, platform::Json>;

    // Every cloud field of the record (numbers, bools, non-empty strings) plus
    // "CalendarRewardData" as a JSON object. A NaN or infinite float is written as 0.
    static FlatMap TransformUserDataToFlatDictionary(const BackendData& data);

    // A fresh record with every read-back field found in `data`; a null float keeps its
    // default. Throws platform::JsonReadError when an item does not convert; nothing is
    // caught.
    static BackendData TransformFromFlatDictionary(const CloudItems& data);

    // Copies the known legacy keys into `gameInfo`, key by key, logging each.
    static GameInfo& TransformFromFlatMigrationDictionary(const LegacyMap& dict, GameInfo& gameInfo);
    static GameInfo TransformFromFlatMigrationDictionary(const LegacyMap& dict);

    // A new record with only the legacy balance and purchase count; NeedsMigration is set
    // when a balance is present but does not read as a number.
    static GameInfo PerformLightDataMigration(const LegacyMap& dict);

    // The legacy balance; 0 with an error line when none is present or it is unreadable.
    static uint64_t ParseCoinsFromMigrationDictionary(const LegacyMap& dict);

    // `value` as an unsigned 64-bit decimal number (blanks around it and a leading "+"
    // allowed), else `defaultValue`.
    static uint64_t ParseUlong(const std::string& value, uint64_t defaultValue);
};

}  // namespace orv
