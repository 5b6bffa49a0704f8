/*
 * Replaces the balance with the given amount; it doesn't add to it.
 */
#include "playerdata/UserData.h"

namespace orv {

void UserData::SetCoins(uint64_t amount) { TotalCoins = amount; }

}  // namespace orv
