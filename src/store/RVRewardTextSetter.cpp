/*
 * Fills a label once, at construction, with the configured coin reward; a negative amount or no
 * data manager gives 0.
 */
#include "store/RVRewardTextSetter.h"

#include <algorithm>
#include <string>

#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"

namespace orv {

RVRewardTextSetter::RVRewardTextSetter(platform::ui::Text& text) : label(text) {
    const int32_t coins = DataManager::HasInstance() ? DataManager::Instance().Data.remoteConfigData.RVBonusCoinAmount : 0;
    label.SetText("<sprite=0> " + std::to_string(std::max(0, coins)));
}

}  // namespace orv
